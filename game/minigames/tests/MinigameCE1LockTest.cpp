// The hall's lock on the game folder's pictures: the board as transcribed
// (every arrangement reachable, the start 16 moves from home), the moves
// with their freed places, arrivals and bends, the hover, the state pairs
// and their entries, the lock that opens only once every token rests home,
// the skip that stops a move under way, the reset tab, and what a saved
// game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CKeyCurve.h"
#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/geometry.h"
#include "game/minigames/ce1_lock/MinigameCE1Lock.h"
#include "game/minigames/ce1_lock/lock_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <array>
#include <map>
#include <queue>

using Game::CLockAvatar;
using Game::CLockNode;
using Game::MinigameCE1Lock;
using minigametest::PositionOf;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kLockId = L"MG_CE_1_LOCK";

// The token id on each place of the node table's order; 0 for the free one.
using LockArrangement = std::array<int, Game::kLockNodes>;

int NodeIndex(int id)
{
    for (int i = 0; i < Game::kLockNodes; ++i)
        if (Game::kLockNodeTable[i].id == id)
            return i;
    return -1;
}

LockArrangement StartArrangement()
{
    LockArrangement board{};
    for (const Game::LockTokenRow &token : Game::kLockTokenTable)
        board[static_cast<size_t>(NodeIndex(token.startNode))] = token.id;
    return board;
}

LockArrangement HomeArrangement()
{
    LockArrangement board{};
    for (int i = 0; i < Game::kLockNodes; ++i)
        board[static_cast<size_t>(i)] = std::max(0, Game::kLockNodeTable[i].id);
    return board;
}

// Every arrangement the board's links reach from the start, each with the
// place clicked last on a shortest way to it and the arrangement before.
std::map<LockArrangement, std::pair<LockArrangement, int>> SearchBoard()
{
    std::map<LockArrangement, std::pair<LockArrangement, int>> reached;
    std::queue<LockArrangement> open;
    reached[StartArrangement()] = {StartArrangement(), 0};
    open.push(StartArrangement());
    while (!open.empty()) {
        const LockArrangement board = open.front();
        open.pop();
        const int free = static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
        for (const int id : Game::kLockNodeTable[free].neighbours) {
            if (id == 0)
                continue;
            LockArrangement next = board;
            std::swap(next[static_cast<size_t>(free)], next[static_cast<size_t>(NodeIndex(id))]);
            if (reached.emplace(next, std::make_pair(board, id)).second)
                open.push(next);
        }
    }
    return reached;
}

// The places clicked on a shortest way from the start home.
std::vector<int> ShortestSolution()
{
    const auto reached = SearchBoard();
    std::vector<int> clicks;
    for (LockArrangement board = HomeArrangement(); board != StartArrangement();) {
        const auto &[before, clicked] = reached.at(board);
        clicks.insert(clicks.begin(), clicked);
        board = before;
    }
    return clicks;
}

class LockGame : public minigametest::MinigameFixture {
protected:
    // The rune in, the next update in play.
    minigametest::Open<MinigameCE1Lock> &Playing()
    {
        auto &lock = Make<MinigameCE1Lock>(kLockId);
        lock.PlaceStartItem(MinigameCE1Lock::kRune);
        Step(lock, 10);
        EXPECT_EQ(lock.GameState, MinigameCE1Lock::kPlaying);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return lock;
    }
    static CLockAvatar &Token(MinigameCE1Lock &lock, int id) { return *lock.avatars[static_cast<size_t>(id - 1)]; }
    // A click on the place's middle.
    static void ClickPlace(MinigameCE1Lock &lock, int id)
    {
        const CLockNode *node = lock.FindNode(id);
        lock.GameMouseUp(node->x, node->y, 0, 1);
    }
    static int OnNode(MinigameCE1Lock &lock, int id)
    {
        const CLockNode *node = lock.FindNode(id);
        for (const auto &avatar : lock.avatars)
            if (avatar->currentNode == node)
                return avatar->id;
        return 0;
    }
};

} // namespace

TEST_F(LockGame, TheBoardJoinsBothWaysReachesEveryArrangementAndStartsSixteenMovesFromHome)
{
    for (const Game::LockNodeRow &row : Game::kLockNodeTable)
        for (const int id : row.neighbours)
            if (id != 0) {
                const auto &back = Game::kLockNodeTable[NodeIndex(id)].neighbours;
                EXPECT_NE(std::find(back.begin(), back.end(), row.id), back.end()) << row.id << " " << id;
                // Only ring neighbours bend.
                EXPECT_EQ(Game::FindLockBend(row.id, id) != nullptr, row.id > 0 && id > 0) << row.id << " " << id;
            }
    EXPECT_EQ(SearchBoard().size(), 5040u);
    EXPECT_EQ(ShortestSolution().size(), 16u);

    auto &lock = Make<MinigameCE1Lock>(kLockId);
    std::vector<QVCommon::CFxSprite *> sprites = lock.Sprites;
    for (const auto &avatar : lock.avatars) {
        sprites.insert(sprites.end(), {avatar->sprite.get(), avatar->highlight, avatar->glow});
        // The glow reaches over its token from its offset.
        const int width = avatar->sprite->GetWidth(), height = avatar->sprite->GetHeight();
        const Game::LockTokenRow &row = Game::kLockTokenTable[avatar->id - 1];
        EXPECT_GE(row.glowX + avatar->glow->GetWidth(), width) << avatar->id;
        EXPECT_GE(row.glowY + avatar->glow->GetHeight(), height) << avatar->id;
    }
    ExpectPicturesReady(sprites, MinigameCE1Lock::kBack);
    // Before the rune Jack's token is hidden on place 5; the centre is free.
    EXPECT_FALSE(Token(lock, 1).visible);
    EXPECT_EQ(lock.FindNode(5)->occupant, &Token(lock, 1));
    EXPECT_EQ(lock.FindNode(Game::kLockCentreId)->occupant, nullptr);
    EXPECT_EQ(lock.FindAvatarAt(892, 299), nullptr);
    EXPECT_EQ(lock.GlintSystem->glints.size(), 1u);
}

TEST_F(LockGame, AMoveFreesItsPlaceAtOnceAndArrivesAfter700Ms)
{
    auto &lock = Playing();
    // Places 2 and 5 are not joined to the free centre.
    EXPECT_EQ(lock.FindFreeNeighbour(&Token(lock, 6)), nullptr);
    EXPECT_EQ(lock.FindFreeNeighbour(&Token(lock, 1)), nullptr);
    ClickPlace(lock, 2);
    ClickPlace(lock, 5);
    EXPECT_TRUE(SoundLog::played.empty());

    CLockAvatar &leo = Token(lock, 5);
    lock.GameMouseMove(535, 148);
    ASSERT_TRUE(leo.hover);
    SoundLog::played.clear();
    ClickPlace(lock, 1);
    EXPECT_EQ(leo.moving, 1);
    EXPECT_FALSE(leo.hover);
    EXPECT_EQ(lock.FindNode(1)->occupant, nullptr);
    EXPECT_EQ(lock.FindNode(Game::kLockCentreId)->occupant, &leo);
    EXPECT_EQ(SoundLog::played, std::vector<std::wstring>{L"ce_1_mg_move_start 535"});
    // A moving token takes no click or hover; the place it left takes the
    // next token at once.
    EXPECT_EQ(lock.FindAvatarAt(535, 148), nullptr);
    lock.GameMouseMove(535, 148);
    EXPECT_FALSE(leo.hover);
    ClickPlace(lock, 2);
    EXPECT_EQ(Token(lock, 6).targetNode, lock.FindNode(1));

    Step(lock, 690);
    EXPECT_EQ(leo.moving, 1);
    EXPECT_EQ(leo.currentNode, lock.FindNode(1));
    EXPECT_EQ(PositionOf(*leo.sprite), QVCommon::Point(683, 300));
    Step(lock, 10);
    EXPECT_EQ(leo.moving, 0);
    EXPECT_EQ(leo.currentNode, lock.FindNode(Game::kLockCentreId));
    // Leo's and Roland's, who set off in the same update.
    EXPECT_EQ(SoundLog::Count(L"ce_1_mg_move_stop"), 2);
    EXPECT_EQ(Token(lock, 6).currentNode, lock.FindNode(1));
    EXPECT_EQ(lock.FindAvatarAt(683, 300), &leo);
}

TEST_F(LockGame, OnlyMovesAlongTheRingBendThroughTheirMiddlePoint)
{
    struct Row {
        int from;
        int token;
        int keys;
        QVCommon::Point atHalfTime;
    };
    // Leo from place 1 into the centre; then, the centre taken, Roland from
    // place 2 round the ring to place 1.
    const Row rows[] = {{1, 5, 2, {609, 224}}, {2, 6, 3, {490, 220}}};
    auto &lock = Playing();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.token);
        ClickPlace(lock, row.from);
        CLockAvatar &token = Token(lock, row.token);
        ASSERT_EQ(token.moving, 1);
        auto *trajectory = dynamic_cast<QVCommon::FxSpriteActionMoveByTrajectory *>(token.sprite->GetAction());
        ASSERT_NE(trajectory, nullptr);
        EXPECT_EQ(trajectory->GetCurve(QVCommon::FxSpriteActionMoveByTrajectory::CurveX)->GetKeyCount(), row.keys);
        EXPECT_EQ(trajectory->GetDuration(), CLockAvatar::kTrajectoryMs);
        Step(lock, CLockAvatar::kBendMs);
        const QVCommon::Point at = PositionOf(*token.sprite);
        EXPECT_NEAR(at.x, row.atHalfTime.x, 2);
        EXPECT_NEAR(at.y, row.atHalfTime.y, 2);
        Step(lock, CLockAvatar::kMoveMs - CLockAvatar::kBendMs);
        EXPECT_EQ(PositionOf(*token.sprite), QVCommon::Point(token.currentNode->x, token.currentNode->y));
    }
}

TEST_F(LockGame, TheHoverLightsARestingTokenWithOneToggle)
{
    auto &lock = Make<MinigameCE1Lock>(kLockId);
    lock.GameMouseMove(472, 297);
    EXPECT_FALSE(Token(lock, 6).hover); // not before the rune
    lock.PlaceStartItem(MinigameCE1Lock::kRune);
    Step(lock, 10);
    SoundLog::played.clear();
    lock.GameMouseMove(472, 297);
    lock.GameMouseMove(475, 300);
    EXPECT_TRUE(Token(lock, 6).hover);
    EXPECT_EQ(SoundLog::played, std::vector<std::wstring>{L"ce_1_mg_toggle 472"});
    lock.GameMouseMove(683, 300);
    EXPECT_FALSE(Token(lock, 6).hover);
    EXPECT_EQ(SoundLog::played.size(), 1u);
}

TEST_F(LockGame, TheStateChangesOnlyAlongItsThreePairs)
{
    for (int from = 0; from < 4; ++from)
        for (int request = 0; request < 4; ++request) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(request));
            auto &lock = Make<MinigameCE1Lock>(kLockId);
            lock.GameState = from;
            const bool listed = request == from + 1;
            EXPECT_EQ(lock.SetState(request, 40), listed);
            EXPECT_EQ(lock.GameState, listed ? request : from);
        }

    auto &lock = Make<MinigameCE1Lock>(kLockId);
    ASSERT_TRUE(lock.SetState(MinigameCE1Lock::kPlaying, 0));
    EXPECT_TRUE(lock.GlintSystem->glints.empty());
    EXPECT_TRUE(std::all_of(lock.avatars.begin(), lock.avatars.end(), [](const auto &a) { return a->visible; }));
    EXPECT_TRUE(Started(L"CE_1_HALL.mask_mg.activate"));

    std::vector<QVCommon::Point> latches;
    for (const int index : {MinigameCE1Lock::kLatch1, MinigameCE1Lock::kLatch2})
        latches.push_back(PositionOf(*lock.Sprites[static_cast<size_t>(index)]));
    SoundLog::played.clear();
    ASSERT_TRUE(lock.SetState(MinigameCE1Lock::kOpening, 3000));
    EXPECT_EQ(SoundLog::played, std::vector<std::wstring>{L"ce_1_mg_move_end 683"});
    // The glows: 500 ms in, 500 held, 500 out.
    const auto run = [&lock](int ms) {
        for (int elapsed = 0; elapsed < ms; elapsed += 10) {
            lock.UpdateSprites(10);
            for (auto &avatar : lock.avatars)
                avatar->Update(10);
        }
    };
    run(500);
    EXPECT_FLOAT_EQ(Token(lock, 3).glow->GetAlpha(), 1.0f);
    run(500);
    EXPECT_FLOAT_EQ(Token(lock, 3).glow->GetAlpha(), 1.0f);
    run(500);
    EXPECT_FLOAT_EQ(Token(lock, 3).glow->GetAlpha(), 0.0f);
    run(1500);
    EXPECT_FLOAT_EQ(lock.Sprites[MinigameCE1Lock::kGear1]->GetAngle(), 250.0f);
    EXPECT_FLOAT_EQ(lock.Sprites[MinigameCE1Lock::kGear2]->GetAngle(), 230.0f);
    const int width1 = lock.Sprites[MinigameCE1Lock::kLatch1]->GetWidth();
    const int width2 = lock.Sprites[MinigameCE1Lock::kLatch2]->GetWidth();
    EXPECT_EQ(PositionOf(*lock.Sprites[MinigameCE1Lock::kLatch1]),
              QVCommon::Point(QVCommon::TruncateToInt(static_cast<float>(latches[0].x) - width1 / 1.5f), latches[0].y));
    EXPECT_EQ(PositionOf(*lock.Sprites[MinigameCE1Lock::kLatch2]),
              QVCommon::Point(QVCommon::TruncateToInt(static_cast<float>(latches[1].x) + width2 / 1.7f), latches[1].y));
    EXPECT_TRUE(lock.IsBusy());
    EXPECT_TRUE(lock.IsFinished());
    EXPECT_FALSE(lock.IsSolved());

    ASSERT_TRUE(lock.SetState(MinigameCE1Lock::kClosing, 0));
    EXPECT_TRUE(Started(L"CE_1_HALL.mask_mg.exit"));
    EXPECT_TRUE(lock.IsSolved());
}

// The shortest way home, played by clicks; before its last arrival a token
// leaves its own place for the centre the last one just left. The lock
// opens only once that one is back.
TEST_F(LockGame, TheLockOpensOnlyOnceEveryTokenRestsOnItsOwnPlace)
{
    auto &lock = Playing();
    const std::vector<int> clicks = ShortestSolution();
    for (size_t i = 0; i + 1 < clicks.size(); ++i) {
        ClickPlace(lock, clicks[i]);
        Step(lock, CLockAvatar::kMoveMs);
        ASSERT_EQ(lock.GameState, MinigameCE1Lock::kPlaying) << i;
    }
    ASSERT_EQ(clicks.back(), Game::kLockCentreId);
    const int last = OnNode(lock, Game::kLockCentreId);
    ClickPlace(lock, Game::kLockCentreId);
    Step(lock, CLockAvatar::kMoveMs / 2);
    ClickPlace(lock, 1);
    ASSERT_EQ(Token(lock, 1).moving, 1);
    Step(lock, CLockAvatar::kMoveMs / 2);
    ASSERT_EQ(Token(lock, last).currentNode->id, last);
    ASSERT_EQ(Token(lock, 1).currentNode->id, 1);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kPlaying);
    Step(lock, CLockAvatar::kMoveMs / 2);
    EXPECT_EQ(Token(lock, 1).currentNode->id, Game::kLockCentreId);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kPlaying);

    ClickPlace(lock, Game::kLockCentreId);
    Step(lock, CLockAvatar::kMoveMs - 10);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kPlaying);
    Step(lock, 10);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kOpening);
    EXPECT_EQ(lock.GameTime, MinigameCE1Lock::kOpeningMs);
    Step(lock, MinigameCE1Lock::kOpeningMs - 10);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kOpening);
    EXPECT_FALSE(Started(L"CE_1_HALL.mask_mg.exit"));
    Step(lock, 10);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kClosing);
    EXPECT_TRUE(Started(L"CE_1_HALL.mask_mg.exit"));
}

// A skip while a token moves sets it home and ends its move there: it does
// not travel on to its old target through the opening.
TEST_F(LockGame, TheSkipActsOnlyInPlayAndStopsAMoveUnderWay)
{
    auto &waiting = Make<MinigameCE1Lock>(kLockId);
    waiting.Skip();
    EXPECT_EQ(waiting.GameState, MinigameCE1Lock::kWaitingRune);
    EXPECT_FALSE(waiting.Skipped);

    auto &lock = Playing();
    ClickPlace(lock, 1);
    Step(lock, 200);
    lock.Skip();
    EXPECT_TRUE(lock.Skipped);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kOpening);
    EXPECT_EQ(lock.GameTime, MinigameCE1Lock::kOpeningMs);
    Step(lock, 600);
    for (const auto &avatar : lock.avatars) {
        EXPECT_EQ(avatar->moving, 0) << avatar->id;
        EXPECT_EQ(avatar->currentNode->id, avatar->id);
        EXPECT_EQ(PositionOf(*avatar->sprite), QVCommon::Point(avatar->currentNode->x, avatar->currentNode->y))
            << avatar->id;
    }
    lock.Skip();
    EXPECT_EQ(lock.GameTime, MinigameCE1Lock::kOpeningMs - 600);
}

TEST_F(LockGame, TheResetTabRestartsOnlyThePlay)
{
    auto &lock = Playing();
    ClickPlace(lock, 1);
    Step(lock, CLockAvatar::kMoveMs);
    lock.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kWaitingRune);
    EXPECT_EQ(OnNode(lock, 1), 5);
    Step(lock, 10);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kPlaying);
    EXPECT_TRUE(Token(lock, 1).visible);
    EXPECT_TRUE(Started(L"CE_1_HALL.mask_mg.activate"));

    lock.Skip();
    lock.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(lock.GameState, MinigameCE1Lock::kOpening);
}

TEST_F(LockGame, ASavedGameComesBackByReplayingTheWayIntoItsState)
{
    struct Row {
        int saved;
        int item;
        int state;
        int time;
        const wchar_t *action;
        bool jackShown;
        bool home;
    };
    const Row rows[] = {
        {0, 0, MinigameCE1Lock::kWaitingRune, 0, nullptr, false, false},
        {0, 1, MinigameCE1Lock::kWaitingRune, 0, nullptr, true, false},
        {0, 7, MinigameCE1Lock::kWaitingRune, 0, nullptr, false, false},
        {1, 1, MinigameCE1Lock::kPlaying, 0, L"CE_1_HALL.mask_mg.activate", true, false},
        {2, 1, MinigameCE1Lock::kOpening, 3000, nullptr, true, true},
        {3, 1, MinigameCE1Lock::kClosing, 0, L"CE_1_HALL.mask_mg.exit", true, false},
        {4, 1, MinigameCE1Lock::kWaitingRune, 0, nullptr, true, false},
        {-1, 0, MinigameCE1Lock::kWaitingRune, 0, nullptr, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.saved) + " item " + std::to_string(row.item));
        Make<MinigameCE1Lock>(kLockId);
        QVCommon::CDataContainer node(kLockId);
        node.SetInt(L"GameState", row.saved);
        node.SetInt(L"GameTime", -40);
        node.SetInt(L"GameTimeFull", -3);
        node.SetInt(L"Item", row.item);
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<MinigameCE1Lock>(node, kLockId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_EQ(loaded.GameTime, row.time);
        EXPECT_EQ(loaded.GameTimeFull, row.time);
        EXPECT_EQ(loaded.runePlaced, row.item == 1);
        if (row.action)
            EXPECT_TRUE(Started(row.action));
        EXPECT_EQ(log.text().find("saved game state") != std::string::npos, row.saved == 4 || row.saved == -1);
        EXPECT_EQ(Token(loaded, 1).visible, row.jackShown);
        Step(loaded, 10);
        EXPECT_EQ(std::all_of(loaded.avatars.begin(), loaded.avatars.end(),
                              [](const auto &a) { return a->currentNode->id == a->id; }),
                  row.home);
        if (row.saved == 2) {
            EXPECT_TRUE(loaded.IsBusy());
            Step(loaded, MinigameCE1Lock::kOpeningMs - 10);
            EXPECT_EQ(loaded.GameState, MinigameCE1Lock::kClosing);
        }
        // What it saves is what it loaded.
        QVCommon::CDataContainer again(kLockId);
        loaded.Save(&again);
        EXPECT_EQ(again.GetInt(L"Item", 0), row.item == 1 ? 1 : 0);
        EXPECT_EQ(again.HasInt(L"GameState"), loaded.GameState != 0);
    }
}
