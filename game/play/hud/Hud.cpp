/*
 * Builds the HUD's buttons, sprites and labels, places them for the current view and turns clicks
 * into calls on the game container. The constructor's order matters: the panel is chosen first
 * because its scale and inner width shape the sprites made after it, and the goals animation comes
 * last because it starts from the placed goals button. Buttons and sprites sit in lists indexed by
 * the header's enums; Button and Sprite give null for an empty slot or an index out of range.
 * Without a container, clicks on hint, skip, guide and map do nothing.
 */
#include "game/play/hud/Hud.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "game/extras/OwlDialog.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/HudGoals.h"
#include "game/play/hud/hud_places.h"

namespace Game {

namespace {

using QVCommon::UIButton;

constexpr int kPixelHitTest = 1;
constexpr int kBoundsHitTest = 0;
// The long panel is a little narrower than the seen part of the scene and
// stands a little right of its middle.
constexpr float kLongPanelShrink = 0.03f;
constexpr int kLongPanelShift = 5;
constexpr int kAreaInset = 20;
const QVCommon::Color kLabelColour{242, 207, 122, 255};
constexpr int kLabelWidth = 130;
constexpr int kLabelHeight = 25;

// Without a controller the answer is no, so the constructor then makes no guide button.
bool IsCollectorsEdition()
{
    const QVGame::CController *controller = QVGame::GetController();
    return controller && controller->IsCollectorsEdition();
}

// The cast gives null when there is no application or it is of another type, and both count as not
// being in survey mode.
bool IsSurveyMode()
{
    auto *application = dynamic_cast<QVGame::CGameAppBase *>(QVCommon::GetAppBase());
    return application && application->IsSurveyMode();
}

QVCommon::CFxSprite *PivotedSprite(const wchar_t *image, int pivotX, int pivotY)
{
    auto *sprite = new QVCommon::CFxSprite(image, false);
    sprite->SetCenter(pivotX, pivotY);
    return sprite;
}

} // namespace

Hud::Hud()
{
    const HudView view = CurrentHudView();
    leftMargin = view.left;
    topMargin = view.top;
    rightMargin = view.right;
    bottomMargin = view.bottom;

    // Every slot starts as null, so a button that is not made leaves a gap and the ids after it
    // still match their places.
    buttons.assign(kButtonCount, nullptr);
    buttons[kMenu] = MakeButton(kMenu, L"IMAGE_UI_BTN_MENU", L"global_menu_toggle", L"global_menu_click",
                                kBoundsHitTest, UIButton::kNormal);
    buttons[kHint] = MakeButton(kHint, L"IMAGE_UI_BTN_HINT", L"global_menu_toggle", L"global_menu_click",
                                kBoundsHitTest, UIButton::kNormal);
    // Skip shares the hint button's place in Layout, so it starts hidden and the two do not
    // overlap.
    buttons[kSkip] = MakeButton(kSkip, L"IMAGE_UI_BTN_SKIP", L"global_menu_toggle", L"global_menu_click",
                                kBoundsHitTest, UIButton::kHidden);
    const bool survey = IsSurveyMode();
    // In the standard edition slot 3 stays null and Layout passes over it. In survey mode the
    // button exists but starts hidden.
    if (IsCollectorsEdition())
        buttons[kGuide] = MakeButton(kGuide, L"IMAGE_UI_BTN_GUIDE", L"global_button_toggle", L"global_button_click",
                                     kPixelHitTest, survey ? UIButton::kHidden : UIButton::kNormal);
    buttons[kOwl] = MakeButton(kOwl, L"IMAGE_UI_OWL", L"global_diary_toggle", L"", kPixelHitTest, UIButton::kNormal);
    buttons[kGoals] = MakeButton(kGoals, L"IMAGE_UI_TASK", L"global_button_toggle", L"global_button_click",
                                 kPixelHitTest, UIButton::kNormal);
    buttons[kMap] = MakeButton(kMap, L"IMAGE_UI_MAP", L"global_map_roll_toggle", L"global_map_roll_click",
                               kPixelHitTest, UIButton::kHidden);
    // The padlocks are a pair of which one is shown at a time: open for a panel that is free to
    // slide, closed for a pinned one. OnButtonPressed swaps them.
    buttons[kPadlockOpen] = MakeButton(kPadlockOpen, L"IMAGE_UI_LOCK_OPENED", L"", L"global_padlock_lock",
                                       kBoundsHitTest, UIButton::kNormal);
    buttons[kPadlockClosed] = MakeButton(kPadlockClosed, L"IMAGE_UI_LOCK_CLOSED", L"", L"global_padlock_unlock",
                                         kBoundsHitTest, UIButton::kHidden);

    // The list must have its full size before ChoosePanel, which writes straight into the panel's
    // slot.
    sprites.assign(kSpriteCount, nullptr);
    ChoosePanel();
    MakeSprites();
    MakeLabels();
    goals = new CHudGoals;
    Layout();
    goalsAnimation = new cGoalsAnimation(this, buttons[kGoals]->x, buttons[kGoals]->y);
}

// Deletes the three objects this class owns. The owl dialog is still null if the owl was never
// clicked, which delete accepts.
Hud::~Hud()
{
    delete goals;
    delete goalsAnimation;
    delete owlDialog;
}

// The id given here is the one OnButtonPressed switches on. Mind the sounds: this method takes
// hover before click, while SetSounds is given click before hover.
UIButton *Hud::MakeButton(int id, const std::wstring &images, const std::wstring &hover, const std::wstring &click,
                          int hitTestMode, int state)
{
    auto *button = new UIButton(id, this);
    button->SetImages(images);
    button->SetSounds(click, hover);
    button->SetHitTestMode(hitTestMode);
    button->SetState(state);
    return button;
}

UIButton *Hud::Button(int id) const
{
    return id >= 0 && id < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(id)] : nullptr;
}

QVCommon::CFxSprite *Hud::Sprite(int index) const
{
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : nullptr;
}

// Picks the long or short panel picture, its horizontal scale and, for a long panel chosen by
// StartPanelScale, its place and areas. MakeSprites reads the scale and inner width set here.
void Hud::ChoosePanel()
{
    const HudView view = CurrentHudView();
    const QVGame::CController *controller = QVGame::GetController();
    const QVGame::CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    int startScale = 0;
    // A missing key and a value of 0 or less end alike: the choice falls to the wide flag, the
    // scale stays 1 and the panel keeps the x it already had.
    if (description && description->HasInfo(L"Tasklist", L"StartPanelScale")) {
        startScale = description->GetInfoInt(L"Tasklist", L"StartPanelScale");
        if (startScale <= 0)
            logMessage("[Hud] StartPanelScale %d is no width; the panel follows the screen's shape", startScale);
    }
    float scale = 1.0f;
    bool longPanel = wide;
    if (startScale > 0) {
        // The seen width must exceed the limit, so an equal width gives the short panel at scale
        // 1. For a long panel with 1280 seen of a 1366 wide screen the scale is 0.937 - 0.03,
        // about 0.907. The test on the screen width keeps the division from a zero.
        longPanel = view.visible.width > startScale;
        if (longPanel && view.screenWidth > 0)
            scale = static_cast<float>(view.visible.width) / static_cast<float>(view.screenWidth) - kLongPanelShrink;
    }
    auto *panel = new QVCommon::CFxSprite(longPanel ? L"IMAGE_UI_PANEL" : L"IMAGE_UI_PANEL_SHORT", false);
    panel->SetScale(scale, 1.0f);
    sprites[kPanel] = panel;
    const int width = panel->GetWidth();
    if (startScale > 0 && longPanel) {
        // Centres the scaled panel in the seen part, then shifts it. With a picture 900 wide at
        // scale 0.907, half is 408, so x is the left margin + 640 - 408 + 5, or 237 past the
        // margin; the areas become 880 * 0.907, cut to 798.
        const int x = leftMargin + view.visible.width / 2 -
                      static_cast<int>(static_cast<float>(width) * scale * 0.5f) + kLongPanelShift;
        // The hidden and shown places share one x, so they cannot differ sideways, and the areas
        // that show and hide the panel start at the same x.
        panelHidden.x = panelVisible.x = showArea.x = hideArea.x = x;
        showArea.width = hideArea.width = static_cast<int>(static_cast<float>(width - kAreaInset) * scale);
        innerPanelWidth = kLongPanelInnerWidth;
        widePanel = true;
    }
    // Worked out for both panels, from the x set above or the one already there. In the example it
    // is 237 + 408, or 645 past the left margin.
    panelCentreX = panelVisible.x + static_cast<int>(static_cast<float>(width) * scale * 0.5f);
}

// Reads the horizontal scale back from the panel sprite, so it is kept in one place. Without a
// panel it is 1.
float Hud::PanelScale() const
{
    float scaleX = 1.0f, scaleY = 1.0f;
    if (const QVCommon::CFxSprite *panel = Sprite(kPanel))
        panel->GetScale(&scaleX, &scaleY);
    return scaleX;
}

void Hud::MakeSprites()
{
    const float scale = PanelScale();
    sprites[kBackHint] = new QVCommon::CFxSprite(L"IMAGE_UI_BACK_HINT", false);
    sprites[kBackMenu] = new QVCommon::CFxSprite(L"IMAGE_UI_BACK_MENU", false);
    sprites[kHintFill] = new QVCommon::CFxSprite(L"IMAGE_UI_BTN_HINT_N", false);
    sprites[kSkipFill] = new QVCommon::CFxSprite(L"IMAGE_UI_BTN_SKIP_N", false);
    sprites[kHintFrame] = new QVCommon::CFxSprite(L"IMAGE_UI_PATCH_HINT", false);
    sprites[kGuideCap] = new QVCommon::CFxSprite(L"IMAGE_UI_GUIDE_CAP", false);
    for (const auto &[index, image] : {std::pair{kPatchLeft, L"IMAGE_UI_PATCH_HUD_LEFT"},
                                       std::pair{kPatchRight, L"IMAGE_UI_PATCH_HUD_RIGHT"}}) {
        auto *patch = new QVCommon::CFxSprite(image, false);
        // The patches start fully transparent and take the panel's scale so that they fit its
        // width.
        patch->SetAlpha(0.0f);
        patch->SetScale(scale, 1.0f);
        sprites[index] = patch;
    }
    // The arrows' pivots lie outside their pictures and scale with the panel. The right one also
    // depends on the inner width: -555 - 34 gives -589 for the short panel at scale 1, and -845 *
    // 0.907 gives -766 for the long one.
    sprites[kArrowLeft] = PivotedSprite(L"IMAGE_UI_ARROW_LEFT_N", static_cast<int>(scale * -61.0f), -90);
    sprites[kArrowRight] = PivotedSprite(
        L"IMAGE_UI_ARROW_RIGHT_N", static_cast<int>(static_cast<float>(-innerPanelWidth - 34) * scale), -90);
    sprites[kCoverNone] = new QVCommon::CFxSprite(L"IMAGE_UI_HINT_NONE", false);
    // These pivots are read back in Layout to place the pieces, so changing one here needs no
    // change there.
    sprites[kCoverLock] = PivotedSprite(L"IMAGE_UI_HINT_LOCK", 15, 2);
    sprites[kCoverChain] = PivotedSprite(L"IMAGE_UI_HINT_CHAIN", 77, 41);
    sprites[kCoverPatchLock] = PivotedSprite(L"IMAGE_UI_HINT_PATCH_LOCK", 12, 2);
    sprites[kCoverPatchChain] = PivotedSprite(L"IMAGE_UI_HINT_PATCH_CHAIN", 0, 29);
}

// The order of the pairs must follow the Label enum, since the labels are pushed one after another
// and found by index.
void Hud::MakeLabels()
{
    for (const auto &[cache, text] : {std::pair{L"hud_inventory", L"STR_HUD_INVENTORY"},
                                      std::pair{L"hud_clues", L"STR_HUD_CLUES"}}) {
        auto *label = new QVCommon::UILabel(cache, L"FONT_DEFAULT", kLabelWidth, kLabelHeight, false);
        label->SetText(QVGame::GetLocalText(text));
        label->SetColor(kLabelColour);
        label->SetHorizontalAlign(0);
        label->SetVerticalAlign(1);
        labels.push_back(label);
    }
}

// Works out each place from the view's current shape. Buttons and sprites that were not made are
// passed over, so it works for both editions.
void Hud::Layout()
{
    const HudView view = CurrentHudView();
    const auto place = [&view](UIButton *button, const HudPlace &where) {
        if (button) {
            const QVCommon::Point at = where.At(view);
            button->SetPosition(at.x, at.y);
        }
    };
    const auto put = [&view](QVCommon::CFxSprite *sprite, const HudPlace &where) {
        if (sprite)
            sprite->SetPositionPt(where.At(view));
    };
    place(Button(kMenu), kMenuPlace);
    place(Button(kHint), kHintPlace);
    place(Button(kSkip), kHintPlace);
    place(Button(kGuide), kGuidePlace);
    place(Button(kMap), kMapPlace);
    place(Button(kGoals), kGoalsPlace);
    place(Button(kOwl), kOwlPlace);
    put(Sprite(kBackHint), kBackHintPlace);
    put(Sprite(kBackMenu), kBackMenuPlace);
    for (int index : {kHintFill, kSkipFill, kHintFrame, kCoverNone})
        put(Sprite(index), kHintPlace);
    put(Sprite(kGuideCap), kGuidePlace);
    // A cover piece's pivot lands on its place plus the pivot.
    for (const auto &[index, where] : {std::pair{kCoverChain, kCoverChainPlace}, std::pair{kCoverLock, kCoverLockPlace},
                                       std::pair{kCoverPatchLock, kCoverPatchLockPlace},
                                       std::pair{kCoverPatchChain, kCoverPatchChainPlace}}) {
        QVCommon::CFxSprite *piece = Sprite(index);
        if (!piece)
            continue;
        float px = 0.0f, py = 0.0f;
        piece->GetCenter(&px, &py);
        const int x = static_cast<int>(px), y = static_cast<int>(py);
        // Both ends of the range are moved by the same pivot before blending. The chain, with its
        // pivot at 77, runs from 77 + x0 to 77 + x1 as the view's tx changes.
        piece->SetPosition(Lerp(x + where.x0, x + where.x1, view.tx), Lerp(y + where.y0, y + where.y1, view.ty));
    }
}

// The goals need the container too, as they send their announcements through it. It may be null,
// which also keeps them from announcing.
void Hud::SetContainer(QVGame::CGameContainer *newContainer)
{
    CHudBase::SetContainer(newContainer);
    if (newContainer && newContainer->GetChapter() == L"ChapterCE" && IsCollectorsEdition() && Button(kOwl))
        Button(kOwl)->SetState(UIButton::kHidden);
    goals->SetContainer(newContainer);
}

// Without a container hints count as on; otherwise only a parameter of exactly 1 turns them on.
bool Hud::HintsOn()
{
    return !container || container->GetGameModeParam(kCommonHintAvailable) == 1;
}

void Hud::OnButtonPressed(int id)
{
    QVGame::CController *controller = QVGame::GetController();
    switch (id) {
    case kMenu:
        if (controller)
            controller->ShowGameMenu();
        break;
    case kHint:
        // The charge is the share still to reload, so 0.005 lets the click through and 0.01 does
        // not.
        if (container && hintCharge < kReadyBelow && HintsOn())
            container->UseHint();
        break;
    case kSkip:
        if (container && skipCharge < kReadyBelow && HintsOn())
            container->SkipMinigame();
        break;
    case kGuide:
        if (container)
            container->ShowGuide();
        break;
    case kMap: {
        if (!container)
            break;
        container->ShowMap();
        // The map may refuse to open (a busy close-up); the button then stays as it was.
        QVCommon::Stage *stage = QVGame::GetStage();
        if (stage && stage->HasActor(L"Map"))
            OnMapOpened();
        break;
    }
    case kPadlockOpen:
        // Closing the padlock pins the panel after asking for it to be shown for a second; opening
        // it below only removes the pin.
        Button(kPadlockOpen)->SetState(UIButton::kHidden);
        Button(kPadlockClosed)->SetState(UIButton::kNormal);
        ShowPanelFor(kPadlockShowMs);
        SetPinned(true);
        break;
    case kPadlockClosed:
        Button(kPadlockClosed)->SetState(UIButton::kHidden);
        Button(kPadlockOpen)->SetState(UIButton::kNormal);
        SetPinned(false);
        break;
    case kGoals:
        goals->ShowDialog();
        break;
    case kOwl:
        // Made on the first click and reused afterwards, so HasOpenDialog must ask whether it is
        // hidden, not just whether it exists.
        if (!owlDialog) {
            owlDialog = new OwlDialog(container);
            owlDialog->container = container;
            owlDialog->hud = this;
        }
        owlDialog->Show();
        break;
    default:
        break;
    }
}

// While the panel is locked, requests are dropped unless it is already hiding; without that
// exception a hide under way could not reach its end.
void Hud::SetPanelState(int request)
{
    if (!panelLocked || panelState == kHiding)
        CHudBase::SetPanelState(request);
}

void Hud::OnMapOpened()
{
    if (UIButton *map = Button(kMap))
        map->SetState(UIButton::kHeld);
}

void Hud::OnMapClosed()
{
    if (UIButton *map = Button(kMap))
        map->SetState(UIButton::kNormal);
}

void Hud::OnBookOpened()
{
    diaryOpen = true;
    diaryCountGrew = false;
}

// Setting the count back to 0 means the next count above 0 is taken as growth again.
void Hud::OnBookClosed()
{
    diaryOpen = false;
    diaryCountGrew = false;
    diaryCount = 0;
}

// Ignored while the book is open. From 0, a count of 3 sets the flag, another 3 changes nothing
// and 5 sets it again. A lower count is stored without clearing the flag; only opening or closing
// the book clears it.
void Hud::SetDiaryRecordCount(int count)
{
    if (diaryOpen || count == 0)
        return;
    if (count > diaryCount)
        diaryCountGrew = true;
    diaryCount = count;
}

bool Hud::HasOpenDialog()
{
    return owlDialog && !owlDialog->IsHidden();
}

// The order of the two buttons does not matter, and the distance is 0 if either is missing.
int Hud::GoalsToOwlDistance() const
{
    const UIButton *goalsButton = Button(kGoals);
    const UIButton *owl = Button(kOwl);
    return goalsButton && owl ? std::abs(owl->x - goalsButton->x) : 0;
}

void Hud::ShowGoalsButton()
{
    if (UIButton *button = Button(kGoals))
        button->SetState(UIButton::kNormal);
}

} // namespace Game
