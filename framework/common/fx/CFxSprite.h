#pragma once
// The animated picture: one image sprite drawn through its own transform
// (position, pivot, angle, scale), tinted by a colour and an opacity, maybe
// additive, with children that inherit their parent's transform and opacity,
// and at most one running action that changes it over time. Its owner
// updates and draws it; hit tests take screen coordinates.
//
// A point of the picture (pixels from its top-left corner, or its cell's) is
// moved by minus the pivot, scaled, turned, moved to the position, and then
// carried through every ancestor the same way.
#include "framework/common/fx/CDirtyTransform.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"

#include <list>
#include <string>

namespace QVCommon {

class CSpriteImage;
class ISprite;
class IFxSpriteActionBase;

class CFxSprite : public IUpdateable, public IDrawable, public CDirtyTransform {
public:
    // An image resource id (empty: no picture).
    CFxSprite(const std::wstring &imageId, bool additive);
    // An image sprite the caller already has (null: no picture).
    CFxSprite(ISprite *image, bool ignored);
    // Deletes the children and the action; the picture unloads.
    ~CFxSprite() override;
    CFxSprite(const CFxSprite &) = delete;
    CFxSprite &operator=(const CFxSprite &) = delete;

    // Advances the animation time, the children and the action.
    void Update(int ms) override;
    // Nothing, children included, while the accumulated alpha is 0.
    void Draw(Graphics *g) override;
    // Also raises the flag of the whole subtree.
    void SetDirty(bool dirty) override;
    void Recompute(int level) override;

    // The whole picture's size; 0 without one.
    int GetWidth();
    int GetHeight();

    void SetPosition(int x, int y);
    void SetPositionPt(const Point &position);
    void SetPositionF(float x, float y);
    void SetCenter(int x, int y);
    // Kept in [0, 360); a value that is not finite reads as 0.
    void SetAngle(float degrees);
    // Also sets the colour's alpha channel (alpha x 255, truncated).
    void SetAlpha(float alpha);
    void SetScale(float x, float y);

    void GetPosition(float *x, float *y) const;
    void GetCenter(float *x, float *y) const;
    // The position copied into the scratch point.
    Vector2 &GetPositionRef();
    float GetAngle() const { return m_angle; }
    float GetAlpha() const { return m_alpha; }
    void GetScale(float *x, float *y) const;
    Color &GetColor() { return m_color; }
    const Color &GetAccumulatedColor() const { return m_accumulatedColor; }
    bool IsAdditive() const { return m_additive; }
    ISprite *GetImage() const { return m_image; }
    QvTransform &GetTransform();
    // The screen position of the scratch point (image pixels), without the
    // half-cell offset.
    void GetWorldOrigin(float *x, float *y);

    void AddChild(CFxSprite *child);
    // Nothing when the sprite is not a child.
    void RemoveChild(CFxSprite *child, bool deleteIt);

    // Takes ownership (null: no action) and replaces the running one.
    void RunAction(IFxSpriteActionBase *action);
    void StopAction();
    bool IsActionDone() const;
    IFxSpriteActionBase *GetAction() const { return m_action; }

    // The opacity multiplied by m; children only when asked.
    void DrawWithAlpha(Graphics *g, bool drawChildren, float m);
    // Screen coordinates; mode as CSpriteImage::HitTest. Misses while the
    // accumulated alpha is 0, unless evenTransparent.
    bool HitTest(int x, int y, int mode);
    bool HitTestEx(int x, int y, int mode, bool evenTransparent);

    std::wstring name;
    CFxSprite *parent = nullptr;
    int animationTime = 0;
    bool animationRunning = true;
    bool actionPaused = false;
    // Owned; null entries are skipped.
    std::list<CFxSprite *> children;

private:
    // Scale, turn and move of the sprite and each ancestor, after whatever
    // the transform already holds.
    void ApplyChain(QvTransform &transform) const;
    void DrawPicture(Graphics *g, const Color &colour);

    ISprite *m_image = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    Color m_color{255, 255, 255, 255};
    float m_alpha = 1.0f;
    float m_pivotX = 0.0f;
    float m_pivotY = 0.0f;
    float m_angle = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    QvTransform m_transform;
    Color m_accumulatedColor{0, 0, 0, 255};
    bool m_additive = false;
    bool m_hasCells = false;
    Vector2 m_scratch;
    IFxSpriteActionBase *m_action = nullptr;
    // The picture when the image is an image sprite.
    CSpriteImage *m_picture = nullptr;
};

// Angle normalisation of the sprites: [0, 360), non-finite values as 0.
float NormalizeAngle(float degrees);

} // namespace QVCommon
