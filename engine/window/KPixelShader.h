#pragma once
// A per-pixel program loaded from a text file, made by createKPixelShader for
// the renderer in use and bound with KWindow::setPixelShader.
#include "engine/core/KObjectListable.h"

class KPixelShader : public KObjectListable {
public:
    using KObjectListable::KObjectListable;

    // Replaces any earlier program with the file's program; true on success.
    virtual bool loadShader(const char *path) = 0;
    // Deletes the program, if any.
    virtual void freeShader() = 0;
};
