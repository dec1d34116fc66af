#pragma once
// The transform record of object states, scenes and transitions: angle in
// degrees, scale, position, centre and colour; and the interface of whatever
// trajectories and transitions move.
namespace QVGame {

struct CTransformParams {
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;

    void Reset() { *this = CTransformParams(); }
    // Each factor only when it differs, is not 0 and lies in -9000..9000;
    // whether one changed.
    bool SetScale(float sx, float sy);
    // Each component only when it differs and is below 256 (negative values
    // are refused); whether one changed.
    bool SetColor(int red, int green, int blue, int alpha);
};

// How far from 0 a position, centre or angle may lie.
constexpr int kTransformValueLimit = 9000;
// Whether a position, centre or angle value is taken (within the limit).
bool IsTransformValueInRange(float value);

class ITransformable {
public:
    virtual void SetPosition(float x, float y) = 0;
    virtual void SetCenter(float x, float y) = 0;
    virtual void SetScale(float x, float y) = 0;
    virtual void SetAngle(float angle) = 0;
    virtual void SetColor(int r, int g, int b, int a) = 0;
    virtual const CTransformParams &GetTransform() = 0;

protected:
    ~ITransformable() = default;
};

// Records for scene opening and closing transitions; coordinates outside
// -9000..9000 are left at 0.
CTransformParams MakeTransformAt(float x, float y);
CTransformParams MakeCollapsedTransformAt(float x, float y);
CTransformParams MakeEnlargedTransformAbout(float x, float y);
CTransformParams MakeTransformAbout(float x, float y);

} // namespace QVGame
