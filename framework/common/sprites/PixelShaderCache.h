#pragma once
// Pixel shaders by name, each loaded once and kept for the rest of the run
// (PixelShaderCache), and the stack through which drawing code switches a
// shader on around a draw and restores the one before (PixelShaderStack).
#include <string>

class KPixelShader;

namespace QVCommon {

struct PixelShaderEntry {
    KPixelShader *shader = nullptr;
};

class PixelShaderCache {
public:
    // The entry of the name; loads "<name>.bin" (the name as it is when it
    // ends in ".bin") on the first call. Null when the file cannot be read or
    // compiled; nothing is kept then and the next call tries again.
    static PixelShaderEntry *Get(const std::wstring &name);
    // Frees every shader and empties the stack.
    static void Clear();
};

class PixelShaderStack {
public:
    // Pushes the entry (null allowed: no shader) and activates its shader.
    static void Push(PixelShaderEntry *entry);
    // Removes the top entry and activates the new top's shader, or none.
    static void Pop();
    static size_t Depth();
};

} // namespace QVCommon
