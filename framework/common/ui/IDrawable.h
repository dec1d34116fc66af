#pragma once
// What can draw itself through a drawing context without being a widget.
namespace QVCommon {

class Graphics;

class IDrawable {
public:
    virtual void Draw(Graphics *g) = 0;
    virtual ~IDrawable() = default;
};

} // namespace QVCommon
