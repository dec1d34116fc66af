// The game's play-screen parts against drawing what they draw directly, on
// the sample game's pictures (so it runs in the game folder):
// - the message bar with one shown caption and its portrait, one 20 ms
//   update and draw, against the three strip pictures, the portrait and the
//   same text in the same places (1.2x or less of the main thread's CPU);
// - 20 found objects taken at progress 0.7 through the found-object effect
//   against the same six triangles each, computed beforehand (1.3x or less).
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/effects/CEffectHOTake.h"
#include "game/play/BlackBarText.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace QVGame;

namespace {

// The sample game on a window: its pictures, fonts, texts, settings and the
// main story's container.
class SampleGame {
public:
    // Order matters here: m_resources is already built when this body runs, the text library and
    // the controller are then published through their global pointers, and the container comes
    // last, once both are in place.
    SampleGame()
    {
        m_texts = std::make_unique<QVCommon::CTextLibrary>(
            std::vector<std::wstring>{L"properties/invariant/strings.xml"}, L"en");
        // The global gets a plain pointer and m_texts keeps ownership, so the destructor has to
        // clear the global before the library goes.
        QVCommon::g_textLibrary = m_texts.get();
        m_controller = std::make_unique<CController>(
            std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                               L"properties/invariant/game_info.xml"),
            nullptr);
        SetController(m_controller.get());
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
    }
    ~SampleGame()
    {
        // The container is declared first and would otherwise be destroyed last, after the
        // controller, the texts and the GL resources. Resetting it here lets it go while both
        // globals still point at live objects.
        container.reset();
        SetController(nullptr);
        QVCommon::g_textLibrary = nullptr;
    }
    SampleGame(const SampleGame &) = delete;
    SampleGame &operator=(const SampleGame &) = delete;

    bool ready() const { return m_resources.ready(); }
    QVCommon::Graphics *graphics() const { return m_resources.graphics(); }
    QVCommon::CSpriteImage *Picture(const wchar_t *id) { return m_resources.sprites().GetImageSprite(id, true, true); }

    std::unique_ptr<CGameContainer> container;

private:
    // Declared ahead of the texts and the controller, so it is destroyed after them.
    bench::SampleGLResources m_resources;
    std::unique_ptr<QVCommon::CTextLibrary> m_texts;
    std::unique_ptr<CController> m_controller;
};

// A caption whose key names the bar's portrait, shown for good.
class ShownCaption {
public:
    explicit ShownCaption(SampleGame &game) : m_game(game)
    {
        m_bar.ShowTextWithImage(L"IMAGE_UI_BBT_SPIRIT2", L"IMAGE_UI_BBT_SPIRIT2", 1000000000);
        // The bounds are inclusive, so this makes 61 steps of 10 ms, 610 ms in all, to bring the
        // caption to kShown before timing starts. Each step also draws, so first-draw work is not
        // left for the timed frames.
        for (int ms = 0; ms <= 600; ms += 10) {
            m_bar.Update(10);
            m_bar.Draw(game.graphics());
        }
        m_left = game.Picture(L"IMAGE_UI_BBT_BACK_TOP_LEFT");
        m_tile = game.Picture(L"IMAGE_UI_BBT_BACK_TOP_TILE");
        m_right = game.Picture(L"IMAGE_UI_BBT_BACK_TOP_RIGHT");
        m_font = QVCommon::GetSpriteManager()->GetFontSprite(L"FONT_BBT");
    }
    // DrawPictures dereferences the front caption and its portrait without checking, so it may run
    // only after this has returned true. An empty queue gives a null caption and therefore false.
    bool ready() const
    {
        const Game::BlackBarCaption *caption = m_bar.GetQueue().empty() ? nullptr : m_bar.GetQueue().front().get();
        return caption && caption->GetState() == Game::BlackBarCaption::kShown && caption->GetPortrait() &&
               m_left->IsReady() && m_tile->IsReady() && m_right->IsReady() && m_font->IsReady();
    }

    void DrawBar()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_bar.Update(20);
        m_bar.Draw(m_game.graphics());
        // Both sides clear first and finish last: glFinish waits for the GL work, so one side's
        // pending drawing is not charged to the other.
        glFinish();
    }
    void DrawPictures()
    {
        QVCommon::Graphics *g = m_game.graphics();
        // Positions are read from the live caption that DrawBar also updates, so both sides place
        // the pictures from the same values.
        const Game::BlackBarCaption &caption = *m_bar.GetQueue().front();
        const QVCommon::Rect &text = caption.GetTextRect();
        glClear(GL_COLOR_BUFFER_BIT);
        // The offset is treated as the strip's bottom edge: with a height of 100, an offset of 100
        // gives y = 0 and an offset of 40 gives y = -60.
        const int y = caption.GetOffset() - m_left->GetHeight();
        m_left->DrawXY(g, 0, y);
        // The tile fills what the two ends leave of the 1366 width. With ends 100 and 120 wide it
        // starts at 100, is 1146 wide and stops at 1246, where the right end begins.
        m_tile->DrawStretched(g, m_left->GetWidth(), y, 1366 - m_left->GetWidth() - m_right->GetWidth(),
                              m_tile->GetHeight());
        m_right->DrawXY(g, 1366 - m_right->GetWidth(), y);
        caption.GetPortrait()->DrawXY(g, caption.GetPortraitX(), 0);
        g->SetColor(QVCommon::Color(255, 246, 220, 255));
        g->SetColorTagsEnabled(true);
        // The top is fixed at 2, while x, width and height come from the caption's own rectangle.
        m_font->DrawTextInRect(g, QVCommon::Rect(text.x, 2, text.width, text.height), caption.GetText(), -1, 0,
                               QVCommon::CSpriteFont::AlignTop, 0.5f, false, true);
        g->SetColorTagsEnabled(false);
        glFinish();
    }

private:
    SampleGame &m_game;
    Game::BlackBarText m_bar;
    QVCommon::CSpriteImage *m_left;
    QVCommon::CSpriteImage *m_tile;
    QVCommon::CSpriteImage *m_right;
    QVCommon::CSpriteFont *m_font;
};

// cpu_ratio = the bar's update and draw / the same pictures and text drawn directly: 1.2 or less.
void BM_MessageBarRatio(benchmark::State &state)
{
    SampleGame game;
    // Checked before the caption is made, because its constructor already draws through the
    // graphics context.
    if (!game.ready())
        return state.SkipWithError("no OpenGL window");
    ShownCaption caption(game);
    if (!caption.ready())
        return state.SkipWithError("the caption or the sample's pictures are missing");
    bench::SideBySide compare;
    for (auto _ : state) {
        // Both sides run in each iteration, so slow changes in machine load touch them alike.
        compare.ours([&] { caption.DrawBar(); });
        compare.baseline([&] { caption.DrawPictures(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, "one caption with its portrait");
}
BENCHMARK(BM_MessageBarRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

constexpr int kFoundObjects = 20;
// Used both for the precomputed meshes and for ApplyToState; the two sides draw the same shapes
// only while they share this value.
constexpr float kTakeProgress = 0.7f;

// The tent's things to find, twenty takes among them, with their meshes.
class TwentyTakes {
public:
    explicit TwentyTakes(SampleGame &game) : m_game(game)
    {
        std::vector<CObjectState *> states;
        // A missing scene or object just adds nothing to the list; ready() reports the shortage
        // later.
        if (CScene *tent = game.container->GetDatabase()->GetScene(L"S_12_TENT"))
            for (const wchar_t *name : {L"coin_1", L"coin_2", L"coin_3", L"comb", L"cup"})
                if (CObject *object = tent->FindObject(name); object && object->GetCurrentState())
                    states.push_back(object->GetCurrentState());
        // The takes cycle through the states found: with all five present, i = 7 picks index 2,
        // coin_3, and each state is used four times. The empty test also keeps the modulo from
        // dividing by zero.
        for (int i = 0; i < kFoundObjects && !states.empty(); ++i) {
            CObjectState *found = states[static_cast<size_t>(i) % states.size()];
            found->LoadResources();
            // A state without a picture is skipped and not replaced, so the total falls below 20
            // and ready() returns false.
            if (!found->GetImage())
                continue;
            float x = 0.0f, y = 0.0f;
            found->GetScenePosition(x, y);
            // The triangles and alpha are computed once here, which keeps that work out of the
            // baseline's timed part.
            m_takes.push_back({found, Game::CEffectHOTake::LookAt(found->GetImage()->GetWidth(),
                                                                  found->GetImage()->GetHeight(), x, y,
                                                                  kTakeProgress)});
        }
    }
    bool ready() const { return m_takes.size() == kFoundObjects; }

    void DrawEffects()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Take &take : m_takes) {
            // One effect object serves all the takes, so it must be pointed at the next state
            // before each ApplyToState.
            m_effect.SetObjectState(take.state);
            m_effect.ApplyToState(m_game.graphics(), kTakeProgress);
        }
        glFinish();
    }
    void DrawMeshes()
    {
        QVCommon::Graphics *g = m_game.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Take &take : m_takes) {
            // The look's alpha goes in through the colour, which is why colorizing is switched on
            // around the triangles and off again after them.
            g->SetColor(QVCommon::Color(255, 255, 255, take.look.alpha));
            g->SetColorizeImages(true);
            for (const QVCommon::TexturedTriangle &triangle : take.look.triangles)
                take.state->GetImage()->DrawTriangleTex(g, triangle.vertices[0], triangle.vertices[1],
                                                        triangle.vertices[2], false);
            g->SetColorizeImages(false);
        }
        glFinish();
    }

private:
    struct Take {
        // Borrowed from the game's scene, so the SampleGame must outlive the takes.
        CObjectState *state;
        Game::CEffectHOTake::Look look;
    };
    SampleGame &m_game;
    Game::CEffectHOTake m_effect;
    std::vector<Take> m_takes;
};

// cpu_ratio = ApplyToState of 20 found objects / their precomputed triangles drawn directly: 1.3 or less.
void BM_TakeEffectRatio(benchmark::State &state)
{
    SampleGame game;
    if (!game.ready())
        return state.SkipWithError("no OpenGL window");
    TwentyTakes takes(game);
    if (!takes.ready())
        return state.SkipWithError("the tent's found objects or their pictures are missing");
    // One untimed pass of each side keeps first-draw costs out of the measured ratio.
    takes.DrawEffects();
    takes.DrawMeshes();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { takes.DrawEffects(); });
        compare.baseline([&] { takes.DrawMeshes(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "20 found objects at 0.7");
}
BENCHMARK(BM_TakeEffectRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
