#pragma once
// Screen zoom and pan. Not built yet: the application creates it, updates it
// every tick and deletes it with itself.
namespace QVCommon {

class CTransformManager {
public:
    virtual ~CTransformManager() = default;
    void Update() {}
};

} // namespace QVCommon
