#pragma once
// One arrow of the scene navigation: a walk-away cursor image of its own.
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <memory>

namespace QVGame {

class CursorImplBase;

class CSceneNavigationItem : public QVCommon::IUpdateable, public QVCommon::IDrawableAlpha {
public:
    // Made by the staff creator, pointing the direction, at the point.
    CSceneNavigationItem(int direction, int x, int y);
    ~CSceneNavigationItem() override;
    CSceneNavigationItem(const CSceneNavigationItem &) = delete;
    CSceneNavigationItem &operator=(const CSceneNavigationItem &) = delete;

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;

    CursorImplBase *GetCursor() const { return cursor.get(); }

private:
    std::unique_ptr<CursorImplBase> cursor;
};

} // namespace QVGame
