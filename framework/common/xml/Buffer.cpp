/*
 * Moves bytes between a Buffer and files on disk, and appends to the buffer in memory. Both file
 * functions report failure by returning false.
 */
#include "framework/common/xml/Buffer.h"

#include "engine/resource/data_path.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "platform/fs/AtomicFile.h"

#include <memory>

namespace QVCommon {

void Buffer::WriteBytes(const void *bytes, size_t count)
{
    const unsigned char *first = static_cast<const unsigned char *>(bytes);
    m_data.insert(m_data.end(), first, first + count);
}

bool ReadBufferFromFile(const std::wstring &path, Buffer &buffer)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    // Returning before the buffer is touched keeps its old content on failure.
    if (!ReadWholeFile(path, bytes, size))
        return false;
    // Takes over the array from ReadWholeFile, so it is freed even if the copy below throws.
    std::unique_ptr<unsigned char[]> owned(bytes);
    buffer.m_data.assign(bytes, bytes + size);
    return true;
}

bool WriteBufferToFile(const std::wstring &path, const Buffer &buffer)
{
    // The result is not checked here; the write below decides what the caller is told.
    CreateDirectoryChain(GetDirectoryName(path, false));
    std::string real;
    if (!resolveDataPathForWrite(WStringToString(path), real))
        return false;
    return platform::fs::writeFileAtomically(real, buffer.GetData(), buffer.GetSize());
}

} // namespace QVCommon
