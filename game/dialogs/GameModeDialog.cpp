/*
 * Lets the player choose a difficulty mode, or set its hints and reload times one by one, and
 * writes the choice into the game. The state is a set of flags, two times in milliseconds and the
 * selected mode, numbered from 1. After an edit the state is compared with the presets:
 * FindMatchingMode picks the first that fits, or Custom, and ApplyMode moves the arrow and loads
 * that preset's values. Nothing reaches the game until OK, where OnButtonPressed starts the
 * chapter if no game exists and then stores the settings in its container.
 */
#include "game/dialogs/GameModeDialog.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"
#include "framework/game/play/data_text_format.h"
#include "game/dialogs/dialog_controls.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

using QVGame::CGameMode;

// One row per check box. The control id is also the slot in m_buttons and m_labels, presetKey
// names the value in the presets, and parameter is the same setting in a game's CGameMode.
struct ModeCheckBox {
    int control;
    int x;
    int y;
    const wchar_t *presetKey;
    int parameter;
    const wchar_t *cacheName;
    const wchar_t *textKey;
};

// In the order the boxes are made.
const ModeCheckBox kModeCheckBoxes[] = {
    {GameModeDialog::kGlints, 280, 260, L"GlintsAvailable", CGameMode::kGlintsAvailable, L"txt_glints",
     L"STR_GAME_MODE_GLINTS"},
    {GameModeDialog::kSparkles, 280, 335, L"SparklesAvailable", CGameMode::kSparklesAvailable, L"txt_sparkles",
     L"STR_GAME_MODE_SPARKLES"},
    {GameModeDialog::kCommonHint, 280, 410, L"CommonHintAvailable", CGameMode::kCommonHintAvailable, L"txt_hint",
     L"STR_GAME_MODE_HINT"},
    {GameModeDialog::kMapHint, 625, 260, L"MapHintAvailable", CGameMode::kMapHintAvailable, L"txt_map_hint",
     L"STR_GAME_MODE_MAP_HINT"},
    {GameModeDialog::kMaskCursors, 625, 335, L"MaskCursorsAvailable", CGameMode::kCursorFormChange,
     L"txt_mask_cursors", L"STR_GAME_MODE_MASK_CURSORS"},
    {GameModeDialog::kTutorial, 625, 410, L"TutorialAvailable", CGameMode::kTutorialAvailable, L"txt_tutorial",
     L"STR_GAME_MODE_TUTORIAL"},
};
// The order in which a release looks for the box it toggles.
constexpr int kToggleOrder[] = {GameModeDialog::kGlints,  GameModeDialog::kSparkles,    GameModeDialog::kTutorial,
                                GameModeDialog::kMapHint, GameModeDialog::kMaskCursors, GameModeDialog::kCommonHint};

// The result of the search is dereferenced unchecked, so control must be an id that has a row in
// the table.
const ModeCheckBox &CheckBoxOf(int control)
{
    return *std::find_if(std::begin(kModeCheckBoxes), std::end(kModeCheckBoxes),
                         [control](const ModeCheckBox &box) { return box.control == control; });
}

// One row per slider. The height y is shared by the track, the value box and the caption, and
// label is the caption's slot in m_labels, after the four mode descriptions.
struct ModeSlider {
    int y;
    const wchar_t *presetKey;
    int parameter;
    int label;
    const wchar_t *cacheName;
    const wchar_t *textKey;
};

// The row number is the slider's id: the hint row must stay at kHintSlider and the skip row at
// kSkipSlider, as the times, sliders and value boxes are all picked by it.
const ModeSlider kModeSliders[] = {
    {468, L"HintReloadTime", CGameMode::kHintReloadTime, 4, L"txt_hint_time", L"STR_GAME_MODE_HINT_TIME"},
    {538, L"SkipReloadTime", CGameMode::kSkipReloadTime, 5, L"txt_skip_time", L"STR_GAME_MODE_SKIP_TIME"},
};

// The images and heights run in mode order, one less than the mode number. kPresets follows the
// same order but has three entries, as the fourth mode, Custom, has no values of its own.
const wchar_t *const kModeButtonImages[] = {L"IMAGE_UI_MODES_BTN_CASUAL", L"IMAGE_UI_MODES_BTN_EXPERIENCED",
                                            L"IMAGE_UI_MODES_BTN_MASTERFUL", L"IMAGE_UI_MODES_BTN_CUSTOM"};
const int kModeButtonY[] = {63, 191, 318, 448};
const wchar_t *const kPresets[] = {L"Easy", L"Normal", L"Hard"};
// The X and Y values here are offsets from the window's corner. kCaptionGap is added to a box's
// own x, so a box at 280 has its caption at 334.
constexpr int kModeButtonX = 31;
constexpr int kValueBoxX = 278;
constexpr int kModeSlidersX = 390;
constexpr int kOkCancelY = 635;
constexpr int kCaptionGap = 54;
constexpr int kSecondsWidth = 87;
constexpr float kSecondsScale = 0.7f;
const QVCommon::Color kModeText{210, 236, 249, 255};
const QVCommon::Color kOkCancelCaption{251, 240, 158, 255};
const QVCommon::Color kSecondsColour{186, 154, 95, 255};

// The mode of the game that runs, or null.
CGameMode *RunningMode()
{
    // The pointer leads into the container. The dialog uses it only while it is built and keeps no
    // copy; OK looks the container up again.
    QVGame::CController *controller = QVGame::GetController();
    QVGame::CGameContainer *container = controller ? controller->GetGameContainer() : nullptr;
    return container && container->GetChapter() != L"ChapterNone" ? &container->GetGameMode() : nullptr;
}

// A null result is allowed: it is kept as it is, and PresetValue answers 0 for everything.
std::unique_ptr<QVCommon::CDataContainer> LoadPresets()
{
    std::unique_ptr<QVCommon::CDataContainer> presets = QVCommon::CDataContainer::Load(CGameMode::GetModeFilePath());
    if (!presets)
        logMessage("[GameModeDialog] The difficulty presets could not be read; every preset reads as zeros.");
    return presets;
}

} // namespace

// Opened this way, the dialog takes the presets from the mode file and starts from the running
// game. The constructor below takes both from its caller, owns the presets and only reads from
// running.
GameModeDialog::GameModeDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : GameModeDialog(name, listener, LoadPresets(), RunningMode())
{
}

GameModeDialog::GameModeDialog(const std::wstring &name, QVGame::IGameDialogListener *listener,
                               std::unique_ptr<QVCommon::CDataContainer> presets, CGameMode *running)
    : GameModeDialogBase(name, listener), m_presets(std::move(presets))
{
    // Every slot starts null, and the steps below fill them by control id. ModeButtonAt checks for
    // null, but SetFlag and the check box search in MouseUp do not, so the boxes must exist before
    // either runs.
    m_buttons.resize(kControlCount, nullptr);
    m_labels.assign(kControlCount, nullptr);
    m_sprites.assign(4, nullptr);

    m_back = QVCommon::GetControlImage(L"IMAGE_UI_MODES_BACK");
    const int backWidth = m_back ? m_back->GetWidth() : 0;
    const int backHeight = m_back ? m_back->GetHeight() : 0;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // Centres the window in the visible part of the screen: a visible width of 1200 and an image
    // of 1000 leave 100 on the left. Without an application a default rectangle stands in.
    const QVCommon::Rect visible = application ? *application->GetVisibleRect() : QVCommon::Rect();
    m_x = visible.x + (visible.width - backWidth) / 2;
    m_y = visible.y + (visible.height - backHeight) / 2;

    // The rows fill m_sprites in order, so they must agree with kArrow and kHintBox. The second
    // value box has to follow the first, since it is found as kHintBox plus the slider's id.
    const struct {
        const wchar_t *image;
        int x;
        int y;
    } sprites[] = {{L"IMAGE_UI_MODES_WIN", 243, 70},
                   {L"IMAGE_UI_MODES_ARROW", kArrowX, kArrowY[0]},
                   {L"IMAGE_UI_MODES_BOX", kValueBoxX, kModeSliders[0].y},
                   {L"IMAGE_UI_MODES_BOX", kValueBoxX, kModeSliders[1].y}};
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        m_sprites[i] = new QVCommon::CFxSprite(sprites[i].image, false);
        m_sprites[i]->SetPosition(m_x + sprites[i].x, m_y + sprites[i].y);
    }
    for (int mode = 0; mode < 4; ++mode)
        m_buttons[static_cast<size_t>(mode)] =
            MakeButton(mode, this, {kModeButtonImages[mode]}, m_x + kModeButtonX, m_y + kModeButtonY[mode]);
    const ButtonLook okLook{L"IMAGE_UI_BTN_BIG", L"FONT_BTNS", kOkCancelCaption};
    // Each button is made at 0, 0 and moved afterwards, because centring needs its finished size.
    // With a window 1000 wide the centres fall at 250 for OK and 750 for Cancel.
    for (int id : {static_cast<int>(kOkButton), static_cast<int>(kCancelButton)}) {
        QVCommon::UIButton *button = MakeButton(id, this, okLook, 0, 0, id == kOkButton ? L"STR_OK" : L"STR_CANCEL");
        const int quarter = id == kOkButton ? backWidth / 4 : 3 * backWidth / 4;
        button->SetPosition(m_x + quarter - button->GetWidth() / 2, m_y + kOkCancelY - button->GetHeight() / 2);
        button->captionOffsetX = 45;
        button->captionOffsetY = 13;
        button->captionWidth = 203;
        button->captionHeight = 40;
        m_buttons[static_cast<size_t>(id)] = button;
    }

    // Reports each preset the file lacks. When there is no file at all LoadPresets has already
    // logged it, so the loop stays silent.
    for (const wchar_t *preset : kPresets)
        if (m_presets && !m_presets->GetContainer(preset))
            logMessage("[GameModeDialog] The difficulty presets lack \"%ls\"; it reads as zeros.", preset);

    // The order matters: MakeCheckBoxes sets the flags, and MakeSliders reads the one for the
    // common hint.
    MakeCheckBoxes(running);
    MakeLabels();
    MakeSliders();
    // Both times come from the running game or, without one, from the Easy preset, the same source
    // as the flags, so that the match below compares one consistent set.
    for (int i = 0; i < 2; ++i) {
        const ModeSlider &s = kModeSliders[i];
        (i == kHintSlider ? m_hintTime : m_skipTime) =
            running ? running->GetParam(s.parameter) : PresetValue(L"Easy", s.presetKey);
    }
    m_sliders[kHintSlider]->SetValue(m_hintTime / static_cast<double>(kSliderRangeMs));
    m_sliders[kSkipSlider]->SetValue(m_skipTime / static_cast<double>(kSliderRangeMs));
    m_secondsFont = QVCommon::GetControlFont(L"FONT_DEFAULT");
    // Must come after all controls are made, since ApplyMode moves the arrow and sets the boxes
    // and sliders.
    FindMatchingMode();
    // The first description starts fully visible. If another mode was selected above, Update fades
    // over to it once the dialog runs.
    m_fades = {1.0f, 0.0f, 0.0f, 0.0f};
}

GameModeDialog::~GameModeDialog()
{
    QVCommon::UnloadControlSprite(m_back);
}

void GameModeDialog::MakeCheckBoxes(CGameMode *running)
{
    for (const ModeCheckBox &box : kModeCheckBoxes) {
        QVCommon::UIButton *button =
            MakeButton(box.control, this, {L"IMAGE_UI_MODES_CHECKBOX"}, m_x + box.x, m_y + box.y);
        m_buttons[static_cast<size_t>(box.control)] = button;
        // A running game sets flag and button together, which is why the button is stored in its
        // slot first.
        if (running) {
            SetFlag(box.control, running->GetParam(box.parameter) == 1);
        } else {
            // Only the flag is set here. Values taken from Easy always match Easy, so the
            // constructor's FindMatchingMode selects it, and ApplyMode then sets the button states
            // if that preset exists.
            m_flags[static_cast<size_t>(box.control - kGlints)] = PresetValue(L"Easy", box.presetKey) == 1;
        }
    }
}

void GameModeDialog::MakeLabels()
{
    const LabelLook description{L"FONT_TEXT", kModeText, 1.0f, 0, 0};
    // The four descriptions share one place, as Draw shows them by their fades. Text keys count
    // from 1 and slots from 0: STR_GAME_MODE_1_DESC goes to slot 0.
    for (int n = 1; n <= 4; ++n) {
        const std::wstring number = std::to_wstring(n);
        m_labels[static_cast<size_t>(n - 1)] = MakeLabel(L"mode_desc_" + number, description, 657, 160,
                                                         L"STR_GAME_MODE_" + number + L"_DESC", m_x + 270, m_y + 88);
    }
    const LabelLook caption{L"FONT_TEXT", kModeText, 0.9f};
    for (const ModeCheckBox &box : kModeCheckBoxes)
        m_labels[static_cast<size_t>(box.control)] =
            MakeLabel(box.cacheName, caption, 250, 42, box.textKey, m_x + box.x + kCaptionGap, m_y + box.y);
    const LabelLook timeCaption{L"FONT_TEXT", kModeText, 0.9f, -1, 0};
    for (const ModeSlider &s : kModeSliders)
        m_labels[static_cast<size_t>(s.label)] =
            MakeLabel(s.cacheName, timeCaption, 250, 42, s.textKey, m_x + 650, m_y + s.y - 2);
}

void GameModeDialog::MakeSliders()
{
    // The index is passed as the slider's id and comes back in OnSliderChanged.
    for (size_t i = 0; i < m_sliders.size(); ++i) {
        m_sliders[i] = std::make_unique<QVCommon::UISlider>(static_cast<int>(i), this);
        m_sliders[i]->SetImages(L"IMAGE_UI_MODES_TRACK", L"IMAGE_UI_MODES_THUMB", L"IMAGE_UI_MODES_TRACK_BACK",
                                L"IMAGE_UI_MODES_TRACK_TOP");
        m_sliders[i]->x = m_x + kModeSlidersX;
        m_sliders[i]->y = m_y + kModeSliders[i].y;
        if (!GetFlag(kCommonHint))
            m_sliders[i]->SetState(QVCommon::UISlider::kDisabled);
    }
}

// Missing presets, a missing preset and a missing key all give 0. For a check box that means off,
// since only a value of exactly 1 counts as on.
int GameModeDialog::PresetValue(const std::wstring &preset, const wchar_t *key) const
{
    const QVCommon::CDataContainer *node = m_presets ? m_presets->GetContainer(preset) : nullptr;
    return node ? node->GetInt(key, 0) : 0;
}

// Keeps the flag and the button's look in step. MouseUp reads the held state to decide the next
// toggle, so a flag changed without its button would make a click do the wrong thing. Flags are
// stored from kGlints on, so control must be a check box.
void GameModeDialog::SetFlag(int control, bool on)
{
    m_flags[static_cast<size_t>(control - kGlints)] = on;
    m_buttons[static_cast<size_t>(control)]->SetState(on ? QVCommon::UIButton::kHeld : QVCommon::UIButton::kNormal);
}

// The hidden state does more than hide the track: Draw reads it to leave out the value box, the
// seconds and the caption as well.
void GameModeDialog::ShowSliders(bool shown)
{
    for (auto &slider : m_sliders)
        slider->SetState(shown ? QVCommon::UISlider::kNormal : QVCommon::UISlider::kHidden);
}

// All six flags must agree with the preset, and for Easy and Normal both times must be equal to
// the millisecond.
bool GameModeDialog::MatchesMode(const std::wstring &preset) const
{
    for (const ModeCheckBox &box : kModeCheckBoxes)
        if (GetFlag(box.control) != (PresetValue(preset, box.presetKey) == 1))
            return false;
    // Hard is matched by its flags alone. When it is selected with other times, ApplyMode replaces
    // them with those of the preset.
    const bool anyTimes = preset == L"Hard";
    return (anyTimes || PresetValue(preset, kModeSliders[0].presetKey) == m_hintTime) &&
           (anyTimes || PresetValue(preset, kModeSliders[1].presetKey) == m_skipTime);
}

void GameModeDialog::FindMatchingMode()
{
    // Index 3 is Custom, the answer when no preset fits. The first match wins, so two presets with
    // equal values resolve to the earlier one.
    int index = 3;
    for (int i = 0; i < 3; ++i) {
        if (MatchesMode(kPresets[i])) {
            index = i;
            break;
        }
    }
    ApplyMode(index);
}

// Takes an index from 0 to 3, while the selected mode counts from 1: index 1 selects mode 2.
void GameModeDialog::ApplyMode(int index)
{
    SelectMode(index + 1);
    QVCommon::CFxSprite *arrow = m_sprites[kArrow];
    // The arrow travels for kFadeMs, the time in which Update fades the descriptions, so both end
    // together.
    arrow->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(m_x + kArrowX),
                                                        static_cast<float>(m_y + kArrowY[index]), kFadeMs, false));
    arrow->actionPaused = false;
    const std::wstring preset = QVGame::GetGameModeName(GetSelectedMode());
    // Custom, or a preset that could not be read, selects the mode but leaves the flags and times
    // as they stand.
    if (preset == L"Custom" || !m_presets || !m_presets->GetContainer(preset))
        return;
    for (const ModeCheckBox &box : kModeCheckBoxes)
        SetFlag(box.control, PresetValue(preset, box.presetKey) == 1);
    ShowSliders(GetFlag(kCommonHint));
    for (int i = 0; i < 2; ++i) {
        int &time = i == kHintSlider ? m_hintTime : m_skipTime;
        time = PresetValue(preset, kModeSliders[i].presetKey);
        // Slider positions run from 0 to 1, so a preset time beyond the slider's range puts the
        // thumb at its end.
        m_sliders[static_cast<size_t>(i)]->SetValue(std::clamp(time / static_cast<double>(kSliderRangeMs), 0.0, 1.0));
    }
}

int GameModeDialog::ModeButtonAt(int px, int py) const
{
    for (int mode = 0; mode < 4; ++mode) {
        QVCommon::UIButton *button = m_buttons[static_cast<size_t>(mode)];
        if (button && button->HitTest(px, py))
            return mode;
    }
    return -1;
}

void GameModeDialog::OnSliderChanged(int id, double)
{
    if (id != kHintSlider && id != kSkipSlider)
        return;
    // Rounded to the millisecond first: a value made from whole seconds
    // (13000 / 90000) must give those seconds back, not one less.
    const double ms = std::floor(m_sliders[static_cast<size_t>(id)]->value * kSliderRangeMs + 0.5);
    // Times are cut down to whole seconds and never fall below one: 13400 ms becomes 13000, and
    // 600 ms becomes 1000. The mode is not matched again here; that happens at the next release or
    // on OK.
    const int seconds = static_cast<int>(ms) / 1000;
    (id == kHintSlider ? m_hintTime : m_skipTime) = seconds == 0 ? 1000 : seconds * 1000;
}

void GameModeDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    // The share of a full fade that ms covers: a quarter of kFadeMs moves each fade by 0.25. The
    // selected description rises while the others sink, and the clamp stops them at 0 and 1.
    const float step = static_cast<float>(ms) / kFadeMs;
    for (int i = 0; i < 4; ++i) {
        float &fade = m_fades[static_cast<size_t>(i)];
        fade = std::clamp(fade + (i == GetSelectedMode() - 1 ? step : -step), 0.0f, 1.0f);
    }
}

void GameModeDialog::MouseMove(int px, int py)
{
    GameModeDialogBase::MouseMove(px, py);
    // The base class does not know the sliders, so each mouse event is handed to them here.
    for (auto &slider : m_sliders)
        slider->MouseMove(px, py);
}

void GameModeDialog::MouseDown(int px, int py, int button, int clicks)
{
    GameModeDialogBase::MouseDown(px, py, button, clicks);
    for (auto &slider : m_sliders)
        slider->MouseDown(px, py, button, clicks);
}

void GameModeDialog::MouseDrag(int px, int py)
{
    for (auto &slider : m_sliders)
        slider->MouseDrag(px, py);
}

void GameModeDialog::MouseUp(int px, int py, int button, int clicks)
{
    GameModeDialogBase::MouseUp(px, py, button, clicks);
    const int hit = ModeButtonAt(px, py);
    // Matching first takes in slider changes made since the last release. A mode button hit by
    // this release is applied afterwards, so the player's direct choice wins over the match.
    FindMatchingMode();
    if (hit != -1) {
        ApplyMode(hit);
        return;
    }
    // The boxes are hit-tested directly, without waiting for OnButtonPressed, which ignores their
    // ids. The first hit in kToggleOrder is the only one toggled.
    const int *toggled = std::find_if(std::begin(kToggleOrder), std::end(kToggleOrder), [&](int control) {
        return m_buttons[static_cast<size_t>(control)]->HitTest(px, py);
    });
    if (toggled == std::end(kToggleOrder)) {
        for (auto &slider : m_sliders)
            slider->MouseUp(px, py, button, clicks);
        return;
    }
    QVCommon::UIButton *box = m_buttons[static_cast<size_t>(*toggled)];
    // The new value is the opposite of what the button shows: a held box is switched off, any
    // other state on.
    SetFlag(*toggled, box->state != QVCommon::UIButton::kHeld);
    PlaySoundAt(L"global_button_click", box->x + box->GetWidth() / 2);
    if (*toggled == kCommonHint)
        ShowSliders(GetFlag(kCommonHint));
    // The toggle may complete a preset or break one, so the mode is chosen again; breaking it ends
    // in Custom unless another preset fits.
    FindMatchingMode();
}

void GameModeDialog::OnButtonPressed(int id)
{
    // Cancel reports -1 with an empty text and leaves the game's settings untouched.
    if (id == kCancelButton) {
        ReportResult(-1, std::wstring());
        Close(false);
        return;
    }
    if (id != kOkButton)
        return;
    // Matches once more, so that a slider moved since the last match counts in the mode that is
    // stored.
    FindMatchingMode();
    QVGame::CController *controller = QVGame::GetController();
    // Without a game the result text is the chapter to start. This must come before the container
    // is fetched below, so that the settings go to the game just started.
    if (controller && !controller->GetGame())
        controller->StartChapter(m_resultText, false, GetSelectedMode());
    if (QVGame::CGameContainer *container = controller ? controller->GetGameContainer() : nullptr) {
        // A reference, not a copy: each SetParam changes the container's own mode at once.
        CGameMode &mode = container->GetGameMode();
        mode.SetParam(CGameMode::kModeId, GetSelectedMode());
        mode.SetParam(CGameMode::kHintReloadTime, m_hintTime);
        mode.SetParam(CGameMode::kSkipReloadTime, m_skipTime);
        for (int control : {static_cast<int>(kGlints), static_cast<int>(kSparkles), static_cast<int>(kMapHint),
                            static_cast<int>(kTutorial), static_cast<int>(kMaskCursors)})
            mode.SetParam(CheckBoxOf(control).parameter, GetFlag(control) ? 1 : 0);
        // The cursor holds its own form-change setting, so the flag is passed to it as well as to
        // the mode.
        if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
            cursor->SetModifiers(GetFlag(kMaskCursors) ? QVGame::CursorImplBase::kFormChangeOn
                                                       : QVGame::CursorImplBase::kFormChangeOff);
        mode.SetParam(CGameMode::kCommonHintAvailable, GetFlag(kCommonHint) ? 1 : 0);
        // Called last, when all the parameters are in place.
        container->SetGameMode(mode.GetParam(CGameMode::kModeId));
    }
    ReportResult(GetSelectedMode(), m_resultText);
    Close(false);
}

std::wstring GameModeDialog::SecondsText(int ms)
{
    // Whole seconds by integer division: 13000 gives 13.
    return QVGame::FormatDataText(QVGame::GetLocalText(L"STR_GAME_MODE_HINT_SECONDS"), {ms / 1000});
}

void GameModeDialog::DrawSeconds(QVCommon::Graphics *g, int slider, int time)
{
    // Needs m_secondsFont to be set, which Draw checks before the call.
    const std::wstring text = SecondsText(time);
    const int textWidth = m_secondsFont->GetStringWidth(text);
    if (!m_secondsFont->IsLoaded())
        return;
    // The scale is at most 0.7 and shrinks for long texts to fit the box: a width of 100 would
    // allow 0.87 and stays at 0.7, while 174 gives 0.5.
    float scale = kSecondsScale;
    if (textWidth > 0)
        scale = std::min(scale, static_cast<float>(kSecondsWidth) / static_cast<float>(textWidth));
    QVCommon::CFxSprite *box = m_sprites[static_cast<size_t>(kHintBox + slider)];
    float boxX = 0.0f, boxY = 0.0f;
    box->GetPosition(&boxX, &boxY);
    // The scaled line height is rounded to the nearest pixel, plus one to spare: a line of 30 at
    // 0.5 gives 16. The rectangle's top lies one pixel above the middle of the box.
    const int height = static_cast<int>(std::floor(static_cast<float>(m_secondsFont->GetLineHeight()) * scale + 0.5f)) + 1;
    const QVCommon::Rect rect(QVCommon::TruncateToInt(boxX), QVCommon::TruncateToInt(boxY) + box->GetHeight() / 2 - 1,
                              kSecondsWidth, height);
    m_secondsFont->DrawTextInRect(g, rect, text, -1, 0, 0, scale, true, true);
}

void GameModeDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    const int alpha = GetAlpha();
    DrawImageWithAlpha(g, m_back, m_x, m_y, alpha);
    // Each value box follows its slider's state, and this has to be set before DrawSprites. The
    // seconds come after the sprites, so they lie on top of the boxes.
    for (int slider = 0; slider < 2; ++slider)
        m_sprites[static_cast<size_t>(kHintBox + slider)]->SetAlpha(
            m_sliders[static_cast<size_t>(slider)]->state == QVCommon::UISlider::kHidden ? 0.0f : 1.0f);
    DrawSprites(g);
    g->SetColor(QVCommon::Color(kSecondsColour.r, kSecondsColour.g, kSecondsColour.b, alpha));
    if (m_secondsFont) {
        if (m_sliders[kHintSlider]->state != QVCommon::UISlider::kHidden)
            DrawSeconds(g, kHintSlider, m_hintTime);
        if (m_sliders[kSkipSlider]->state != QVCommon::UISlider::kHidden)
            DrawSeconds(g, kSkipSlider, m_skipTime);
    }
    DrawButtons(g);
    const float visibility = GetVisibility();
    for (auto &slider : m_sliders)
        slider->Draw(g, visibility);
    // During a change of mode two descriptions can be drawn at once, each at the dialog's
    // visibility times its own fade.
    for (int i = 0; i < 4; ++i) {
        QVCommon::UILabel *description = m_labels[static_cast<size_t>(i)];
        const float fade = m_fades[static_cast<size_t>(i)];
        if (fade > 0.0f && description->visible)
            description->Draw(g, description->x, description->y, visibility * fade, true);
    }
    // Slots from 4 up to kGlints hold the slider captions, so i - 4 is the slider's id; those of
    // hidden sliders are skipped. The rest belong to the check boxes. There is no null check, so
    // MakeLabels must fill every slot.
    for (int i = 4; i < kControlCount; ++i) {
        QVCommon::UILabel *label = m_labels[static_cast<size_t>(i)];
        const bool sliderCaption = i < kGlints;
        if (sliderCaption && m_sliders[static_cast<size_t>(i - 4)]->state == QVCommon::UISlider::kHidden)
            continue;
        if (label->visible)
            label->Draw(g, label->x, label->y, visibility, true);
    }
}

} // namespace Game
