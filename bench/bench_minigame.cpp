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
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/Minigame11Plates.h"
#include "game/minigames/Minigame14Eyes.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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
            sprite->SetPosition(static_cast<float>(40 + (i % 12) * 100), static_cast<float>(60 + (i / 12) * 100));
            Sprites.push_back(sprite);
        }
        const int spot[2] = {683, 300};
        AddGlint(spot);
    }
    void UpdateGame(int ms) override { UpdateSprites(ms); }
    void DrawGame(QVCommon::Graphics *g, int alpha) override { DrawSprites(alpha, g); }
};

// One frame of the manager: its update and its drawing, finished.
void ManagerFrame(QVGame::MinigameManagerBase &minigames, bench::SampleGLStage &stage)
{
    glClear(GL_COLOR_BUFFER_BIT);
    minigames.Update(kFrameMs);
    minigames.Draw(stage.graphics());
    glFinish();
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
            sprite->SetPosition(static_cast<float>(40 + (i % 12) * 100), static_cast<float>(60 + (i / 12) * 100));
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
    stage.DrawMinigame();
    stage.DrawPlain();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawMinigame(); });
        compare.baseline([&] { stage.DrawPlain(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "60 sprites, tabs, bottom light, glint");
}
BENCHMARK(BM_MinigameFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// A game minigame in its play state: the manager's frame (the game's update
// and drawing into the render target, the target, the tabs, the frame and
// the glints) against the game's own update and drawing straight onto the
// screen (its sprites, plates, cells or runes).
class GameMinigameStage {
public:
    explicit GameMinigameStage(const std::wstring &id)
    {
        m_minigames.SetContainer(m_stage.container());
        m_minigames.ShowMinigame(id, std::wstring(), false);
        m_game = dynamic_cast<Game::MinigameWithStates *>(m_minigames.FindMinigame(id));
        if (!m_game)
            return;
        // Out of waiting at once; the hex leaves its intro on the next update.
        m_game->SetState(1, 0);
        for (int i = 0; i < 30; ++i)
            m_minigames.Update(kFrameMs);
    }
    bool ready()
    {
        return m_stage.ready() && m_game && m_game->IsOpen() && m_game->GameState == m_game->GetRules().playState;
    }
    void DrawMinigame() { ManagerFrame(m_minigames, m_stage); }
    void DrawPlain()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_game->UpdateGame(kFrameMs);
        m_game->DrawGame(m_stage.graphics(), 255);
        glFinish();
    }

private:
    bench::SampleGLStage m_stage;
    Game::MinigameManager m_minigames;
    Game::MinigameWithStates *m_game = nullptr;
};

void GameMinigameFrameRatio(benchmark::State &state, const std::wstring &id)
{
    GameMinigameStage stage(id);
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window, sample picture or minigame in play");
    stage.DrawMinigame();
    stage.DrawPlain();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawMinigame(); });
        compare.baseline([&] { stage.DrawPlain(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "the game's own pieces drawn straight");
}

const bool kGameMinigameRowsRegistered = [] {
    for (const char *id : {"MG_1_PLATES", "MG_2_HEX", "MG_4_RUNES"}) {
        const std::wstring wide(id, id + std::char_traits<char>::length(id));
        benchmark::RegisterBenchmark((std::string("BM_MinigameFrameRatio/") + id).c_str(),
                                     [wide](benchmark::State &state) { GameMinigameFrameRatio(state, wide); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
    }
    return true;
}();

} // namespace

// The tree arch's plates and the gate's eyes in play, each one frame through
// the manager (into the minigame's render target, with its tabs and light)
// against the game's own pieces drawing the same pictures at the same places
// and alphas straight onto the screen.
namespace {

class ArchGateStage {
public:
    explicit ArchGateStage(const wchar_t *id)
    {
        m_minigames.SetContainer(m_stage.container());
        m_minigames.ShowMinigame(id, std::wstring(), false);
        m_game = m_minigames.FindMinigame(id);
        for (int i = 0; i < 30; ++i)
            m_minigames.Update(kFrameMs);
    }
    bool ready() { return m_stage.ready() && m_game && m_game->IsOpen(); }
    QVGame::MinigameBase *game() const { return m_game; }
    void Frames(int count, int ms)
    {
        for (int i = 0; i < count; ++i)
            m_minigames.Update(ms);
    }
    void DrawMinigame(int ms)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_minigames.Update(ms);
        m_minigames.Draw(m_stage.graphics());
        glFinish();
    }
    void DrawPlain(int ms)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_game->UpdateGame(ms);
        m_game->DrawGame(m_stage.graphics(), 255);
        glFinish();
    }

private:
    bench::SampleGLStage m_stage;
    BenchMinigames m_minigames;
    QVGame::MinigameBase *m_game = nullptr;
};

template <class Stage> void CompareArchGate(benchmark::State &state, Stage &stage, int ms, const char *label)
{
    stage.DrawMinigame(ms);
    stage.DrawPlain(ms);
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawMinigame(ms); });
        compare.baseline([&] { stage.DrawPlain(ms); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, label);
}

// cpu_ratio: board 2 over board 3, a plate selected with its arrows, a lit cell: 1.3 or less.
void BM_PlatesFrameRatio(benchmark::State &state)
{
    ArchGateStage stage(L"MG_11_PLATES");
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
    CompareArchGate(state, stage, kFrameMs, "two boards, selected plate with arrows, lit cell");
}
BENCHMARK(BM_PlatesFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// cpu_ratio: 28 discs with their lights, two of them turning: 1.3 or less.
// The clock stands still once the pair is clicked, so both stay mid-turn.
void BM_EyesFrameRatio(benchmark::State &state)
{
    ArchGateStage stage(L"MG_14_EYES");
    auto *eyes = dynamic_cast<Game::Minigame14Eyes *>(stage.game());
    if (!stage.ready() || !eyes)
        return state.SkipWithError("no OpenGL window or open minigame");
    eyes->ApplyRequiredItems();
    eyes->OnVideoCompleted(Game::Minigame14Eyes::kFirstHead);
    stage.Frames(80, kFrameMs);
    const Game::Minigame14EyesDisc *pair = eyes->Disc(Game::Minigame14Eyes::kDiscCount - 1);
    eyes->GameMouseUp(pair->x + 45, pair->y + 60, 0, 1);
    stage.Frames(34, kFrameMs);
    CompareArchGate(state, stage, 0, "28 discs with lights, two turning");
}
BENCHMARK(BM_EyesFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
