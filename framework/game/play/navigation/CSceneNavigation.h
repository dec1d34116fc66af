#pragma once
// Arrows over the exits of a scene that lead somewhere the player can go
// now: the walk-away cursor, turned the exit's way, at the exit's hint point.
// Shown on request, it fades in, stays until told to hide and fades out; a
// scene without a usable exit gets a caption saying so instead.
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <memory>
#include <vector>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CScene;
class CSceneNavigationItem;

class CSceneNavigation : public QVCommon::IUpdateable, public QVCommon::IDrawableAlpha {
public:
    enum State { kHidden = 0, kAppearing = 1, kShown = 2, kHiding = 3 };
    static constexpr int kFadeMs = 500;
    static constexpr int kShownMs = 2000;

    CSceneNavigation();
    ~CSceneNavigation() override;
    CSceneNavigation(const CSceneNavigation &) = delete;
    CSceneNavigation &operator=(const CSceneNavigation &) = delete;

    // The number of arrows shown (0 when hiding or without a scene).
    int Show(CScene *scene, bool show);
    void Rebuild(CScene *scene);
    void Clear();

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;

    int GetState() const { return state; }
    int GetRemaining() const { return remaining; }
    const std::vector<CSceneNavigationItem *> &GetItems() const { return items; }
    // The fade factor the arrows draw with.
    float GetFadeFactor() const;

private:
    int state = kHidden;
    int remaining = 0;
    int total = 0;
    CScene *scene = nullptr; // not owned
    std::vector<CSceneNavigationItem *> items; // owned
};

} // namespace QVGame
