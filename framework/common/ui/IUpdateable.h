#pragma once
// What can be advanced by a number of milliseconds without being a widget.
namespace QVCommon {

class IUpdateable {
public:
    virtual void Update(int ms) = 0;
    virtual ~IUpdateable() = default;
};

} // namespace QVCommon
