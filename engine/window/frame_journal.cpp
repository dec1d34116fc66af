#include "engine/window/frame_journal.h"

#include <utility>

namespace {

constexpr uint64_t kStampSeed = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMixFactor = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kRoundFactor = 0x9E3779B185EBCA87ull;
constexpr uint64_t kRoundAddend = 0x27D4EB2F165667C5ull;

uint64_t rotateLeft(uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// One word into the fingerprint; the order of the words matters.
uint64_t mixWord(uint64_t fingerprint, uint64_t word)
{
    return rotateLeft(fingerprint ^ (word * kMixFactor), 31) * kRoundFactor + kRoundAddend;
}

} // namespace

constinit KFrameJournal g_frameJournal;

void KFrameJournal::attach()
{
    m_thread = &t_threadMark;
    m_attached = true;
    invalidate();
}

void KFrameJournal::detach()
{
    flush();
    m_calls.clear();
    m_attached = false;
    m_begun = false;
    m_open = false;
    m_fingerprint = 0;
    invalidate();
}

void KFrameJournal::beginFrame()
{
    if (!m_attached)
        return;
    if (m_open) {
        // Drawn but never presented: drawn now, as it would have been.
        replay();
        invalidate();
    }
    m_begun = true;
    m_open = true;
    m_committed = false;
    m_drewTargets = false;
}

void KFrameJournal::mixBytes(const void *bytes, size_t size)
{
    const auto *at = static_cast<const unsigned char *>(bytes);
    uint64_t fingerprint = m_fingerprint;
    for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        fingerprint = mixWord(fingerprint, word);
    }
    if (size > 0) {
        uint64_t word = 0;
        std::memcpy(&word, at, size);
        fingerprint = mixWord(fingerprint, word | uint64_t{size} << 56);
    }
    m_fingerprint = fingerprint;
}

void KFrameJournal::flush()
{
    if (!onRendererThread() || !m_open || m_nesting > 0)
        return;
    replay();
    m_committed = true;
}

void KFrameJournal::invalidate()
{
    m_lastKnown = false;
    m_lastRepeated = false;
}

KFrameJournal::Fate KFrameJournal::decideFrame(bool holdNew)
{
    m_lastDropped = false;
    if (!m_open) {
        // A picture presented outside any frame is none of the journal's.
        invalidate();
        return Fate::Presented;
    }
    m_open = false;
    const uint64_t fingerprint = m_fingerprint;
    m_fingerprint = 0;
    const bool same = !m_committed && m_lastKnown && fingerprint == m_lastPresented;
    if (same && m_lastRepeated) {
        m_calls.clear();
        ++m_skipped;
        m_lastDropped = true;
        return Fate::Dropped;
    }
    // Compared with the presented frames as before: the window keeps
    // showing the last of them.
    if (holdNew && !same && !m_committed && !m_drewTargets) {
        ++m_held;
        return Fate::Held;
    }
    replay();
    m_lastRepeated = same;
    m_lastPresented = fingerprint;
    m_lastKnown = !m_committed;
    return Fate::Presented;
}

uint64_t KFrameJournal::freshStamp()
{
    return mixWord(kStampSeed, ++m_stamps);
}

void KFrameJournal::replay()
{
    // Nothing is kept while the kept calls are made: they are nested.
    ++m_nesting;
    for (const std::function<void()> &call : m_calls)
        call();
    --m_nesting;
    m_calls.clear();
}
