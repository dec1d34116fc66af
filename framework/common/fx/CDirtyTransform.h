#pragma once
// A lazily rebuilt transform: setters raise the dirty flag, and whoever reads
// the transform rebuilds it first when the flag is up.
namespace QVCommon {

class CDirtyTransform {
public:
    virtual ~CDirtyTransform() = default;
    virtual bool IsDirty() { return m_dirty; }
    virtual void SetDirty(bool dirty) { m_dirty = dirty; }
    // Rebuilds the transform and clears the flag; callers pass 10.
    virtual void Recompute(int level) = 0;

protected:
    bool m_dirty = true;
};

} // namespace QVCommon
