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
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/dialogs/dialog_text.h"
#include "game/dialogs/CreditsDialog.h"
#include "game/dialogs/more_games/MoreGamesDialog.h"
#include "game/menus/MainMenu.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::MainMenu;

// A picture as the menu places it, taken once the menu has drawn.
struct PlacedPicture {
    // Null when the sprite's picture is not a CSpriteImage. The entry is still stored, and
    // MenuStage::ready() then turns the stage down.
    QVCommon::CSpriteImage *image;
    // Taken once from the sprite, except that PlainFrame rebuilds it on each frame for the three
    // swaying branches.
    QVCommon::QvTransform transform;
    // PlainFrame overwrites the alpha of the glow and the rays on each frame. The other pictures
    // keep the colour they had after the first draw.
    QVCommon::Color colour;
    bool additive;
};

// Builds one loop out of two fades, to high over upMs and then to low over downMs. PulseLoop(1.0f,
// 2000, 0.4f, 2500) therefore repeats every 4500 ms.
QVCommon::IFxSpriteActionBase *PulseLoop(float high, int upMs, float low, int downMs)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(999999);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(high, upMs));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(low, downMs));
    return loop;
}

// Holds a live menu beside a flat copy of what it drew. The constructor takes the copy, ready()
// must be true before either frame is drawn, and PlainFrame then moves its own phase, pulses and
// fog without touching the menu's.
class MenuStage {
public:
    // An early return leaves m_menu null, which ready() tests before it looks at anything else.
    MenuStage()
    {
        if (!m_stage.ready())
            return;
        m_menu = std::make_unique<MainMenu>();
        // The menu is updated and drawn once before its sprites are read, so that transforms and
        // accumulated colours are those of a drawn frame.
        m_menu->Update(20);
        m_menu->Draw(m_stage.graphics());
        // One entry is pushed per sprite, even for a null image, so that the MainMenu sprite
        // constants index m_pictures just as they index GetSprites().
        for (QVCommon::CFxSprite *sprite : m_menu->GetSprites()) {
            auto *image = dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage());
            m_pictures.push_back({image, sprite->GetTransform(), sprite->GetAccumulatedColor(), sprite->IsAdditive()});
        }
        // The order must match branches[] and sway[] in PlainFrame, which pair up with these
        // pivots by position.
        for (int branch : {MainMenu::kBranch1, MainMenu::kBranch2, MainMenu::kBranch3}) {
            QVCommon::CFxSprite *sprite = m_menu->GetSprites()[static_cast<size_t>(branch)];
            Pivot pivot;
            float centreX = 0.0f, centreY = 0.0f;
            sprite->GetCenter(&centreX, &centreY);
            sprite->GetPosition(&pivot.x, &pivot.y);
            // The way from the pivot to the middle of the picture. A sprite 100 wide with its
            // centre at x = 30 gives 50 - 30 = 20, so moving the picture by 20 puts the pivot on
            // the origin.
            pivot.offsetX = static_cast<float>(sprite->GetWidth()) / 2.0f - centreX;
            pivot.offsetY = static_cast<float>(sprite->GetHeight()) / 2.0f - centreY;
            m_branchPivots.push_back(pivot);
        }
        // Empty button slots are left out here, so PlainFrame and ButtonCount() deal with real
        // buttons only. Image and place are read once and do not follow later state changes.
        for (QVCommon::UIButton *button : m_menu->GetButtons())
            if (button)
                m_buttons.push_back({button->GetStateImage(), button->x, button->y});
        m_fogImage = m_menu->GetFog()->image;
        // A second grid over the menu's own fog picture. Sharing the menu's grid would let both
        // frames advance it, and it would move twice per round.
        m_fog = std::make_unique<QVGame::CGridAnimation>(m_fogImage, QVCommon::Rect(706, 0, 155, 123));
        m_fog->Load(L"effects//grid_m_fog.xml");
        m_fog->SetPosition(79.0f, 85.0f);
        // These two sprites only serve as timers for the fades: PlainFrame reads their alpha and
        // never draws them.
        m_glowPulse.RunAction(PulseLoop(1.0f, 2000, 0.4f, 2500));
        m_raysPulse.RunAction(PulseLoop(1.0f, 2500, 0.3f, 3500));
    }

    bool ready() const
    {
        // The order matters: m_fog is created after m_menu, so it may be dereferenced only once
        // m_menu is known to exist.
        if (!m_menu || !m_fog->loaded || m_buttons.empty())
            return false;
        for (const PlacedPicture &picture : m_pictures)
            if (!picture.image || !picture.image->IsReady())
                return false;
        return true;
    }

    size_t ButtonCount() const { return m_buttons.size(); }

    // glFinish waits until the drawing is done, so that work queued by this frame does not spill
    // into the measurement of the other one.
    void MenuFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_menu->Update(20);
        m_menu->Draw(m_stage.graphics());
        glFinish();
    }

    // Does by hand what the menu does in a 20 ms step: first moves phase, pulses and fog, then
    // draws sprites, fog, buttons and labels in the menu's order. A change to what the menu draws
    // needs the same change here, or the ratio compares different work.
    void PlainFrame()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        // fmod wraps the phase at a full turn, so it stays small and keeps its float precision
        // however long the run lasts.
        m_phase = std::fmod(m_phase + 20.0f / MainMenu::kPhaseMs, MainMenu::kFullTurn);
        m_glowPulse.Update(20);
        m_raysPulse.Update(20);
        m_fog->Update(20);
        // Alpha goes from 0..1 to 0..255 and is cut, not rounded: 0.4 gives 102, and the rays' low
        // of 0.3 gives 76.
        m_pictures[MainMenu::kGlow].colour.a = static_cast<int>(m_glowPulse.GetAlpha() * 255.0f);
        m_pictures[MainMenu::kRays].colour.a = static_cast<int>(m_raysPulse.GetAlpha() * 255.0f);
        // Angles in degrees, each swinging around a point slightly below zero: the first from -2.1
        // to 0.7, the second from -1.2 to 0.4, the third from -1.5 to 0.5 and 1.5 radians ahead of
        // the others.
        const float sway[] = {std::sin(m_phase) * 1.4f - 0.7f, std::sin(m_phase) * 0.8f - 0.4f,
                              std::sin(m_phase + 1.5f) - 0.5f};
        const int branches[] = {MainMenu::kBranch1, MainMenu::kBranch2, MainMenu::kBranch3};
        for (int i = 0; i < 3; ++i) {
            const Pivot &pivot = m_branchPivots[static_cast<size_t>(i)];
            QVCommon::QvTransform &transform = m_pictures[static_cast<size_t>(branches[i])].transform;
            // The transform still holds the last frame's turn, so it is cleared first. The pivot
            // is then moved to the origin, turned there and carried to its place; turning before
            // the first move would swing the branch around its picture's centre instead.
            transform.Reset();
            transform.Translate(pivot.offsetX, pivot.offsetY);
            transform.RotateDeg(sway[i]);
            transform.Translate(pivot.x, pivot.y);
        }
        for (size_t i = 0; i < m_pictures.size(); ++i) {
            // The fog goes in just before the second branch, so it covers the pictures drawn so
            // far and lies under that branch and those after it.
            if (static_cast<int>(i) == MainMenu::kBranch2) {
                g->SetColorizeImages(true);
                g->SetColor(QVCommon::Color(255, 255, 255, 255));
                g->DrawMesh(m_fogImage->GetImage(), m_fog->GetMesh(), m_fog->width, m_fog->height, false);
                g->SetColorizeImages(false);
            }
            DrawPicture(g, m_pictures[i]);
        }
        // The buttons fade with their menu: tinted white like the sprites.
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, 255));
        for (const PlacedButton &button : m_buttons)
            g->DrawImage(button.image->GetImage(), button.x, button.y, false, false);
        g->SetColorizeImages(false);
        // The loop above has already drawn this picture. It is drawn again so that it also lies
        // over the buttons.
        DrawPicture(g, m_pictures[MainMenu::kChainExtras]);
        // Labels are read from the live menu, so text, colour and place are the ones the menu
        // uses. A label without a font is skipped.
        for (QVCommon::UILabel *label : m_menu->GetLabels()) {
            if (!label->font)
                continue;
            g->SetColor(label->color);
            label->font->DrawTextInRect(g, QVCommon::Rect(label->x, label->y, label->width, label->height),
                                        label->GetText(), -1, label->justification, label->alignment, label->scale,
                                        false, true);
        }
        glFinish();
    }

private:
    // A branch's turn: from its picture's centre to its pivot, then to its place.
    struct Pivot {
        // Moves the picture so that its pivot lies on the origin, ready for the turn.
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        // Where the pivot ends up on the screen after the turn.
        float x = 0.0f;
        float y = 0.0f;
    };
    struct PlacedButton {
        QVCommon::CSpriteImage *image;
        int x;
        int y;
    };

    // Switches tint and draw mode on for one picture and back off afterwards, so that the fog,
    // buttons and texts drawn between pictures start from the plain state.
    static void DrawPicture(QVCommon::Graphics *g, PlacedPicture &picture)
    {
        // A picture with zero alpha would leave no mark, so it costs neither a draw nor a state
        // change.
        if (picture.colour.a == 0)
            return;
        g->SetColorizeImages(true);
        g->SetColor(picture.colour);
        g->SetDrawMode(picture.additive ? 1 : 0);
        picture.image->DrawTransform(g, &picture.transform, 0.0f, 0.0f);
        g->SetDrawMode(0);
        g->SetColorizeImages(false);
    }

    // Declared first, so it is destroyed last: the OpenGL resources outlive the menu and the fog
    // that use them.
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
    // Both frames run in each round, so a change in the machine's speed during the run affects
    // both sides of the ratio alike.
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

// The credits' cost per frame. BM_CreditsFrameRatio: one draw of the rolling
// credits (background, about 20 lines on the screen and the logo) against
// drawing the same pictures and the same texts with DrawTextInRect at the
// same places, in the same run (goal: cpu_ratio 1.2 or less). The clip, where
// a video layer is installed, is drawn by neither side here.
namespace {

// Sets how many texts are written to the table, and ready() expects the dialog to hold exactly as
// many lines.
constexpr int kCreditLines = 24;

// Shows credits made from a generated text table, with the clock stopped half way through the
// roll. Both frames therefore draw the same lines at the same height however often they run.
class CreditsStage {
public:
    CreditsStage()
    {
        if (!m_stage.ready())
            return;
        std::string table = "<Strings>";
        // The ids count from 1, so the first entry is STR_CREDITS_1 with the text "Credit line
        // number 1" and the last is STR_CREDITS_24.
        for (int n = 1; n <= kCreditLines; ++n)
            table += "<STR_CREDITS_" + std::to_string(n) + " Data=\"Credit line number " + std::to_string(n) + "\"/>";
        table += "</Strings>";
        // Beside the game's data: the text library reads relative paths only.
        m_tablePath = "bench_credits_" + std::to_string(getpid()) + ".xml";
        // The temporary stream closes at the end of this statement, so the whole table is on disk
        // before the library reads it. The process id in the name keeps two runs in one folder
        // apart.
        std::ofstream(m_tablePath) << table;
        m_texts = std::make_unique<QVCommon::CTextLibrary>(std::vector<std::wstring>{m_tablePath.wstring()}, L"en");
        // Set before the dialog is built, because the dialog is not handed the library and finds
        // its texts through this global.
        QVCommon::g_textLibrary = m_texts.get();
        m_credits = std::make_unique<Game::CreditsDialog>(L"Credits", nullptr);
        // The dialog takes its time from m_now, which stands still between frames. The lambda
        // holds this, so the stage must stay where it was built while the dialog lives.
        m_credits->SetClock([this] { return m_now; });
        m_credits->Draw(m_stage.graphics());
        const Game::CreditsRoll &roll = m_credits->GetRoll();
        // Half way: the lines fill the screen.
        m_now = roll.startTick + (roll.endTick - roll.startTick) / 2;
        // Draws again with the clock moved, so that the roll's current position, which PlainFrame
        // starts from, belongs to the half-way tick. A roll from 1000 to 21000 would stand at
        // 11000.
        m_credits->Draw(m_stage.graphics());
        m_back = QVCommon::GetControlImage(L"IMAGE_UI_CREDITS_BACK");
        m_logo = QVCommon::GetControlImage(L"IMAGE_UI_CREDITS_LOGO");
    }
    ~CreditsStage()
    {
        // The dialog goes first, while the library is still in place. The global is cleared next,
        // before the member it points to is destroyed.
        m_credits.reset();
        QVCommon::g_textLibrary = nullptr;
        std::error_code ignored;
        // The overload with an error code is used because an exception must not leave a
        // destructor.
        std::filesystem::remove(m_tablePath, ignored);
    }

    bool ready() const
    {
        // Each test guards the next: front() is reached only when the list is known to hold 24
        // lines.
        return m_credits && m_back && m_back->IsReady() && m_logo && m_logo->IsReady() &&
               m_credits->GetLines().size() == kCreditLines && m_credits->GetLines().front()->font;
    }

    void CreditsFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_credits->Draw(m_stage.graphics());
        glFinish();
    }

    void PlainFrame()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        g->DrawImage(m_back->GetImage(), 0, 0, false, false);
        const QVCommon::Rect &clip = m_credits->GetClip();
        g->SetClipRect(clip.x, clip.y, clip.width, clip.height, true);
        // Running top edge of the lines. With y = 300, a top margin of 10 and a total height of
        // 40, the text is drawn at 310 and the next line starts from 340.
        int y = m_credits->GetRoll().current.y;
        for (const auto &line : m_credits->GetLines()) {
            g->SetColorizeImages(true);
            g->SetColor(line->colour);
            line->font->DrawTextInRect(g, QVCommon::Rect(Game::CreditsDialog::kLinesX, y + line->topMargin, 450, 600),
                                       line->text, -1, line->justification, -1, line->scale, false, true);
            g->SetColorizeImages(false);
            y += line->TotalHeight();
        }
        // The logo gets a clip of the same size, 100 pixels higher: a top edge of 150 becomes 50.
        g->SetClipRect(clip.x, clip.y - 100, clip.width, clip.height, true);
        g->DrawImage(m_logo->GetImage(), Game::CreditsDialog::kLogoX, 0, false, false);
        glFinish();
    }

private:
    bench::SampleGLResources m_stage;
    std::filesystem::path m_tablePath;
    std::unique_ptr<QVCommon::CTextLibrary> m_texts;
    std::unique_ptr<Game::CreditsDialog> m_credits;
    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteImage *m_logo = nullptr;
    // The tick the dialog sees on its first draw. The constructor then moves it to the middle of
    // the roll, and it stays there.
    int m_now = 1000;
};

} // namespace

void BM_CreditsFrameRatio(benchmark::State &state)
{
    CreditsStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or credits pictures and font");
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.CreditsFrame(); });
        compare.baseline([&] { stage.PlainFrame(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, std::to_string(kCreditLines) + " lines, back and logo");
}
BENCHMARK(BM_CreditsFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

// The carousel's cost per frame. BM_CarouselFrameRatio: one draw of the
// carousel at rest (background, header, five bent cards, the front caption
// and the buttons) against drawing the same background, the five meshes
// precomputed with DrawMesh, the same texts and the same buttons, in the same
// run (goal: cpu_ratio 1.2 or less).
namespace {

// Lets a real carousel settle, then copies its five front cards. CarouselFrame draws the carousel
// itself, PlainFrame the copies, and neither calls Update, so the two pictures stay alike.
class CarouselStage {
public:
    CarouselStage()
    {
        if (!m_stage.ready())
            return;
        m_texts = std::make_unique<QVCommon::CTextLibrary>(
            std::vector<std::wstring>{L"properties/invariant/strings.xml"}, L"en");
        QVCommon::g_textLibrary = m_texts.get();
        m_carousel = std::make_unique<Game::MoreGamesDialog>(L"MoreGames", nullptr);
        // Called by hand, since no dialog manager is involved here to do it.
        m_carousel->OnAddedToManager();
        // Twenty steps of 20 ms, 400 ms in all, pass before the cards are copied.
        for (int t = 0; t < 400; t += 20)
            m_carousel->Update(20);
        m_carousel->Draw(m_stage.graphics());
        Game::MoreGamesDialogItem *front = m_carousel->GetFrontItem();
        // Leaves m_cards empty, so ready() fails on the count of five.
        if (!front)
            return;
        // From back to front: the two outer cards, the two neighbours, then the front card.
        // PlainFrame draws in this order, so the front card ends up on top.
        for (Game::MoreGamesDialogItem *card :
             {front->previous->previous, front->next->next, front->previous, front->next, front}) {
            // The mesh must be built before it is copied, as the copy is never refreshed.
            card->BuildMesh();
            m_cards.push_back({card->image, card->GetMesh(), card->placement.alpha});
        }
        m_back = QVCommon::GetControlImage(L"IMAGE_MOREGAMES_BACK");
        m_font = QVCommon::GetControlFont(L"FONT_DEFAULT");
        m_header = QVGame::GetLocalText(L"STR_MOREGAMES_HEADER");
    }
    ~CarouselStage()
    {
        // As with the credits, the dialog is destroyed while the text library it uses is still
        // set.
        m_carousel.reset();
        QVCommon::g_textLibrary = nullptr;
    }

    bool ready() const
    {
        if (!m_carousel || m_cards.size() != 5 || !m_back || !m_back->IsReady() || !m_font)
            return false;
        for (const Card &card : m_cards)
            if (!card.image || !card.image->IsReady())
                return false;
        // An empty caption would leave PlainFrame without the text it is meant to draw.
        return !m_carousel->GetFrontCaption().empty();
    }

    void CarouselFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        m_carousel->Draw(m_stage.graphics());
        glFinish();
    }

    void PlainFrame()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        g->DrawImage(m_back->GetImage(), 0, 0, false, false);
        g->SetColor(QVCommon::Color(193, 255, 246, 255));
        m_font->DrawTextInRect(g, QVCommon::Rect(0, 36, bench::kScreenWidth, 60), m_header, -1, 0, -1, 1.0f, false,
                               true);
        g->SetColorizeImages(true);
        for (const Card &card : m_cards) {
            // The card's fade becomes the alpha of a white tint, cut to a whole number: 0.5 gives
            // 127.
            g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(card.alpha * 255.0f)));
            // The mesh goes in as a bare pointer, so these two constants must describe the same
            // grid as the 12 vertices in Card.
            g->DrawMesh(card.image->GetImage(), card.mesh.data(), Game::MoreGamesDialogItem::kColumns,
                        Game::MoreGamesDialogItem::kRows, false);
        }
        g->SetColorizeImages(false);
        g->SetColor(QVCommon::Color(193, 255, 246, 255));
        m_font->DrawTextInRect(g, QVCommon::Rect(335, 665, 693, 90), m_carousel->GetFrontCaption(), -1, 0, 0, 1.0f,
                               false, true);
        // Buttons are read from the live carousel, and one without a picture for its present state
        // is skipped.
        for (QVCommon::UIButton *button : m_carousel->GetButtons())
            if (QVCommon::CSpriteImage *image = button->GetStateImage())
                g->DrawImage(image->GetImage(), button->x, button->y, false, false);
        glFinish();
    }

private:
    struct Card {
        QVCommon::CSpriteImage *image;
        // Held by value, so PlainFrame reuses finished vertices and pays nothing for bending the
        // cards.
        std::array<QVCommon::TexturedVertex, 12> mesh;
        float alpha;
    };

    bench::SampleGLResources m_stage;
    std::unique_ptr<QVCommon::CTextLibrary> m_texts;
    std::unique_ptr<Game::MoreGamesDialog> m_carousel;
    std::vector<Card> m_cards;
    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteFont *m_font = nullptr;
    std::wstring m_header;
};

} // namespace

void BM_CarouselFrameRatio(benchmark::State &state)
{
    // Loading and settling happen here, before the timed loop starts.
    CarouselStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or carousel pictures");
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.CarouselFrame(); });
        compare.baseline([&] { stage.PlainFrame(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.2, "five cards, header, caption, four buttons");
}
BENCHMARK(BM_CarouselFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);
