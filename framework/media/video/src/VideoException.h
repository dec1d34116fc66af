#pragma once
// The one exception type of the video layer, thrown by value on open and
// parse failures and caught by type. It keeps the source file of the throw
// relative to the layer's source folder, so messages do not depend on where
// the tree was checked out.
#include <string>

namespace QVCommon {

class _VideoGenericException {
public:
    _VideoGenericException(std::string message, std::string typeName, const std::string &sourcePath, int line);
    virtual ~_VideoGenericException() = default;

    // "<type>: [<file>:<line>] - <message>", the parts present.
    virtual std::string describeError() const;
    virtual const std::string &getMessageText() const { return m_message; }
    const std::string &getSourceFile() const { return m_file; }

private:
    std::string m_message;
    std::string m_file;
    std::string m_type;
    int m_line;
};

} // namespace QVCommon

#define VIDEO_THROW(message) \
    throw ::QVCommon::_VideoGenericException((message), "VideoGenericException", __FILE__, __LINE__)
