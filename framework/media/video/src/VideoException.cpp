#include "framework/media/video/src/VideoException.h"

#include <utility>

namespace QVCommon {

namespace {

// The part of a path after the last "src" folder and its separator; the
// whole path when it has none.
std::string pathAfterSourceFolder(const std::string &path)
{
    size_t found = std::string::npos;
    for (const char *folder : {"src/", "src\\"}) {
        const size_t at = path.rfind(folder);
        if (at != std::string::npos && (found == std::string::npos || at > found))
            found = at;
    }
    return found == std::string::npos ? path : path.substr(found + 4);
}

} // namespace

_VideoGenericException::_VideoGenericException(std::string message, std::string typeName,
                                               const std::string &sourcePath, int line)
    : m_message(std::move(message)), m_file(pathAfterSourceFolder(sourcePath)), m_type(std::move(typeName)),
      m_line(line)
{
}

std::string _VideoGenericException::describeError() const
{
    std::string text;
    if (!m_type.empty())
        text = m_type + ": ";
    if (!m_file.empty())
        text += "[" + m_file + ":" + std::to_string(m_line) + "] - ";
    return text + m_message;
}

} // namespace QVCommon
