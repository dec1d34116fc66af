/*
 * Decodes Ogg Vorbis from memory by giving vorbisfile four static callbacks in place of a file.
 * open passes this as their source, so each callback finds the buffer and position of its own
 * decoder, and the object must stay at its address while a stream is open. The encoded bytes are
 * borrowed and never freed here.
 */
#include "engine/sound/KOggDecoder.h"

#include <algorithm>
#include <cstring>
#include <vorbis/vorbisfile.h>

KOggDecoder::KOggDecoder() : m_file(std::make_unique<OggVorbis_File>())
{
}

KOggDecoder::~KOggDecoder()
{
    close();
}

size_t KOggDecoder::readBytes(void *buffer, size_t size, size_t count, void *source)
{
    auto *self = static_cast<KOggDecoder *>(source);
    size_t wanted = 0;
    // A request too large to multiply becomes SIZE_MAX, which the next step cuts to the bytes
    // left.
    if (__builtin_mul_overflow(size, count, &wanted))
        wanted = SIZE_MAX;
    const size_t n = std::min(wanted, self->m_size - self->m_position);
    std::memcpy(buffer, self->m_data + self->m_position, n);
    self->m_position += n;
    return n;
}

int KOggDecoder::seekBytes(void *source, int64_t offset, int origin)
{
    auto *self = static_cast<KOggDecoder *>(source);
    const int64_t size = static_cast<int64_t>(self->m_size);
    int64_t base = origin == SEEK_CUR ? static_cast<int64_t>(self->m_position) : origin == SEEK_END ? size : 0;
    int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target))
        target = offset < 0 ? 0 : size;
    // The position stays within the buffer, which readBytes relies on when it subtracts it from
    // the size. At 90 of 100 bytes, a step of 50 lands on 100, not 140.
    self->m_position = static_cast<size_t>(std::clamp<int64_t>(target, 0, size));
    return 0;
}

int KOggDecoder::closeBytes(void *source)
{
    // The bytes belong to the caller, so closing only resets the position.
    static_cast<KOggDecoder *>(source)->m_position = 0;
    return 0;
}

long KOggDecoder::tellBytes(void *source)
{
    return static_cast<long>(static_cast<KOggDecoder *>(source)->m_position);
}

int KOggDecoder::open(const uint8_t *data, size_t size)
{
    close();
    m_data = data;
    m_size = data ? size : 0;
    m_position = 0;
    const ov_callbacks callbacks = {&KOggDecoder::readBytes, &KOggDecoder::seekBytes, &KOggDecoder::closeBytes,
                                    &KOggDecoder::tellBytes};
    int result = ov_open_callbacks(this, m_file.get(), nullptr, 0, callbacks);
    if (result != 0) {
        // vorbisfile leaves nothing to clear when opening fails.
        m_data = nullptr;
        m_size = m_position = 0;
        return result;
    }
    const vorbis_info *info = ov_info(m_file.get(), -1);
    m_channels = info ? info->channels : 0;
    m_rate = info ? info->rate : 0;
    m_open = true;
    return 0;
}

void KOggDecoder::close()
{
    // close also runs before the first open and after a failed one; m_open keeps ov_clear to
    // streams that did open.
    if (m_open)
        ov_clear(m_file.get());
    m_open = false;
    m_channels = 0;
    m_rate = 0;
    m_data = nullptr;
    m_size = m_position = 0;
}

long KOggDecoder::read(uint8_t *out, int bytes)
{
    if (!m_open)
        return OV_EINVAL;
    int section = 0;
    // One call may give fewer bytes than asked before the end, so a caller has to loop until it
    // gets 0.
    return ov_read(m_file.get(), reinterpret_cast<char *>(out), bytes, 0, 2, 1, &section);
}

bool KOggDecoder::rewind()
{
    return m_open && ov_raw_seek(m_file.get(), 0) == 0;
}
