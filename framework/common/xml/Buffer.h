#pragma once
// A growable byte container: the XML reader loads whole files into it and the
// XML writer collects its encoded output in it.
#include <cstddef>
#include <string>
#include <vector>

namespace QVCommon {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    // Appends count bytes at the end.
    void WriteBytes(const void *bytes, size_t count);

    const unsigned char *GetData() const { return m_data.data(); }
    size_t GetSize() const { return m_data.size(); }

private:
    friend bool ReadBufferFromFile(const std::wstring &path, Buffer &buffer);
    std::vector<unsigned char> m_data;
};

// Replaces the buffer's content with the whole file (read through the
// platform override folder first). On failure the buffer is left as it was.
bool ReadBufferFromFile(const std::wstring &path, Buffer &buffer);

// Creates the folders on the path, then replaces the file with the buffer's
// bytes through a temporary file in the same folder that is renamed over it,
// so a failed or interrupted write leaves the old file as it was.
bool WriteBufferToFile(const std::wstring &path, const Buffer &buffer);

} // namespace QVCommon
