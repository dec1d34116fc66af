// One 20 ms frame of a full-screen minigame of the game (the manager's
// update and draw: the game's 60 sprites drawn into the minigame's render
// target, the target drawn to the screen, the help and reset tabs, the
// bottom light and a glint) against updating and drawing the same 60 sprites
// straight onto the screen (the framework's share should be 1.3x or less on
// the main thread's CPU time). It uses the sample game's pictures, so it
// runs in the game folder.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/mg11_plates/Minigame11Plates.h"
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"
#include "game/minigames/mg14_plates/Minigame14Plates.h"
#include "game/minigames/mg14_rune_gate/Minigame14X.h"
#include "game/minigames/mg16_snake/Minigame16Snake.h"
#include "game/minigames/mg17_bottles/Minigame17Bottles.h"
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"
#include "game/minigames/mg22_fresco/Minigame22Fresco.h"
#include "game/minigames/mg24_books/Minigame24Books.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"
#include "game/minigames/mg23_arrows/Minigame23Arrows.h"
#include "game/minigames/ce5_fight/MinigameCE5Fight.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/ce1_lock/MinigameCE1Lock.h"
#include "game/minigames/ce1_lock/lock_tables.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg5_clock/Minigame5Clock.h"
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"
#include "game/minigames/mg5_swords/Minigame5Swords.h"
#include "game/minigames/mg5_swords/Minigame5SwordsBoard.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/effects/CLeafsSystem.h"
#include "game/minigames/mg6_turns/Minigame6Turns.h"
#include "game/minigames/mg6_turns/Minigame6TurnsFigure.h"
#include "game/minigames/mg6_turns/Minigame6TurnsParts.h"
#include "game/minigames/mg8_boat/Minigame8Boat.h"
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"
#include "game/minigames/story/CStoryFindItem.h"
#include "game/minigames/story/CStoryScrollText.h"
#include "game/minigames/story/MinigameStory.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMinigameSprites = 60;
constexpr int kFrameMs = 20;
const wchar_t *const kBenchMinigameId = L"MG_BENCH";

// A full-screen game of 60 sprites, the pointer in the band that lights the bottom.
class SpriteGame : public Game::MinigameBaseEwk3 {
public:
    explicit SpriteGame(QVGame::MinigameManagerBase *manager) : MinigameBaseEwk3(manager, std::wstring(), kBenchMinigameId)
    {
        for (int i = 0; i < kMinigameSprites; ++i) {
            auto *sprite = new QVCommon::CFxSprite(L"IMAGE_PARTICLE_SPARKLE", false);
            sprite->SetPosition(40 + (i % 12) * 100, 60 + (i / 12) * 100);
            Sprites.push_back(sprite);
        }
        const int spot[2] = {683, 300};
        AddGlint(spot);
    }
    void UpdateGame(int ms) override { UpdateSprites(ms); }
    void DrawGame(QVCommon::Graphics *g, int alpha) override { DrawSprites(alpha, g); }
};

// One frame of the manager: its update and its drawing, finished.
void ManagerFrame(QVGame::MinigameManagerBase &minigames, bench::SampleGLStage &stage, int ms = kFrameMs)
{
    glClear(GL_COLOR_BUFFER_BIT);
    minigames.Update(ms);
    minigames.Draw(stage.graphics());
    glFinish();
}

// Both ways of drawing a frame, once each first, then side by side; the
// goal is a cpu_ratio of 1.3 or less on the main thread.
void CompareFrames(benchmark::State &state, const std::function<void()> &ours, const std::function<void()> &plain,
                   const char *label)
{
    ours();
    plain();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours(ours);
        compare.baseline(plain);
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, label);
}

class BenchMinigames : public Game::MinigameManager {
public:
    QVGame::MinigameBase *CreateMinigame(const std::wstring &id) override
    {
        return id == kBenchMinigameId ? new SpriteGame(this) : MinigameManager::CreateMinigame(id);
    }
};

class MinigameStage {
public:
    MinigameStage()
    {
        m_minigames.SetContainer(m_stage.container());
        m_minigames.ShowMinigame(kBenchMinigameId, std::wstring(), false);
        m_game = m_minigames.FindMinigame(kBenchMinigameId);
        for (int i = 0; i < 30; ++i)
            m_minigames.Update(kFrameMs);
        m_minigames.MouseMove(683, 780);
        for (int i = 0; i < kMinigameSprites; ++i) {
            auto sprite = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_PARTICLE_SPARKLE", false);
            sprite->SetPosition(40 + (i % 12) * 100, 60 + (i / 12) * 100);
            m_plain.push_back(std::move(sprite));
        }
    }
    bool ready()
    {
        return m_stage.ready() && m_game && m_game->IsOpen() && m_game->CoversScene() && !m_plain.empty() &&
               m_plain[0]->GetImage();
    }

    void DrawMinigame() { ManagerFrame(m_minigames, m_stage); }
    void DrawPlain()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto &sprite : m_plain)
            sprite->Update(kFrameMs);
        for (const auto &sprite : m_plain)
            sprite->DrawWithAlpha(m_stage.graphics(), true, 1.0f);
        glFinish();
    }

private:
    bench::SampleGLStage m_stage;
    BenchMinigames m_minigames;
    QVGame::MinigameBase *m_game = nullptr;
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> m_plain;
};

// cpu_ratio = the minigame's frame / the same sprites drawn on the screen: 1.3 or less.
void BM_MinigameFrameRatio(benchmark::State &state)
{
    MinigameStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window, sample picture or open minigame");
    CompareFrames(state, [&] { stage.DrawMinigame(); }, [&] { stage.DrawPlain(); },
                  "60 sprites, tabs, bottom light, glint");
}
BENCHMARK(BM_MinigameFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// A game minigame of the sample, shown by the manager and opened over 30
// frames (prepare acts on it before them); a frame drawn through the
// manager (the game's update and drawing into the render target, the
// target, the tabs, the frame and the glints), by the game's own update and
// drawing, or by a plain drawing of its pieces, each straight onto the screen.
class GameMinigameStage {
public:
    explicit GameMinigameStage(const std::wstring &id,
                               const std::function<void(QVGame::MinigameBase &)> &prepare = {})
    {
        m_minigames.SetContainer(m_stage.container());
        m_minigames.ShowMinigame(id, std::wstring(), false);
        m_game = m_minigames.FindMinigame(id);
        if (m_game && prepare)
            prepare(*m_game);
        Frames(kOpeningFrames, kFrameMs);
    }
    bool ready() { return m_stage.ready() && m_game && m_game->IsOpen(); }
    QVGame::MinigameBase *game() const { return m_game; }
    void Frames(int count, int ms)
    {
        for (int i = 0; i < count; ++i)
            m_minigames.Update(ms);
    }
    void DrawMinigame(int ms = kFrameMs) { ManagerFrame(m_minigames, m_stage, ms); }
    void DrawGame(int ms = kFrameMs)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_game->UpdateGame(ms);
        m_game->DrawGame(m_stage.graphics(), 255);
        glFinish();
    }
    void DrawPlain(const std::function<void(QVCommon::Graphics *)> &draw)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        draw(m_stage.graphics());
        glFinish();
    }

private:
    static constexpr int kOpeningFrames = 30;

    bench::SampleGLStage m_stage;
    BenchMinigames m_minigames;
    QVGame::MinigameBase *m_game = nullptr;
};

// A save node of a game left open: loading one without the window's state
// closes the game, and the manager then draws nothing of it.
void SaveOpen(QVCommon::CDataContainer &saved)
{
    saved.SetInt(L"State", QVGame::MinigameBase::kOpen);
}

// The minigames that wait for their start items are let into play at once;
// the clock plays its dials.
void LetIntoPlay(QVGame::MinigameBase &game, const std::wstring &id)
{
    if (auto *swords = dynamic_cast<Game::Minigame5Swords *>(&game)) {
        swords->ApplyRequiredItems();
    } else if (auto *clock = dynamic_cast<Game::Minigame5Clock *>(&game)) {
        clock->phase = Game::Minigame5Clock::kTurnDials;
        clock->sweepMode = Game::Minigame5Clock::kDialSweepDone;
        clock->moons->SetAlpha(0.0f);
    } else if (auto *waiting = dynamic_cast<Game::MinigameWithStates *>(&game);
               waiting && (id == L"MG_1_PLATES" || id == L"MG_2_HEX" || id == L"MG_4_RUNES" || id == L"MG_14_NUMBS")) {
        // Out of waiting at once; the hex leaves its intro on the next update.
        waiting->SetState(1, 0);
    } else if (auto *lock = dynamic_cast<Game::MinigameCE1Lock *>(&game)) {
        lock->runePlaced = true;
    }
}

// The clock's second dial always has one picture fading in.
void KeepADialFading(QVGame::MinigameBase *game)
{
    auto *clock = dynamic_cast<Game::Minigame5Clock *>(game);
    Game::Minigame5ClockDial *dial = clock ? clock->dials[1].get() : nullptr;
    if (dial && dial->Current()->IsActionDone())
        dial->Advance(true);
}

// The hall's lock always has a token under way, round the ring where one
// can go there, and another one lit under the pointer.
void KeepATokenMoving(QVGame::MinigameBase *game)
{
    auto *lock = dynamic_cast<Game::MinigameCE1Lock *>(game);
    if (!lock || lock->GameState != Game::MinigameCE1Lock::kPlaying)
        return;
    const auto &avatars = lock->avatars;
    if (std::none_of(avatars.begin(), avatars.end(), [](const auto &avatar) { return avatar->moving; })) {
        Game::CLockAvatar *mover = nullptr;
        Game::CLockNode *to = nullptr;
        for (const auto &avatar : avatars) {
            Game::CLockNode *free = lock->FindFreeNeighbour(avatar.get());
            if (!free)
                continue;
            const bool roundTheRing = Game::FindLockBend(avatar->currentNode->id, free->id) != nullptr;
            if (!mover || roundTheRing) {
                mover = avatar.get();
                to = free;
            }
            if (roundTheRing)
                break;
        }
        if (mover)
            mover->MoveTo(to);
    }
    for (const auto &avatar : avatars)
        avatar->hover = !avatar->moving && avatar.get() == avatars.back().get();
}

// The pieces that must stay in motion for the frame to show what it measures.
void KeepPiecesMoving(QVGame::MinigameBase *game)
{
    KeepADialFading(game);
    KeepATokenMoving(game);
}

// cpu_ratio = the manager's frame / the game's own update and draw: 1.3 or less.
void GameMinigameFrameRatio(benchmark::State &state, const std::wstring &id)
{
    GameMinigameStage stage(id, [&id](QVGame::MinigameBase &game) { LetIntoPlay(game, id); });
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window, sample picture or open minigame");
    CompareFrames(
        state,
        [&] {
            KeepPiecesMoving(stage.game());
            stage.DrawMinigame();
        },
        [&] {
            KeepPiecesMoving(stage.game());
            stage.DrawGame();
        },
        "the game's own pieces drawn straight");
}

const bool kGameMinigameRowsRegistered = [] {
    for (const char *id : {"MG_1_PLATES", "MG_2_HEX", "MG_4_RUNES", "MG_5_CLOCK", "MG_5_MAP", "MG_5_SWORDS",
                           "MG_CE_1_LOCK", "MG_14_NUMBS", "MG_16_STORY", "MG_19_STORY"}) {
        const std::wstring wide(id, id + std::char_traits<char>::length(id));
        benchmark::RegisterBenchmark((std::string("BM_MinigameFrameRatio/") + id).c_str(),
                                     [wide](benchmark::State &state) { GameMinigameFrameRatio(state, wide); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
    }
    return true;
}();

// The swords' bar mid-turn and hovered: its strips built from the projected
// corners, three meshes and the highlight over two of them, against drawing
// the same three strips, built once, through the same meshes.
class SwordsBoardStage {
public:
    SwordsBoardStage()
    {
        m_board.hover = true;
        m_board.RotateCorners(-30.0f);
        m_board.ProjectCorners();
        m_board.angle = -30.0f;
        m_board.BuildStrips();
        m_strips = m_board.strips;
    }
    bool ready() const { return m_stage.ready() && m_board.faceImages[0] && m_board.highlight; }
    void DrawBoard()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_board.Draw(m_stage.graphics());
        glFinish();
    }
    void DrawPrebuilt()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        using Board = Game::Minigame5SwordsBoard;
        const int quadrant = m_board.GetQuadrant();
        for (const int strip : {Board::kTop, Board::kBottom, Board::kFront})
            m_board.faceImages[static_cast<size_t>(Board::StripImage(quadrant, strip))]->DrawMesh(
                m_stage.graphics(), m_strips[static_cast<size_t>(strip)].data(), Board::kColumns, Board::kRows, false);
        for (const int strip : {Board::kTop, Board::kFront})
            m_board.highlight->DrawMesh(m_stage.graphics(), m_strips[static_cast<size_t>(strip)].data(),
                                        Board::kColumns, Board::kRows, false);
        glFinish();
    }

private:
    bench::SampleGLStage m_stage;
    Game::Minigame5SwordsBoard m_board{nullptr};
    std::array<Game::Minigame5SwordsBoard::StripVertices, 3> m_strips{};
};

// cpu_ratio = the bar's draw / the same meshes prebuilt: 1.3 or less.
void BM_SwordsBoardRatio(benchmark::State &state)
{
    SwordsBoardStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or bar pictures");
    CompareFrames(state, [&] { stage.DrawBoard(); }, [&] { stage.DrawPrebuilt(); },
                  "strips from projected corners, 3 meshes, highlight");
}
BENCHMARK(BM_SwordsBoardRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

// One 20 ms frame of the boat's river mid-way (the manager's update and
// draw: the river's segments, the rain, the boat with its marks and route
// map, the fog over it) and one of the sewer's programme while the figure
// walks, each against drawing the same sprites at the places, scales and
// opacities the frame left them at, straight onto the screen.
namespace {

// The river's sprites as the last frame placed them.
void DrawRiverPlain(Game::Minigame8Boat &boat, QVCommon::Graphics *g)
{
    for (QVCommon::CFxSprite *sprite : boat.Sprites)
        sprite->DrawWithAlpha(g, true, 1.0f);
    boat.Rain->Draw(g);
    const Game::Minigame8BoatTrack &track = *boat.Track;
    for (int i = track.endVisible; i >= track.firstVisible && i >= 0; --i) {
        const Game::Minigame8BoatSegment &segment = *track.segments[static_cast<size_t>(i)];
        for (QVCommon::CFxSprite *sprite : {segment.leftCane.get(), segment.rightCane.get(), segment.obstacle.get()})
            if (sprite)
                sprite->DrawWithAlpha(g, true, 1.0f);
    }
}

// The programme's sprites and pictures as the last frame placed them.
void DrawTurnsPlain(Game::Minigame6Turns &turns, QVCommon::Graphics *g)
{
    for (QVCommon::CFxSprite *sprite : turns.Sprites)
        sprite->DrawWithAlpha(g, true, 1.0f);
    turns.Cap->Draw(g, 1.0f);
    for (auto &number : turns.Numbers)
        number->Draw(g);
    turns.Figure->Draw(g, 1.0f);
}

// cpu_ratio = the river's frame / its sprites drawn on the screen: 1.3 or less.
void BM_BoatFrameRatio(benchmark::State &state)
{
    QVCommon::SeedRandom(20);
    GameMinigameStage stage(L"MG_8_BOAT");
    auto *boat = dynamic_cast<Game::Minigame8Boat *>(stage.game());
    if (!stage.ready() || !boat || !boat->CoversScene())
        return state.SkipWithError("no OpenGL window, sample picture or open minigame");
    boat->Reset();
    boat->Track->distance = 30.0f;
    // The river moves on; a frame far down it would be another picture.
    CompareFrames(state, [&] { stage.DrawMinigame(); },
                  [&] { stage.DrawPlain([boat](QVCommon::Graphics *g) { DrawRiverPlain(*boat, g); }); },
                  "river segments, rain, boat, route map");
    boat->Track->distance = 30.0f;
}
BENCHMARK(BM_BoatFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio = the programme's frame while the figure walks / its sprites drawn on the screen: 1.3 or less.
void BM_TurnsFrameRatio(benchmark::State &state)
{
    GameMinigameStage stage(L"MG_6_TURNS");
    auto *turns = dynamic_cast<Game::Minigame6Turns *>(stage.game());
    if (!stage.ready() || !turns || !turns->CoversScene())
        return state.SkipWithError("no OpenGL window, sample picture or open minigame");
    for (int next = Game::Minigame6Turns::kMoss2; next <= Game::Minigame6Turns::kPlay; ++next)
        turns->SetState(next, 0);
    turns->ArrangeSolution();
    stage.Frames(30, kFrameMs);
    turns->RunProgramme();
    CompareFrames(state, [&] { stage.DrawMinigame(); },
                  [&] { stage.DrawPlain([turns](QVCommon::Graphics *g) { DrawTurnsPlain(*turns, g); }); },
                  "board, numbers, lid, walking figure");
}
BENCHMARK(BM_TurnsFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

// The tree arch's plates and the gate's eyes in play, each one frame through
// the manager (into the minigame's render target, with its tabs and light)
// against the game's own pieces drawing the same pictures at the same places
// and alphas straight onto the screen.
namespace {

// cpu_ratio: board 2 over board 3, a plate selected with its arrows, a lit cell: 1.3 or less.
void BM_PlatesFrameRatio(benchmark::State &state)
{
    GameMinigameStage stage(L"MG_11_PLATES");
    auto *plates = dynamic_cast<Game::Minigame11Plates *>(stage.game());
    if (!stage.ready() || !plates)
        return state.SkipWithError("no OpenGL window or open minigame");
    plates->ApplyRequiredItems();
    stage.Frames(60, kFrameMs);
    plates->Skip();
    stage.Frames(60, kFrameMs);
    const Game::Minigame11PlatesCell *cell = plates->Plates(1).front()->cell;
    plates->GameMouseUp(cell->CentreX(), cell->CentreY(), 0, 1);
    if (plates->reachableCells.empty())
        return state.SkipWithError("no plate selected");
    const Game::Minigame11PlatesCell *lit = plates->reachableCells.back();
    plates->GameMouseMove(lit->CentreX(), lit->CentreY());
    CompareFrames(state, [&] { stage.DrawMinigame(); }, [&] { stage.DrawGame(); },
                  "two boards, selected plate with arrows, lit cell");
}
BENCHMARK(BM_PlatesFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: 28 discs with their lights, two of them turning: 1.3 or less.
// The clock stands still once the pair is clicked, so both stay mid-turn.
void BM_EyesFrameRatio(benchmark::State &state)
{
    GameMinigameStage stage(L"MG_14_EYES");
    auto *eyes = dynamic_cast<Game::Minigame14Eyes *>(stage.game());
    if (!stage.ready() || !eyes)
        return state.SkipWithError("no OpenGL window or open minigame");
    eyes->ApplyRequiredItems();
    eyes->OnVideoCompleted(Game::Minigame14Eyes::kFirstHead);
    stage.Frames(80, kFrameMs);
    const Game::Minigame14EyesDisc *pair = eyes->Disc(Game::Minigame14Eyes::kDiscCount - 1);
    eyes->GameMouseUp(pair->x + 45, pair->y + 60, 0, 1);
    stage.Frames(34, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); }, "28 discs with lights, two turning");
}
BENCHMARK(BM_EyesFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the head's five plates with their gems, two of them swollen
// mid-turn and one hovered: 1.3 or less. The clock stands still, so the two
// stay mid-turn.
void BM_HeadPlatesFrameRatio(benchmark::State &state)
{
    using Game::Minigame14Plates;
    GameMinigameStage stage(L"MG_14_PLATES");
    auto *head = dynamic_cast<Minigame14Plates *>(stage.game());
    if (!stage.ready() || !head)
        return state.SkipWithError("no OpenGL window or open minigame");
    head->ApplyRequiredItems();
    stage.Frames(30, kFrameMs);
    for (const int turning : {Minigame14Plates::kTop, Minigame14Plates::kRight})
        head->Plate(turning).Turn(1, true, false);
    stage.Frames(15, kFrameMs);
    float x = 0.0f, y = 0.0f;
    head->Plate(Minigame14Plates::kBottom).plate->GetPosition(&x, &y);
    head->GameMouseMove(static_cast<int>(x), static_cast<int>(y));
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "five plates with gems, two turning, one hovered");
}
BENCHMARK(BM_HeadPlatesFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the rune gate's map under the steps' close-up, open with its
// runes, darkening, clip, border and the photo laid aside: 1.3 or less.
void BM_RuneGateFrameRatio(benchmark::State &state)
{
    GameMinigameStage stage(L"MG_14_X");
    auto *gate = dynamic_cast<Game::Minigame14X *>(stage.game());
    if (!stage.ready() || !gate)
        return state.SkipWithError("no OpenGL window or open minigame");
    // The first place reached, its close-up left solved: the second place.
    stage.Frames(170, kFrameMs);
    if (!gate->CloseUp())
        return state.SkipWithError("no first place");
    gate->CloseUp()->enteredCount = gate->CloseUp()->requiredCount;
    stage.Frames(130, kFrameMs);
    QVCommon::CFxSprite *point = gate->CurrentPoint();
    if (!point)
        return state.SkipWithError("no second place");
    float x = 0.0f, y = 0.0f;
    point->GetPosition(&x, &y);
    const int centreX = static_cast<int>(x) + point->GetWidth() / 2, centreY = static_cast<int>(y) + point->GetHeight() / 2;
    gate->GameMouseUp(centreX, centreY, 0, 1);
    stage.Frames(150, kFrameMs);
    if (!gate->CloseUp() || gate->CloseUp()->state != Game::Minigame14XZoomBase::kOpen)
        return state.SkipWithError("the second close-up is not open");
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "the map under the steps' close-up: runes, darkening, clip, border, photo");
}
BENCHMARK(BM_RuneGateFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);
// cpu_ratio: the pipes' 69 segments, a dozen open with their liquid mid-fade,
// the yellow inlet's red blink, a hovered glow and the pulse: 1.3 or less.
// The clock stands still, so the fades and the blink stay where they are.
void BM_PipesFrameRatio(benchmark::State &state)
{
    using Game::CPipeNode;
    using Game::PipeLiquid;
    GameMinigameStage stage(L"MG_16_SNAKE");
    auto *pipes = dynamic_cast<Game::Minigame16Snake *>(stage.game());
    if (!stage.ready() || !pipes)
        return state.SkipWithError("no OpenGL window or open minigame");
    pipes->ApplyRequiredItems();
    stage.Frames(30, kFrameMs);
    std::vector<CPipeNode *> coloured;
    for (auto &node : pipes->nodes)
        if (node->kind != PipeLiquid::kNone && coloured.size() < 12)
            coloured.push_back(node.get());
    for (CPipeNode *node : coloured)
        node->SetState(CPipeNode::kOpening, Game::Minigame16Snake::kToggleMs);
    stage.Frames(30, kFrameMs);
    for (CPipeNode *node : coloured)
        node->Fill(node->kind, 0);
    pipes->Node(Game::kYellowInlet).Refuse();
    stage.Frames(8, kFrameMs);
    float x = 0.0f, y = 0.0f;
    pipes->Node(5).glow->GetPosition(&x, &y);
    pipes->GameMouseMove(static_cast<int>(x) + 24, static_cast<int>(y) + 24);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "69 segments, 12 filling, red blink, hovered glow, pulse");
}
BENCHMARK(BM_PipesFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the cellar's rack with a highlighted slot's mesh, ten bottles
// (one selected and glowing, one shrinking away mid-move) and twelve
// numbers: 1.3 or less. The clock stands still, so the move stays mid-way.
void BM_RackFrameRatio(benchmark::State &state)
{
    using Game::Minigame17Bottles;
    GameMinigameStage stage(L"MG_17_BOTTLES");
    auto *rack = dynamic_cast<Minigame17Bottles *>(stage.game());
    if (!stage.ready() || !rack)
        return state.SkipWithError("no OpenGL window or open minigame");
    rack->ApplyRequiredItems();
    stage.Frames(110, kFrameMs);
    rack->ApplyRequiredItems();
    stage.Frames(20, kFrameMs);
    if (rack->GameState != Minigame17Bottles::kPlaying)
        return state.SkipWithError("the rack is not played");
    const auto slot = [&](int index) { return rack->slots[static_cast<size_t>(index)].get(); };
    rack->GameMouseUp(slot(26)->centreX, slot(26)->centreY, 0, 1);
    slot(23)->occupant->PlaceAt(slot(27));
    stage.Frames(10, kFrameMs);
    rack->GameMouseMove(slot(12)->centreX, slot(12)->centreY);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "lit slot mesh, 10 bottles, one selected, one moving, 12 numbers");
}
BENCHMARK(BM_RackFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the square's third sequence, six skulls hovering with their
// tails (two of them lit), the sword with the bar and the level's mark, the
// pulsing ray and the attack flash mid-fade: 1.3 or less. The clock stands
// still, so the flash stays where it is.
void BM_SkullsFrameRatio(benchmark::State &state)
{
    using Game::Minigame18Level;
    using Game::Minigame18Skulls;
    GameMinigameStage stage(L"MG_18_SKULLS");
    auto *skulls = dynamic_cast<Minigame18Skulls *>(stage.game());
    if (!stage.ready() || !skulls)
        return state.SkipWithError("no OpenGL window or open minigame");
    // A game saved in the third sequence comes in again there.
    QVCommon::CDataContainer saved(L"MG_18_SKULLS");
    SaveOpen(saved);
    saved.SetInt(L"step", Minigame18Skulls::kLastStep);
    skulls->Load(&saved);
    if (!stage.ready())
        return state.SkipWithError("the skulls load closed");
    for (int frame = 0; frame < 400 && skulls->level->state != Minigame18Level::kWaiting; ++frame)
        stage.Frames(1, kFrameMs);
    if (skulls->level->state != Minigame18Level::kWaiting)
        return state.SkipWithError("the skulls never perch");
    for (int slot = 0; slot < 2; ++slot) {
        const Game::Minigame18Skull &skull = skulls->level->Skull(slot);
        skulls->GameMouseUp(skull.perch.x, skull.perch.y, 0, 1);
    }
    stage.Frames(40, kFrameMs);
    skulls->level->Flash();
    stage.Frames(5, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "6 skulls with tails, 2 lit, sword, bar, ray, flash");
}
BENCHMARK(BM_SkullsFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);
// cpu_ratio: the temple's fresco in play with its 27 pieces, ten set in the
// wall under the frame, one carried with its thickness beside the frame and
// one glowing on the floor: 1.3 or less.
void BM_FrescoFrameRatio(benchmark::State &state)
{
    using Game::Minigame22Fresco;
    using Game::Minigame22FrescoPiece;
    GameMinigameStage stage(L"MG_22_FRESCO");
    auto *fresco = dynamic_cast<Minigame22Fresco *>(stage.game());
    if (!stage.ready() || !fresco)
        return state.SkipWithError("no OpenGL window or open minigame");
    fresco->ApplyRequiredItems();
    stage.Frames(Minigame22Fresco::kBreakingMs / kFrameMs + 10, kFrameMs);
    if (fresco->GameState != Minigame22Fresco::kPlaying)
        return state.SkipWithError("the fresco is not played");
    for (int placed = 0; placed < 10; ++placed) {
        for (auto &piece : fresco->pieces) {
            if (!piece->IsLiftable())
                continue;
            for (const int next : {Minigame22FrescoPiece::kLifting, Minigame22FrescoPiece::kHeld,
                                   Minigame22FrescoPiece::kSetting, Minigame22FrescoPiece::kPlaced})
                piece->SetState(next, 0);
            piece->PlaceAtTarget();
            break;
        }
    }
    Minigame22FrescoPiece &carried = *fresco->FindPieceByNumber(1);
    fresco->GameMouseDown(carried.startX + 45, carried.startY + 45, 0, 1);
    fresco->GameMouseDrag(1130, 420);
    stage.Frames(20, kFrameMs);
    fresco->FindPieceByNumber(13)->SetHover(true);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "27 pieces, ten placed, one carried, one glowing");
}
BENCHMARK(BM_FrescoFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);
// cpu_ratio: the gold house's arrows in play, the five arrows clipped to
// their frame, two of them swapping, and the disc turning: 1.3 or less.
// The clock stands still, so the swap and the turn stay where they are.
void BM_ArrowsFrameRatio(benchmark::State &state)
{
    using Game::Minigame23Arrows;
    GameMinigameStage stage(L"MG_23_ARROWS");
    auto *arrows = dynamic_cast<Minigame23Arrows *>(stage.game());
    if (!stage.ready() || !arrows)
        return state.SkipWithError("no OpenGL window or open minigame");
    arrows->itemIn = true;
    stage.Frames(20, kFrameMs);
    if (arrows->GameState != Minigame23Arrows::kPlaying)
        return state.SkipWithError("the arrows are not played");
    const auto click = [arrows](size_t slot) {
        const Game::Minigame23ArrowsArrow &arrow = *arrows->arrows[slot];
        arrows->GameMouseUp(arrow.homeX, arrow.homeY, 0, 1);
    };
    click(2);
    click(4);
    // Between the top and the left-upper arrow, on the disc.
    arrows->GameMouseUp(250, 150, 0, 1);
    stage.Frames(10, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "5 clipped arrows, 2 swapping, the disc turning");
}
BENCHMARK(BM_ArrowsFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the library's shelf with its six books all mid-swap, fading in
// at their new slots, and three lights burning: 1.3 or less. The clock
// stands still, so the swaps stay mid-way.
void BM_BooksFrameRatio(benchmark::State &state)
{
    using Game::Minigame24Books;
    GameMinigameStage stage(L"MG_24_BOOKS");
    auto *books = dynamic_cast<Minigame24Books *>(stage.game());
    if (!stage.ready() || !books)
        return state.SkipWithError("no OpenGL window or open minigame");
    books->ApplyRequiredItems();
    stage.Frames(20, kFrameMs);
    const auto slot = [&](int index) { return books->slots[static_cast<size_t>(index)].get(); };
    // Books 3 and 0 to their slots: with book 2, three lights.
    for (const auto &[a, b] : {std::make_pair(0, 3), std::make_pair(3, 5)}) {
        books->GameMouseUp(slot(a)->x + 38, 200, 0, 1);
        books->GameMouseUp(slot(b)->x + 38, 200, 0, 1);
        stage.Frames(60, kFrameMs);
    }
    if (books->GameState != Minigame24Books::kPlaying)
        return state.SkipWithError("the shelf is not played");
    for (const auto &[a, b] : {std::make_pair(0, 1), std::make_pair(2, 3), std::make_pair(4, 5)}) {
        Game::ShelfBook *left = slot(a)->book, *right = slot(b)->book;
        right->swapPartner = true;
        left->MoveTo(slot(b));
        right->MoveTo(slot(a));
    }
    stage.Frames(35, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "six books mid-swap, three lights, the pulse");
}
BENCHMARK(BM_BooksFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);
// cpu_ratio: the coin safe in play, the right coins of places 0 to 3 set in,
// the lever half way through its run and coin 4 held over the lit place 4:
// 1.3 or less. The clock stands still, so that the lever keeps turning.
void CoinSafeFrameRatio(benchmark::State &state)
{
    using Game::CSafeCoin;
    using Game::CSafePlace;
    using Game::MinigameCE6Safe;
    GameMinigameStage stage(L"MG_CE_6_SAFE");
    auto *safe = dynamic_cast<MinigameCE6Safe *>(stage.game());
    if (!stage.ready() || !safe)
        return state.SkipWithError("no OpenGL window or open minigame");
    safe->ApplyRequiredItems();
    stage.Frames(MinigameCE6Safe::kPaperArrivesMs / kFrameMs + 10, kFrameMs);
    if (safe->GameState != MinigameCE6Safe::kPlaying)
        return state.SkipWithError("the safe is not played");
    const int rightCoins[] = {1, 0, 6, 2};
    for (int place = 0; place < 4; ++place)
        safe->coins[static_cast<size_t>(rightCoins[place])]->MoveTo(safe->places[static_cast<size_t>(place)].get(),
                                                                    CSafeCoin::kSetInto);
    stage.Frames(20, kFrameMs);
    safe->PullLever();
    stage.Frames(MinigameCE6Safe::kLeverRunMs / 2 / kFrameMs, kFrameMs);
    CSafeCoin *held = safe->coins[4].get();
    held->SetPicked();
    safe->heldCoin = held;
    for (auto &place : safe->places)
        if (place->state == CSafePlace::kFree)
            place->state = CSafePlace::kOffered;
    stage.Frames(1, kFrameMs);
    const QVCommon::Point over = safe->places[4]->Target();
    safe->GameMouseMove(over.x, over.y);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "seven coins, four placed, one held over a lit place, the lever turning");
}

const bool kCoinSafeRowRegistered = [] {
    benchmark::RegisterBenchmark("BM_MinigameFrameRatio/MG_CE_6_SAFE", CoinSafeFrameRatio)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    return true;
}();
// cpu_ratio: the ritual room's skull fight in its skull phase: the four
// skulls with their fogs, three fireballs in flight on the three layers and
// one bursting on the shield, the window light and the flare, the room's
// glow, the glove and the aim cursor: 1.3 or less. The clock stands still,
// so the shots stay where they are.
void BM_SkullFightFrameRatio(benchmark::State &state)
{
    using Game::CFireball;
    using Game::Minigame26Skulls;
    GameMinigameStage stage(L"MG_26_SKULLS");
    auto *fight = dynamic_cast<Minigame26Skulls *>(stage.game());
    if (!stage.ready() || !fight)
        return state.SkipWithError("no OpenGL window or open minigame");
    stage.Frames(Minigame26Skulls::kArriveMs / kFrameMs + 10, kFrameMs);
    if (fight->GameState != Minigame26Skulls::kSkullPhase)
        return state.SkipWithError("the skulls never arrive");
    CFireball *field = fight->Shoot(700, 450, 0, false);
    for (int frame = 0; frame < 100 && field->state == CFireball::kFlying; ++frame)
        stage.Frames(1, kFrameMs);
    if (field->state != CFireball::kBursting)
        return state.SkipWithError("the shot never bursts");
    for (const int layer : {CFireball::kBehindWindows, CFireball::kBehindSkulls, CFireball::kBeforeSkulls})
        fight->Shoot(300 + 300 * layer, 500, 0, false)->layer = layer;
    stage.Frames(10, kFrameMs);
    fight->Sprites[Minigame26Skulls::kOverlay]->SetAlpha(0.6f);
    fight->GameMouseMove(730, 117);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "4 skulls with fog, 3 fireballs, 1 burst, lights, overlay, glove, aim cursor");
}
BENCHMARK(BM_SkullFightFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);
// cpu_ratio: the rune sphere's third level, its six runes drifting with
// their glows, one hovered and one flying in; the sphere on its third ring
// with two lights and two indicators lit: 1.3 or less.
void BM_SphereFrameRatio(benchmark::State &state)
{
    using Game::Minigame26Sphere;
    GameMinigameStage stage(L"MG_26_SPHERE");
    auto *sphere = dynamic_cast<Minigame26Sphere *>(stage.game());
    if (!stage.ready() || !sphere)
        return state.SkipWithError("no OpenGL window or open minigame");
    // Each skip settles a level: its runes fly 500 ms, the next comes in 1000 ms.
    for (int level = 0; level < 2; ++level) {
        sphere->Skip();
        stage.Frames(1600 / kFrameMs, kFrameMs);
    }
    if (sphere->levelIndex != 2 || sphere->GameState != Minigame26Sphere::kPlaying)
        return state.SkipWithError("the sphere's third level is not played");
    const auto centre = [](const Game::CSphereRune &rune) {
        float x = 0.0f, y = 0.0f;
        rune.sprite->GetPosition(&x, &y);
        return std::make_pair(static_cast<int>(x), static_cast<int>(y));
    };
    // Rune 2 is none of the third ring's, rune 1 its first.
    const auto hovered = centre(*sphere->currentLevel->runes[1]);
    sphere->GameMouseMove(hovered.first, hovered.second);
    const auto flying = centre(*sphere->currentLevel->runes[0]);
    sphere->GameMouseUp(flying.first, flying.second, 0, 1);
    for (auto &light : sphere->sphere->lights[2])
        light->SetAlpha(1.0f);
    stage.Frames(20, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "six drifting runes, one hovered, one flying; ring, two lights, two indicators");
}
BENCHMARK(BM_SphereFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the training room's duel with two dummies lunging, a cracked
// shield's pieces flying and the panel set (two answers, a cross, the bar
// losing a quarter), a frame through the manager against the same sprite
// trees, pieces and panel drawn where the frame left them: 1.3 or less.
void BM_DuelFrameRatio(benchmark::State &state)
{
    using Game::MinigameCE5Fight;
    using Game::sIntrface;
    GameMinigameStage stage(L"MG_CE_5_FIGHT");
    auto *duel = dynamic_cast<MinigameCE5Fight *>(stage.game());
    if (!stage.ready() || !duel)
        return state.SkipWithError("no OpenGL window or open minigame");
    stage.Frames(MinigameCE5Fight::kResetMs / kFrameMs + 5, kFrameMs);
    if (duel->GameState != MinigameCE5Fight::kFighting)
        return state.SkipWithError("the duel is not fought");
    sIntrface &panel = duel->Panel();
    panel.MarkDefeated(3);
    panel.OnButtonPressed(sIntrface::kLeftButton);
    panel.OnButtonPressed(sIntrface::kRightButton);
    duel->Dummy(0).TakeShieldHit();
    stage.Frames(30, kFrameMs);
    duel->Dummy(1).Attack(Game::MinigameCE5FightDummy::kNoGuard);
    duel->Dummy(2).Attack(Game::MinigameCE5FightDummy::kNoGuard);
    stage.Frames(10, kFrameMs);
    panel.LoseHealth(0);
    stage.Frames(15, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); },
                  [&] { stage.DrawPlain([&](QVCommon::Graphics *g) { duel->DrawGame(g, 255); }); },
                  "two dummies lunging, pieces flying, the panel set");
}
BENCHMARK(BM_DuelFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// The battle's pictures where the frame left them, drawn directly: the idle
// clip's frame at its place, both curtains' meshes, the chandelier, the
// board and its glows and buttons, each ring's shadow, picture, sector
// triangle with its markers and ball, the flashes again over the rings, the
// staff's tree twice and the attack's six layers.
class PlainBattle {
public:
    explicit PlainBattle(Game::MinigameCE8Final &battle) : m_battle(battle)
    {
        for (const auto &ring : battle.rings) {
            const float alpha = ring->ringSprite->GetAlpha();
            if (alpha >= 0.01f)
                m_sectors.push_back({ring.get(), ring->SectorTriangleOf(alpha, ring->greenStart, ring->greenEnd)});
        }
    }
    bool ready() const { return !m_sectors.empty(); }
    void Draw(QVCommon::Graphics *g) const
    {
        if (QVCommon::CSpriteVideo *clip = m_battle.idleClip)
            clip->Draw(g, 596, 213, clip->GetFrameWidth(), clip->GetFrameHeight());
        for (const QVGame::CGridAnimation *curtain : {m_battle.curtain1.get(), m_battle.curtain2.get()}) {
            g->SetColorizeImages(true);
            g->SetColor(curtain->colour);
            g->DrawMesh(curtain->image->GetImage(), curtain->GetMesh(), curtain->width, curtain->height, false);
            g->SetColorizeImages(false);
        }
        m_battle.chandelier->DrawWithAlpha(g, true, 1.0f);
        for (QVCommon::CFxSprite *sprite : m_battle.Sprites)
            sprite->DrawWithAlpha(g, true, 1.0f);
        for (const auto &ring : m_battle.rings) {
            if (ring->shadowSprite)
                ring->shadowSprite->DrawWithAlpha(g, true, 1.0f);
            ring->ringSprite->DrawWithAlpha(g, true, 1.0f);
            for (const auto &[sectorRing, triangle] : m_sectors) {
                if (sectorRing != ring.get())
                    continue;
                g->SetColorizeImages(true);
                g->DrawTriangleTex(ring->GreenPicture()->GetImage(), triangle[0], triangle[1], triangle[2], false);
                g->SetColorizeImages(false);
                ring->startMarker->DrawWithAlpha(g, true, 1.0f);
                ring->endMarker->DrawWithAlpha(g, true, 1.0f);
            }
            ring->ball.sprite->DrawWithAlpha(g, true, 1.0f);
        }
        m_battle.Sprites[Game::MinigameCE8Final::kGlowWrong]->DrawWithAlpha(g, true, 1.0f);
        m_battle.Sprites[Game::MinigameCE8Final::kGlowCorrect]->DrawWithAlpha(g, true, 1.0f);
        for (int pass = 0; pass < 2; ++pass)
            m_battle.staff->innerStaff->DrawWithAlpha(g, true, 1.0f);
        for (const auto &layer : m_battle.attack->layers)
            layer->DrawWithAlpha(g, true, 1.0f);
    }

private:
    Game::MinigameCE8Final &m_battle;
    std::vector<std::pair<const Game::CFinalRing *, Game::CFinalRing::SectorTriangle>> m_sectors;
};

// cpu_ratio: the penthouse's battle aiming on the middle ring, its sector,
// glow and ball over the board, the curtains' meshes, the chandelier, the
// staff with its glow and the idle clip held on one frame, a frame through
// the manager against the same pictures, meshes and sector drawn directly:
// 1.3 or less. The clock stands still, so the ring keeps its place.
void BM_FinalFrameRatio(benchmark::State &state)
{
    using Game::CFinalRing;
    using Game::MinigameCE8Final;
    GameMinigameStage stage(L"MG_CE_8_FINAL");
    auto *battle = dynamic_cast<MinigameCE8Final *>(stage.game());
    if (!stage.ready() || !battle)
        return state.SkipWithError("no OpenGL window or open minigame");
    const auto ringRunning = [battle](int index) {
        return battle->currentRing && battle->currentRing->index == index &&
               battle->currentRing->state == CFinalRing::kRunning;
    };
    for (int frame = 0; frame < 400 && !(ringRunning(0) && battle->currentRing->BallInSector()); ++frame)
        stage.Frames(1, kFrameMs);
    battle->GameMouseDown(0, 0, 0, 1);
    for (int frame = 0; frame < 200 && !ringRunning(1); ++frame)
        stage.Frames(1, kFrameMs);
    if (!ringRunning(1))
        return state.SkipWithError("the middle ring never comes into play");
    battle->aimLeft = MinigameCE8Final::kAimMs;
    if (battle->idleClip)
        battle->idleClip->Pause();
    stage.DrawMinigame(0);
    const PlainBattle plain(*battle);
    if (!plain.ready())
        return state.SkipWithError("no ring shows its sector");
    CompareFrames(state, [&] { stage.DrawMinigame(0); },
                  [&] { stage.DrawPlain([&](QVCommon::Graphics *g) { plain.Draw(g); }); },
                  "middle ring with sector and ball, board, glow, curtains, chandelier, staff, idle clip");
}
BENCHMARK(BM_FinalFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

// The stories: the street's first picture with two bursts of sparkles in
// flight and the counter, one frame through the manager against the game's
// own drawing straight onto the screen; and the boulevard's long first text
// rolling on its scroll (measured, clipped, on its two tiles) against the
// two tiles and one drawing of the same label at the same place and clip.
// The clock stands still in both, so that the bursts stay in flight and the
// text mid-roll.
namespace {

constexpr int kStoryFrameLimit = 1000;

// The sample's string table, which the stories' texts come from, while it lives.
class SampleTexts {
public:
    SampleTexts() { QVCommon::g_textLibrary = &m_texts; }
    ~SampleTexts() { QVCommon::g_textLibrary = nullptr; }
    SampleTexts(const SampleTexts &) = delete;
    SampleTexts &operator=(const SampleTexts &) = delete;

private:
    QVCommon::CTextLibrary m_texts{std::vector<std::wstring>{L"properties/invariant/strings.xml"}, L"en"};
};

// Frames until the story is in the state; false when it never gets there.
bool StoryFramesTo(GameMinigameStage &stage, const Game::MinigameStory &story, int state)
{
    for (int frame = 0; frame < kStoryFrameLimit && story.GameState < state; ++frame)
        stage.Frames(1, kFrameMs);
    return story.GameState == state;
}

// cpu_ratio: the street's first picture, two bursts of 60 and the counter: 1.3 or less.
void BM_StoryFrameRatio(benchmark::State &state)
{
    GameMinigameStage stage(L"MG_15_STORY");
    auto *street = dynamic_cast<Game::MinigameStory *>(stage.game());
    if (!stage.ready() || !street || !StoryFramesTo(stage, *street, 2))
        return state.SkipWithError("no OpenGL window or open story");
    street->AdvanceText();
    if (!StoryFramesTo(stage, *street, 4))
        return state.SkipWithError("the story's first picture never came");
    for (const auto &object : {street->Objects(1)[0].get(), street->Objects(1)[1].get()})
        street->GameMouseUp(object->x + 10, object->y + 10, 0, 1);
    // Every particle of both bursts has left its object.
    stage.Frames(75, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "first picture, two bursts of 60, counter");
}
BENCHMARK(BM_StoryFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: a rolling text measured and drawn on its tiles in its clip / the tiles and the label: 1.3 or less.
void BM_StoryScrollRatio(benchmark::State &state)
{
    const SampleTexts texts;
    GameMinigameStage stage(L"MG_16_STORY");
    auto *boulevard = dynamic_cast<Game::MinigameStory *>(stage.game());
    if (!stage.ready() || !boulevard || !StoryFramesTo(stage, *boulevard, 2))
        return state.SkipWithError("no OpenGL window or open story");
    // Half of the text's time gone: the middle of its roll.
    stage.Frames(boulevard->GameTimeFull / 2 / kFrameMs, kFrameMs);
    Game::CStoryScrollText &scroll = boulevard->Scroll();
    stage.DrawPlain([&scroll](QVCommon::Graphics *g) { scroll.Draw(g, 1.0f); });
    if (scroll.state != Game::CStoryScrollText::kOpen || scroll.textHeight <= scroll.window.height)
        return state.SkipWithError("the text does not roll");
    const auto drawTilesAndLabel = [&scroll](QVCommon::Graphics *g) {
        g->SetClipRectR(scroll.window, true);
        scroll.TileA()->DrawWithAlpha(g, true, 1.0f);
        scroll.TileB()->DrawWithAlpha(g, true, 1.0f);
        scroll.Label().Draw(g, scroll.Label().offsetX, scroll.Label().offsetY, 1.0f, true);
        g->ClearClipRect();
    };
    CompareFrames(state, [&] { stage.DrawPlain([&scroll](QVCommon::Graphics *g) { scroll.Draw(g, 1.0f); }); },
                  [&] { stage.DrawPlain(drawTilesAndLabel); }, "a rolling text, its tiles and clip");
}
BENCHMARK(BM_StoryScrollRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: the secretariat's search 3 (restored there, its text ended),
// two shields' bursts of 60 in flight and the counter: 1.3 or less.
void SecretariatSearchFrameRatio(benchmark::State &state)
{
    GameMinigameStage stage(L"MG_CE_7_STORY");
    auto *story = dynamic_cast<Game::MinigameStory *>(stage.game());
    if (!stage.ready() || !story)
        return state.SkipWithError("no OpenGL window or open story");
    QVCommon::CDataContainer saved(L"MG_CE_7_STORY");
    SaveOpen(saved);
    saved.SetInt(L"GameState", 17);
    story->Load(&saved);
    if (!stage.ready())
        return state.SkipWithError("the story loads closed");
    if (!StoryFramesTo(stage, *story, 15))
        return state.SkipWithError("text 3 never came");
    story->AdvanceText();
    if (!StoryFramesTo(stage, *story, 17))
        return state.SkipWithError("search 3 never came");
    for (const auto &shield : {story->Objects(3)[2].get(), story->Objects(3)[3].get()})
        story->GameMouseUp(shield->x + 30, shield->y + 30, 0, 1);
    stage.Frames(75, kFrameMs);
    CompareFrames(state, [&] { stage.DrawMinigame(0); }, [&] { stage.DrawGame(0); },
                  "search 3, two bursts of 60, counter");
}
const bool kSecretariatRowRegistered = [] {
    benchmark::RegisterBenchmark("BM_MinigameFrameRatio/MG_CE_7_STORY", SecretariatSearchFrameRatio)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    return true;
}();

} // namespace
