#pragma once
// The renderer the factory remembers is process-wide: a test that makes a
// window holds one of these, which puts back the code it found.
#include "engine/core/factory.h"

class ScopedRendererCode {
public:
    ScopedRendererCode() : m_code(getKRendererCode()) {}
    ~ScopedRendererCode() { setKRendererCode(m_code); }
    ScopedRendererCode(const ScopedRendererCode &) = delete;
    ScopedRendererCode &operator=(const ScopedRendererCode &) = delete;

private:
    int m_code;
};
