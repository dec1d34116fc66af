#pragma once
// What the objects of both runtimes share: the reference count (one
// reference from the call that made or handed an object out, freed at the
// last Release) and the small answers every call gives alike.
#include "platform/d3d/d3d9.h"

namespace platform::d3d {

template <class Interface> class RefCounted : public Interface {
public:
    UINT AddRef() override { return ++m_references; }
    UINT Release() override
    {
        const UINT left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    UINT m_references = 1;
};

// Moves a state flag that has two ends (in a scene or not, locked or not) to
// `wanted`; D3DERR_INVALIDCALL when it is there already.
inline HRESULT switchFlag(bool &flag, bool wanted)
{
    if (flag == wanted)
        return D3DERR_INVALIDCALL;
    flag = wanted;
    return D3D_OK;
}

// Hands a record to the caller's out-argument; D3DERR_INVALIDCALL for none.
template <class Record> HRESULT answer(const Record &record, Record *out)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = record;
    return D3D_OK;
}

} // namespace platform::d3d
