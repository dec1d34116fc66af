#include "tools/screengallery/shots.h"

#include "game/minigames/ce1_lock/MinigameCE1Lock.h"

namespace gallery {

namespace {

// The hall's lock in play: Leo has slid from place 1 into the centre, Roland
// is on his arc from place 2 round the ring to place 1, at its middle point,
// and the pointer lights Mark's token on place 6.
int ShowLock(GalleryApp &app)
{
    using Game::CLockAvatar;
    using Game::MinigameCE1Lock;
    auto *lock = OpenedMinigame<MinigameCE1Lock>(app, L"CE_1_HALL", L"MG_CE_1_LOCK");
    if (!lock)
        return -1;
    lock->runePlaced = true;
    app.Step(100);
    if (lock->GameState != MinigameCE1Lock::kPlaying)
        return -1;
    const auto click = [lock](int place) {
        const Game::CLockNode *node = lock->FindNode(place);
        lock->GameMouseUp(node->x, node->y, 0, 1);
    };
    click(1);
    app.Step(CLockAvatar::kMoveMs + 100);
    click(2);
    const Game::CLockNode *mark = lock->FindNode(6);
    lock->GameMouseMove(mark->x, mark->y);
    return CLockAvatar::kBendMs;
}

} // namespace

std::vector<Shot> BonusLockShots()
{
    return {
        {"mg_ce_1_lock", L"MG_CE_1_LOCK", ShowLock},
    };
}

} // namespace gallery
