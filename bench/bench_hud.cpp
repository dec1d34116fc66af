// The game's HUD, one 20 ms update with its drawing under and over the
// panel's contents (the pinned panel with both scroll sides, the hint's
// clipped recharge fill at half, a goal being typed), against drawing the
// same pictures, buttons and texts directly with the same clip (1.2x or less
// of the main thread's CPU time). It uses the sample game's pictures, so it
// runs in the game folder.
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/play/inventory/CInventory.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/Hud.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using Game::Hud;

namespace {

constexpr int kItems = 40;
const wchar_t *const kItemPicture = L"IMAGE_S01_BARN_LAMP";
const wchar_t *const kGoalText = L"Find the way through the rune gate.";

// A picture of the HUD where it stands, with its horizontal scale.
struct Placed {
    QVCommon::CSpriteImage *image;
    int x;
    int y;
    float scaleX;
};

QVCommon::CSpriteImage *ImageOf(const QVCommon::CFxSprite *sprite)
{
    return sprite ? dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage()) : nullptr;
}

// The HUD of the sample game over a panel scrolled into its middle, shown,
// pinned, the hint half recharged and a goal half typed.
class HudStage {
public:
    HudStage()
    {
        m_texts = std::make_unique<QVCommon::CTextLibrary>(
            std::vector<std::wstring>{L"properties/invariant/strings.xml"}, L"en");
        QVCommon::g_textLibrary = m_texts.get();
        QVGame::CGameContainer *container = m_stage.container();
        container->GetGameMode().SetParam(Hud::kCommonHintAvailable, 1);
        // Without the game information the strip is laid out as the sample's wide view.
        auto *inventory = dynamic_cast<QVGame::CInventory *>(container->GetInventory());
        inventory->cellsArea = {231, 680, 904, 100};
        inventory->cellSize = {90, 90};
        inventory->cellSpace = 10;
        inventory->clipMargins = {8, 8};
        for (int i = 0; i < kItems; ++i)
            inventory->AddItemByPath(L"item" + std::to_wstring(i), L"S.item", L"", kItemPicture);
        // The strip stands in its middle, so both scroll sides show.
        inventory->SetOffset(-(inventory->cellSize.x + inventory->cellSpace) * (kItems / 2));
        m_hud = std::make_unique<Hud>();
        m_hud->SetContainer(container);
        m_hud->appear = true;
        m_hud->OnButtonPressed(Hud::kPadlockOpen);
        for (int ms = 0; ms < 2000; ms += 20) {
            inventory->Update(20);
            m_hud->Update(20);
        }
        m_hud->StartGoalsAnnouncement(kGoalText);
        Settle();
        for (int index : {Hud::kPanel, Hud::kBackHint, Hud::kBackMenu, Hud::kPatchLeft, Hud::kArrowLeft,
                          Hud::kPatchRight, Hud::kArrowRight, Hud::kHintFrame, Hud::kGuideCap}) {
            const QVCommon::CFxSprite *sprite = m_hud->sprites[static_cast<size_t>(index)];
            float x = 0.0f, y = 0.0f, sx = 1.0f, sy = 1.0f;
            sprite->GetPosition(&x, &y);
            sprite->GetScale(&sx, &sy);
            if (index == Hud::kPanel) {
                x = static_cast<float>(m_hud->panelPos.x);
                y = static_cast<float>(m_hud->panelPos.y);
            }
            m_pictures.push_back({ImageOf(sprite), static_cast<int>(x), static_cast<int>(y), sx});
        }
        for (QVCommon::UIButton *button : m_hud->buttons)
            if (button && button->GetStateImage())
                m_pictures.push_back({button->GetStateImage(), button->x, button->y, 1.0f});
        m_fill = m_hud->sprites[Hud::kHintFill];
        m_font = QVCommon::GetControlFont(L"FONT_DEFAULT");
        m_label = m_hud->labels[Hud::kLabelInventory];
        m_tailLeft = QVCommon::GetControlImage(L"IMAGE_UI_TASK_TAIL_L");
        m_tailMiddle = QVCommon::GetControlImage(L"IMAGE_UI_TASK_TAIL_M");
        m_tailRight = QVCommon::GetControlImage(L"IMAGE_UI_TASK_TAIL_R");
    }
    ~HudStage()
    {
        m_hud.reset();
        QVCommon::g_textLibrary = nullptr;
    }

    // Why the stage cannot be timed; null when it can.
    const char *NotReady()
    {
        if (!m_stage.ready())
            return "no OpenGL window";
        if (!m_font || !m_label || !ImageOf(m_fill) || !m_tailLeft || !m_tailMiddle || !m_tailRight)
            return "a HUD picture or font is missing";
        DrawHud(); // pictures load on their first drawing
        for (const Placed &placed : m_pictures)
            if (!placed.image || !placed.image->IsReady())
                return "a HUD picture is not ready";
        bool left = false, right = false;
        m_stage.container()->GetPanelScrollState(left, right);
        if (!left || !right)
            return "the panel cannot scroll both ways";
        return m_hud->goalsAnimation->phase == Game::cGoalsAnimation::kTyping ? nullptr : "no goal is being typed";
    }

    void DrawHud()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        Settle();
        m_hud->Update(20);
        m_hud->Draw(m_stage.graphics());
        m_hud->DrawOverPanel(m_stage.graphics());
        glFinish();
    }

    void DrawDirectly()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        g->SetColorizeImages(true);
        g->SetColor({255, 255, 255, 255});
        for (const Placed &placed : m_pictures) {
            if (placed.scaleX == 1.0f) {
                placed.image->DrawXY(g, placed.x, placed.y);
                continue;
            }
            QVCommon::QvTransform transform;
            transform.Scale(placed.scaleX, 1.0f);
            placed.image->DrawTransform(g, &transform, static_cast<float>(placed.x), static_cast<float>(placed.y));
        }
        float fx = 0.0f, fy = 0.0f;
        m_fill->GetPosition(&fx, &fy);
        QVCommon::CSpriteImage *fill = ImageOf(m_fill);
        g->SetClipRect(static_cast<int>(fx), static_cast<int>(fy), fill->GetWidth() / 2, fill->GetHeight(), true);
        fill->DrawXY(g, static_cast<int>(fx), static_cast<int>(fy));
        g->ClearClipRect();
        const Game::cGoalsAnimation &goal = *m_hud->goalsAnimation;
        const int width = static_cast<int>(static_cast<float>(m_font->GetStringWidth(goal.shownText)) * 0.8f);
        const QVCommon::Rect &box = goal.textBox;
        m_tailLeft->DrawXY(g, box.x, box.y);
        m_tailMiddle->DrawStretched(g, box.x + m_tailLeft->GetWidth(), box.y, width, m_tailMiddle->GetHeight());
        m_tailRight->DrawXY(g, box.x + m_tailLeft->GetWidth() + width, box.y);
        g->SetColorizeImages(false);
        m_font->DrawText(g, goal.shownText, box.x + m_tailLeft->GetWidth(), box.y + m_font->GetLineHeight() / 2, width,
                         -1, QVCommon::CSpriteFont::AlignTop, 0.8f, true);
        m_label->Draw(g, m_hud->panelCentreX - m_label->GetWidth() / 2, m_hud->panelPos.y + 30, 1.0f, true);
        glFinish();
    }

private:
    // The goal stays half typed and the hint half recharged, frame after frame.
    void Settle()
    {
        Game::cGoalsAnimation &goal = *m_hud->goalsAnimation;
        if (goal.phase == Game::cGoalsAnimation::kRising)
            goal.Advance(Game::cGoalsAnimation::kTyping);
        goal.phaseTime = goal.typingTime / 2;
        m_hud->hintCharge = 0.5f;
    }

    bench::SampleGLStage m_stage;
    std::unique_ptr<QVCommon::CTextLibrary> m_texts;
    std::unique_ptr<Hud> m_hud;
    std::vector<Placed> m_pictures;
    QVCommon::CFxSprite *m_fill = nullptr;
    QVCommon::CSpriteFont *m_font = nullptr;
    QVCommon::UILabel *m_label = nullptr;
    QVCommon::CSpriteImage *m_tailLeft = nullptr;
    QVCommon::CSpriteImage *m_tailMiddle = nullptr;
    QVCommon::CSpriteImage *m_tailRight = nullptr;
};

// cpu_ratio = the HUD's update and drawing / the same pictures and texts drawn directly: 1.2 or less.
void BM_HudFrameRatio(benchmark::State &state)
{
    HudStage stage;
    if (const char *reason = stage.NotReady())
        return state.SkipWithError(reason);
    stage.DrawDirectly();
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawHud(); });
        compare.baseline([&] { stage.DrawDirectly(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, "pinned panel, both scroll sides, half fill, goal typing");
}
BENCHMARK(BM_HudFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
