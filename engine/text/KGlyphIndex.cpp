/*
 * Finds a code's block table by linear search; slotFor() adds a missing block for build() to write
 * into, while find() only reads.
 */
#include "engine/text/KGlyphIndex.h"

namespace {
int32_t blockKey(int32_t code) { return code >> KGlyphIndex::kBlockBits; }
int32_t blockSlot(int32_t code) { return code & (KGlyphIndex::kBlockSize - 1); }
} // namespace

void KGlyphIndex::clear()
{
    m_blockKeys.clear();
    m_blockTables.clear();
}

int KGlyphIndex::find(int32_t code) const
{
    const int32_t key = blockKey(code);
    for (std::size_t b = 0; b < m_blockKeys.size(); ++b)
        if (m_blockKeys[b] == key)
            return m_blockTables[b][blockSlot(code)] - 1;
    return -1;
}

int32_t &KGlyphIndex::slotFor(int32_t code)
{
    const int32_t key = blockKey(code);
    for (std::size_t b = 0; b < m_blockKeys.size(); ++b)
        if (m_blockKeys[b] == key)
            return m_blockTables[b][blockSlot(code)];
    m_blockKeys.push_back(key);
    // Zeros make the unused slots read as -1 in find(). The returned reference lasts until the
    // next new block, which may move the tables.
    m_blockTables.emplace_back().fill(0);
    return m_blockTables.back()[blockSlot(code)];
}
