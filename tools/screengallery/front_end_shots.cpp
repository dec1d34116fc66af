#include "tools/screengallery/shots.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/ui/WidgetWrapper.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/dialogs/VideoPlayerDialogBase.h"
#include "game/factory/logo_sequence.h"

#include <memory>

namespace gallery {

namespace {

// The opening text fades in over a second.
constexpr int kTextShownMs = 1500;
// The text's two seconds and its fades, then the clip's fade-in and a moment of the clip.
constexpr int kIntroPlayingMs = 6000;
// The player's fade-in and a moment of the clip.
constexpr int kClipPlayingMs = 1500;

// A splash sequence without the splash files, as the first start shows it.
int ShowLogo(GalleryApp &app, int ms)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!stage)
        return -1;
    app.SkipLogo();
    stage->PushActor(L"Logo", Game::MakeLogoSequence(false, true), nullptr, true, 0);
    return ms;
}

int ShowMessageBox(GalleryApp &app, int buttons)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return -1;
    controller->ShowMessageBox(L"STR_QUIT_CONFIRMATION_HEADER", L"STR_QUIT_CONFIRMATION", buttons, L"", nullptr);
    return kDialogShownMs;
}

// The game's question before it ends, over the main menu.
int ShowQuitConfirmation(GalleryApp &app)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return -1;
    controller->ShowQuitConfirmation();
    return kDialogShownMs;
}

// The opening clip played in the dialog that plays clips over the dimmed
// main menu, a moment into it.
int ShowVideoPlayer(GalleryApp &app)
{
    QVGame::CController *controller = OverMainMenu(app);
    auto *player = controller ? dynamic_cast<QVGame::VideoPlayerDialogBase *>(
                                    controller->GetStaffCreator()->CreateDialog(L"VideoPlayer", controller))
                              : nullptr;
    if (!player)
        return -1;
    // The stage owns this one: no screen of the game keeps it.
    player->deleteOnRemove = true;
    player->QueueVideo(L"VIDEO_0_INTRO", 0, nullptr, nullptr);
    QVGame::GetStage()->PushActor(L"VideoPlayer", player, nullptr, false, 0);
    return kClipPlayingMs;
}

// The six kinds of the game cursor side by side on a dark board over the
// main menu, each named below it, at the angle the game gives it (the
// walk-away arrow pointing up), and each pointer marked by a red cross open
// in its middle: the kinds that act at their tips have them there, the
// arrow is drawn beside it.
class CursorKindsBoard : public QVCommon::WidgetWrapper {
public:
    static constexpr int kSpacing = 140;
    static constexpr int kY = 400;
    // The cross's arms start this far from the pointer.
    static constexpr int kMarkGap = 4;
    static constexpr int kMarkArm = 8;
    static inline const QVCommon::Color kBoard{24, 28, 44, 255};
    static inline const QVCommon::Color kMark{220, 40, 40, 255};

    CursorKindsBoard()
    {
        deleteOnRemove = true;
        for (const wchar_t *name : {L"Pointer", L"Hand", L"Zoom", L"Gears", L"Ask", L"GoAway"}) {
            auto label = std::make_unique<QVCommon::UILabel>(L"gallery_cursor_kind", L"FONT_BTNS", kSpacing, 40, false);
            label->SetText(name);
            label->SetHorizontalAlign(0);
            m_labels.push_back(std::move(label));
        }
    }

    void Draw(QVCommon::Graphics *g) override
    {
        QVGame::CursorImplBase *cursor = QVGame::GetGameCursor();
        if (!cursor)
            return;
        g->SetColor(kBoard);
        g->FillRect(0, 0, 1366, 800);
        const bool custom = cursor->GetCustomCursors();
        cursor->SetCustomCursors(true);
        for (int kind = 0; kind < static_cast<int>(m_labels.size()); ++kind) {
            const int x = 683 + (2 * kind - 5) * kSpacing / 2;
            cursor->SetAngle(0);
            cursor->SetCursorKind(kind);
            cursor->mouseX = x;
            cursor->mouseY = kY;
            cursor->Draw(g, 1.0f);
            g->SetColor(kMark);
            for (const int side : {-1, 1}) {
                g->FillRect(x + side * kMarkGap + (side < 0 ? -kMarkArm : 0), kY, kMarkArm, 1);
                g->FillRect(x, kY + side * kMarkGap + (side < 0 ? -kMarkArm : 0), 1, kMarkArm);
            }
            m_labels[static_cast<size_t>(kind)]->Draw(g, x - kSpacing / 2, kY + 60, 1.0f, true);
        }
        cursor->SetCustomCursors(custom);
    }

private:
    std::vector<std::unique_ptr<QVCommon::UILabel>> m_labels;
};

int ShowCursorKinds(GalleryApp &app)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!stage || !OverMainMenu(app))
        return -1;
    stage->PushActor(L"CursorKinds", new CursorKindsBoard, nullptr, false, 0);
    return GalleryApp::kTickMs;
}

} // namespace

QVGame::CController *WithPlayer(GalleryApp &app)
{
    QVGame::CController *controller = QVGame::GetController();
    if (!controller)
        return nullptr;
    controller->EnsureProfile();
    controller->SetProfileExtraValue(L"SEX", 1);
    app.SkipLogo();
    return controller;
}

QVGame::CController *OverMainMenu(GalleryApp &app)
{
    QVGame::CController *controller = WithPlayer(app);
    if (controller)
        app.Step(kDialogShownMs);
    return controller;
}

std::vector<Shot> FrontEndShots()
{
    return {
        {"splash_text", L"Logo", [](GalleryApp &app) { return ShowLogo(app, kTextShownMs); }},
        {"intro_first_start", L"Logo", [](GalleryApp &app) { return ShowLogo(app, kIntroPlayingMs); }},
        {"message_box_ok", L"MessageBox", [](GalleryApp &app) { return ShowMessageBox(app, QVGame::CGameStaffCreatorBase::kButtonsOk); }},
        {"message_box_yes_no", L"MessageBox", [](GalleryApp &app) { return ShowMessageBox(app, QVGame::CGameStaffCreatorBase::kButtonsYesNo); }},
        {"quit_confirmation", L"QuitConfirmation", ShowQuitConfirmation},
        {"video_player", L"VideoPlayer", ShowVideoPlayer},
        {"cursor_kinds", L"CursorKinds", ShowCursorKinds},
    };
}

} // namespace gallery
