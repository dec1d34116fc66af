#pragma once
// Where the Direct3D batch's static buffer keeps a vertex, and which range of
// it a draw covers. Within each triangle the buffer holds the vertices in
// reverse order (index 0 in slot 2, 1 in 1, 2 in 0, 3 in 5, ...), so the
// buffer is used in whole triangles.

// The slot of `index`, or -1 when the index is outside the buffer or in a
// last triangle the capacity does not hold whole (its slot would lie past the end).
int staticVertexSlot(int index, int capacity);

struct KStaticRange {
    int first;
    int count;
};
// A negative first becomes 0; a range beyond the capacity is cut to it, without
// overflow for any first and count; a first at or past the capacity, or a
// count of 0 or less, draws nothing ({first, 0}).
KStaticRange clampStaticRange(int first, int count, int capacity);
