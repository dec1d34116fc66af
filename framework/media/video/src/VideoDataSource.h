#pragma once
// The byte streams clips read their files from: 64-bit positions, read,
// positioned and measured, described by their file name. A file source reads
// as playback goes; a memory source holds the whole file from its creation
// on. A source is used by one thread at a time and has no lock of its own.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace QVCommon {

class VideoDataSource {
public:
    virtual ~VideoDataSource() = default;
    // Reads up to count bytes at the position; the number read, 0 at the end.
    virtual int read(void *buffer, int count) = 0;
    // The text clips are named by and the backend is chosen by.
    virtual std::string describeSource() = 0;
    virtual void seek(uint64_t position) = 0;
    virtual uint64_t getSize() = 0;
    virtual uint64_t getPosition() = 0;
};

// Opens its file on first use: a file that cannot be opened then is logged
// and thrown as _VideoGenericException.
class VideoFileDataSource : public VideoDataSource {
public:
    explicit VideoFileDataSource(std::string fileName);
    ~VideoFileDataSource() override;

    int read(void *buffer, int count) override;
    std::string describeSource() override { return m_fileName; }
    void seek(uint64_t position) override;
    uint64_t getSize() override;
    // 0 while the file is not open yet.
    uint64_t getPosition() override;

private:
    void openIfNeeded();

    std::string m_fileName;
    FILE *m_file = nullptr;
    uint64_t m_size = 0;
};

// Reads the whole file when made; afterwards no file access at all. Files of
// 4 GB or more are refused.
class VideoMemoryFileDataSource : public VideoDataSource {
public:
    explicit VideoMemoryFileDataSource(std::string fileName);
    // Bytes already in memory, described by the name as if read from it.
    VideoMemoryFileDataSource(std::string fileName, std::vector<uint8_t> bytes);

    int read(void *buffer, int count) override;
    std::string describeSource() override { return "MEM:" + m_fileName; }
    // Any position; reads past the end give 0.
    void seek(uint64_t position) override { m_position = position; }
    uint64_t getSize() override { return m_data.size(); }
    uint64_t getPosition() override { return m_position; }

private:
    std::string m_fileName;
    std::vector<uint8_t> m_data;
    uint64_t m_position = 0;
};

} // namespace QVCommon
