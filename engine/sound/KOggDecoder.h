#pragma once
// Ogg Vorbis decoding over bytes in memory: vorbisfile reads through our own
// memory reader (read, seek, close, tell) instead of a file.
#include <cstddef>
#include <cstdint>
#include <memory>

struct OggVorbis_File;

class KOggDecoder {
public:
    KOggDecoder();
    ~KOggDecoder();
    KOggDecoder(const KOggDecoder &) = delete;
    KOggDecoder &operator=(const KOggDecoder &) = delete;

    // Opens the stream; 0 on success, else vorbisfile's negative code. The
    // bytes must stay valid until close.
    int open(const uint8_t *data, size_t size);
    void close();
    bool isOpen() const { return m_open; }
    int channels() const { return m_channels; }
    long samplesPerSecond() const { return m_rate; }

    // Up to bytes of 16-bit signed little-endian PCM: the count read, 0 at the
    // end of the stream, or vorbisfile's negative code on damaged data.
    long read(uint8_t *out, int bytes);
    // Back to the first sample; false when the decoder cannot seek.
    bool rewind();

    // The memory reader's position, for tests of the reader.
    size_t readPosition() const { return m_position; }

private:
    static size_t readBytes(void *buffer, size_t size, size_t count, void *source);
    static int seekBytes(void *source, int64_t offset, int origin);
    static int closeBytes(void *source);
    static long tellBytes(void *source);

    std::unique_ptr<OggVorbis_File> m_file;
    bool m_open = false;
    int m_channels = 0;
    long m_rate = 0;
    const uint8_t *m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
};
