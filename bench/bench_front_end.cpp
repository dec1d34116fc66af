// The main menu's cost per frame. BM_MainMenuFrameRatio: one 20 ms update
// and one draw of the menu (14 sprites, the fog's grid, six buttons and
// three labels) against updating the same two fade loops and the same grid
// and drawing the same pictures, mesh and texts straight through the drawing
// context at the same places, in the same run (goal: cpu_ratio 1.2 or less).
// It runs in the game folder (the menu's pictures, fonts and fog grid).
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/effects/CGridAnimation.h"
#include "game/menus/MainMenu.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::MainMenu;

// A picture as the menu places it, taken once the menu has drawn.
struct PlacedPicture {
    QVCommon::CSpriteImage *image;
    QVCommon::QvTransform transform;
    QVCommon::Color colour;
    bool additive;
};

QVCommon::IFxSpriteActionBase *PulseLoop(float high, int upMs, float low, int downMs)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(999999);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(high, upMs));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(low, downMs));
    return loop;
}

class MenuStage {
public:
    MenuStage()
    {
        if (!m_stage.ready())
            return;
        m_menu = std::make_unique<MainMenu>();
        m_menu->Update(20);
        m_menu->Draw(m_stage.graphics());
        for (QVCommon::CFxSprite *sprite : m_menu->GetSprites()) {
            auto *image = dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage());
            m_pictures.push_back({image, sprite->GetTransform(), sprite->GetAccumulatedColor(), sprite->IsAdditive()});
        }
        for (int branch : {MainMenu::kBranch1, MainMenu::kBranch2, MainMenu::kBranch3}) {
            QVCommon::CFxSprite *sprite = m_menu->GetSprites()[static_cast<size_t>(branch)];
            Pivot pivot;
            float centreX = 0.0f, centreY = 0.0f;
            sprite->GetCenter(&centreX, &centreY);
            sprite->GetPosition(&pivot.x, &pivot.y);
            pivot.offsetX = static_cast<float>(sprite->GetWidth()) / 2.0f - centreX;
            pivot.offsetY = static_cast<float>(sprite->GetHeight()) / 2.0f - centreY;
            m_branchPivots.push_back(pivot);
        }
        for (QVCommon::UIButton *button : m_menu->GetButtons())
            if (button)
                m_buttons.push_back({button->GetStateImage(), button->x, button->y});
        m_fogImage = m_menu->GetFog()->image;
        m_fog = std::make_unique<QVGame::CGridAnimation>(m_fogImage, QVCommon::Rect(706, 0, 155, 123));
        m_fog->Load(L"effects//grid_m_fog.xml");
        m_fog->SetPosition(79.0f, 85.0f);
        m_glowPulse.RunAction(PulseLoop(1.0f, 2000, 0.4f, 2500));
        m_raysPulse.RunAction(PulseLoop(1.0f, 2500, 0.3f, 3500));
    }

    bool ready() const
    {
        if (!m_menu || !m_fog->loaded || m_buttons.empty())
            return false;
        for (const PlacedPicture &picture : m_pictures)
            if (!picture.image || !picture.image->IsReady())
                return false;
        return true;
    }

    size_t ButtonCount() const { return m_buttons.size(); }

    void MenuFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_menu->Update(20);
        m_menu->Draw(m_stage.graphics());
        glFinish();
    }

    void PlainFrame()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        m_phase = std::fmod(m_phase + 20.0f / MainMenu::kPhaseMs, MainMenu::kFullTurn);
        m_glowPulse.Update(20);
        m_raysPulse.Update(20);
        m_fog->Update(20);
        m_pictures[MainMenu::kGlow].colour.a = static_cast<int>(m_glowPulse.GetAlpha() * 255.0f);
        m_pictures[MainMenu::kRays].colour.a = static_cast<int>(m_raysPulse.GetAlpha() * 255.0f);
        const float sway[] = {std::sin(m_phase) * 1.4f - 0.7f, std::sin(m_phase) * 0.8f - 0.4f,
                              std::sin(m_phase + 1.5f) - 0.5f};
        const int branches[] = {MainMenu::kBranch1, MainMenu::kBranch2, MainMenu::kBranch3};
        for (int i = 0; i < 3; ++i) {
            const Pivot &pivot = m_branchPivots[static_cast<size_t>(i)];
            QVCommon::QvTransform &transform = m_pictures[static_cast<size_t>(branches[i])].transform;
            transform.Reset();
            transform.Translate(pivot.offsetX, pivot.offsetY);
            transform.RotateDeg(sway[i]);
            transform.Translate(pivot.x, pivot.y);
        }
        for (size_t i = 0; i < m_pictures.size(); ++i) {
            if (static_cast<int>(i) == MainMenu::kBranch2) {
                g->SetColorizeImages(true);
                g->SetColor(QVCommon::Color(255, 255, 255, 255));
                g->DrawMesh(m_fogImage->GetImage(), m_fog->GetMesh(), m_fog->width, m_fog->height, false);
                g->SetColorizeImages(false);
            }
            DrawPicture(g, m_pictures[i]);
        }
        for (const PlacedButton &button : m_buttons)
            g->DrawImage(button.image->GetImage(), button.x, button.y, false, false);
        DrawPicture(g, m_pictures[MainMenu::kChainExtras]);
        for (QVCommon::UILabel *label : m_menu->GetLabels())
            if (label->font)
                label->font->DrawText(g, label->GetText(), label->x, label->y, label->width, label->justification,
                                      label->alignment, label->scale, true);
        glFinish();
    }

private:
    // A branch's turn: from its picture's centre to its pivot, then to its place.
    struct Pivot {
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };
    struct PlacedButton {
        QVCommon::CSpriteImage *image;
        int x;
        int y;
    };

    static void DrawPicture(QVCommon::Graphics *g, PlacedPicture &picture)
    {
        if (picture.colour.a == 0)
            return;
        g->SetColorizeImages(true);
        g->SetColor(picture.colour);
        g->SetDrawMode(picture.additive ? 1 : 0);
        picture.image->DrawTransform(g, &picture.transform, 0.0f, 0.0f);
        g->SetDrawMode(0);
        g->SetColorizeImages(false);
    }

    bench::SampleGLResources m_stage;
    std::unique_ptr<MainMenu> m_menu;
    std::vector<PlacedPicture> m_pictures;
    std::vector<PlacedButton> m_buttons;
    std::vector<Pivot> m_branchPivots;
    QVCommon::CSpriteImage *m_fogImage = nullptr;
    std::unique_ptr<QVGame::CGridAnimation> m_fog;
    QVCommon::CFxSprite m_glowPulse{std::wstring(), true};
    QVCommon::CFxSprite m_raysPulse{std::wstring(), true};
    float m_phase = 0.0f;
};

void BM_MainMenuFrameRatio(benchmark::State &state)
{
    MenuStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or main menu pictures");
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.MenuFrame(); });
        compare.baseline([&] { stage.PlainFrame(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2,
                   "14 sprites, fog grid, " + std::to_string(stage.ButtonCount()) + " buttons, 3 labels");
}
BENCHMARK(BM_MainMenuFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
