#pragma once
// The three vertex kinds of the Direct3D batches, laid out as the vertex
// buffer holds them: kind 0 pre-transformed in window pixels, kind 1 lit (the
// device's transforms place it), kind 2 static 3D vertices with a normal.
#include "platform/d3d/d3d9_types.h"

#include <cstdint>

struct KD3DTransformedVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(KD3DTransformedVertex) == 28);

struct KD3DLitVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(KD3DLitVertex) == 24);

struct KD3DStaticVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(KD3DStaticVertex) == 32);

constexpr int kD3DTransformedKind = 0;
constexpr int kD3DLitKind = 1;
constexpr int kD3DStaticKind = 2;

struct KD3DVertexKind {
    const char *label;
    int size;
    DWORD fvf;
    DWORD usage;
};

// The layout of a kind, or null for a kind outside 0..2.
const KD3DVertexKind *d3dVertexKind(int kind);
