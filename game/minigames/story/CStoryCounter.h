#pragma once
// The counter panel at the bottom of a story: the icon of what the level
// asks to find and one slot per object, lit as each burst arrives. It slides
// down out of view while a text is read and up again for play; a new counter
// is out of view after its first update.
//
// Slide states: 0 shown, 1 sliding out, 2 hidden, 3 sliding in. The icons
// and slots are children of the back; the default ones are the street's.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class MinigameBase;
}

namespace Game {

class CStoryCounter {
public:
    enum Slide { kShown = 0, kSlidingOut = 1, kHidden = 2, kSlidingIn = 3 };
    static constexpr int kHomeX = 429;
    static constexpr int kHomeY = 612;
    static constexpr int kIconFadeMs = 500;
    static constexpr int kSlotFadeMs = 300;

    // Sounds play through the owner.
    CStoryCounter(QVGame::MinigameBase &owner, const std::wstring &backImage);
    ~CStoryCounter();
    CStoryCounter(const CStoryCounter &) = delete;
    CStoryCounter &operator=(const CStoryCounter &) = delete;

    void Update(int ms);
    // The back alone, then the slots, then the icons.
    void Draw(QVCommon::Graphics *g, float alpha);
    void Show(int ms);
    void Hide(int ms);
    // The current icon goes, icon index comes (when there is one) with its
    // slots dark.
    void SetIcon(int index);
    // Past the last slot nothing lights: a level never has more objects
    // than the counter has slots.
    void LightSlot();
    // The middle of the next slot as a 10 by 10 square; empty past the last.
    QVCommon::Rect GetNextSlotRect();
    // Owned from now on, as children of the back.
    void SetIcons(const std::vector<QVCommon::CFxSprite *> &list);
    void SetSlots(const std::vector<QVCommon::CFxSprite *> &list);
    // The back's children go; the icon and slot lists are left for SetIcons
    // and SetSlots to replace.
    void DeleteChildSprites();

    QVCommon::CFxSprite *Back() const { return back.get(); }

    int slideState = kShown;
    int timer = 0;
    int duration = 0;
    int currentIcon = 0;
    int litSlots = 0;
    int targetSlot = -1;
    std::vector<QVCommon::CFxSprite *> icons;
    std::vector<QVCommon::CFxSprite *> slots;

private:
    void MoveBack(int y, int ms);
    int BackX() const;

    QVGame::MinigameBase &m_owner;
    std::unique_ptr<QVCommon::CFxSprite> back;
};

} // namespace Game
