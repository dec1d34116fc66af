#pragma once
// The frame number the generator writes into every video frame as a strip of
// black and white cells along the top of the picture, most significant bit
// first, so that tools and tests read it back from decoded pictures. Large
// enough cells survive lossy coding and chroma subsampling.
namespace framestamp {

constexpr int kBits = 10;

struct Cell {
    int x0, y0, x1, y1; // x1 and y1 excluded
};

// Cell of a bit (0 = most significant) in a picture of the given size.
inline Cell cellOf(int bit, int width, int height)
{
    const int stripHeight = height / 6 > 4 ? height / 6 : 4;
    return {bit * width / kBits, 0, (bit + 1) * width / kBits, stripHeight};
}

// The number, from a reader of the picture's brightness (0..255) at a
// pixel: the centre of each cell is averaged.
template <class Brightness>
int read(int width, int height, Brightness brightness)
{
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const Cell c = cellOf(bit, width, height);
        const int mx = (c.x1 - c.x0) / 4, my = (c.y1 - c.y0) / 4;
        long sum = 0, count = 0;
        for (int y = c.y0 + my; y < c.y1 - my; ++y)
            for (int x = c.x0 + mx; x < c.x1 - mx; ++x, ++count)
                sum += brightness(x, y);
        number = number * 2 + (count && sum / count > 128 ? 1 : 0);
    }
    return number;
}

} // namespace framestamp
