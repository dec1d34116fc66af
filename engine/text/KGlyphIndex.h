#pragma once
// Maps code points to glyph record indexes. Codes are grouped in blocks of
// 2048 (code >> 11); each block in use has one table of 2048 slots holding
// record index + 1, 0 for none. A lookup is one pass over the block keys and
// one table read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class KGlyphIndex {
public:
    static constexpr int kBlockBits = 11;
    static constexpr int kBlockSize = 1 << kBlockBits;

    // Indexes codes[0..count). When a code occurs twice the earlier record wins.
    // Records for which accept(index) is false are left out.
    template <typename Accept>
    void build(const int32_t *codes, int count, Accept accept)
    {
        clear();
        for (int i = count - 1; i >= 0; --i)
            if (accept(i))
                slotFor(codes[i]) = i + 1;
    }
    void build(const int32_t *codes, int count)
    {
        build(codes, count, [](int) { return true; });
    }

    void clear();
    // The record index of code, or -1.
    int find(int32_t code) const;
    int blockCount() const { return static_cast<int>(m_blockKeys.size()); }

private:
    using BlockTable = std::array<int32_t, kBlockSize>;

    int32_t &slotFor(int32_t code);

    std::vector<int32_t> m_blockKeys;
    std::vector<BlockTable> m_blockTables;
};
