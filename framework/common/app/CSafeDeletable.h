#pragma once
// What the application's safe-delete list holds: anything that is deleted
// through a virtual destructor once the current loop pass is over.
namespace QVCommon {

class CSafeDeletable {
public:
    virtual ~CSafeDeletable() = default;
};

} // namespace QVCommon
