/*
 * Takes a puzzle minigame from its first showing to the report of its result. Show creates what
 * the game needs once and starts the opening fade; from then on Update counts the fade timer down,
 * moves the open state on when it reaches 0, derives the opacity and runs the game's own step
 * last. Close starts the closing fade, and at its end ReportClosed tells the game first, then the
 * manager or the play screen. The play screen is reached through the manager, so without either
 * one the calls that need it yield 0, false, an empty string or do nothing.
 */
#include "framework/game/minigame/MinigameBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CSpriteLayout.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/common/xml/XMLElement.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/dialogs/MinigameHelpDialog.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"

#include <algorithm>

namespace QVGame {

namespace {

// ShowHelp pushes the dialog under this name and OnHide looks for it on top of the stage, so both
// must use the same one.
const wchar_t *const kHelpStage = L"MinigameHelp";

int SkipReloadTime(const MinigameManagerBase *manager)
{
    CGameContainer *container = manager ? manager->Container : nullptr;
    return container ? container->GetGameMode().GetParam(CGameMode::kSkipReloadTime) : 0;
}

// The caller owns the frame; EnsureCreated puts it into WindowFrame. A game's staff creator can
// supply its own kind of frame, and the plain one serves when there is no controller or creator.
CZoomBorderBase *MakeWindowFrame(int width, int height)
{
    CController *controller = GetController();
    CGameStaffCreatorBase *creator = controller ? controller->GetStaffCreator() : nullptr;
    return creator ? creator->CreateZoomBorder(width, height) : new CZoomBorderBase(width, height);
}

// The opacity of a fade at a point of its timer: opening grows, closing falls.
float FadeProgress(int state, int time, int timeFull)
{
    // The timer runs down, so the quotient is the share still left: at 190 of 250 it is 0.76,
    // which gives 0.24 while opening and 0.76 while closing. A zero length counts as finished, 1
    // for opening and 0 for closing, and avoids a division by zero.
    const float spent = timeFull > 0 ? static_cast<float>(time) / static_cast<float>(timeFull) : 0.0f;
    return state == MinigameBase::kOpening ? 1.0f - spent : spent;
}

} // namespace

MinigameBase::MinigameBase(MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : Manager(manager), Id(id), DataFile(dataFile)
{
    SkipTimer = SkipTimerFull = SkipReloadTime(manager);
    // Named with its class because a virtual call from a constructor does not reach a derived
    // game's override; a game that wants other buttons has to build them itself after this
    // constructor.
    MinigameBase::CreateSideButtons();
    GlintSystem = std::make_unique<CMinigameGlintSystem>();
    SideButtonShownTime = 3000;
}

// The sprites and buttons are held by plain pointers and must be deleted by hand; the frame,
// glints and layout go with their smart pointers. The render target belongs to the sprite manager,
// so it is looked up by id and unloaded, not deleted.
MinigameBase::~MinigameBase()
{
    for (QVCommon::CFxSprite *sprite : Sprites)
        delete sprite;
    for (QVCommon::UIButton *button : GameButtons)
        delete button;
    DeleteSideButtons();
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        if (QVCommon::ISprite *target = sprites->FindSprite(Id))
            target->Unload();
}

CGameContainer *MinigameBase::GetContainer() const
{
    return Manager ? Manager->Container : nullptr;
}

void MinigameBase::ToGame(int &x, int &y) const
{
    if (LocalCoordinates) {
        x -= WindowX;
        y -= WindowY;
    }
}

void MinigameBase::UnloadImages()
{
    // Marking comes before the purge, which looks for idle sprites. Null entries and sprites whose
    // image is not a CSpriteImage are passed over.
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (auto *picture = sprite ? dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage()) : nullptr)
            picture->MarkIdle();
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->PurgeIdleSprites();
}

bool MinigameBase::IsOutside(int x, int y) const
{
    // The bottom band is tested before the window, so it counts as outside for a windowed game
    // too.
    if (y > CurrentMinigameScreen().VisibleBottom() - BottomBand)
        return true;
    if (!Windowed)
        return false;
    // With LocalCoordinates the point is already relative to the window, whose corner is then 0,0.
    // Both edges belong to the window: from left 100 with width 200, x = 100 and x = 300 are
    // inside and 301 is outside. The sums are made in long long so that large sizes cannot
    // overflow int.
    const int left = LocalCoordinates ? 0 : WindowX;
    const int top = LocalCoordinates ? 0 : WindowY;
    return x < left || y < top || static_cast<long long>(x) > static_cast<long long>(left) + WindowWidth ||
           static_cast<long long>(y) > static_cast<long long>(top) + WindowHeight;
}

bool MinigameBase::IsOutsideOnScreen(int x, int y) const
{
    ToGame(x, y);
    return IsOutside(x, y);
}

// Only records the skip: it neither solves nor closes the game. Skipped makes ReportClosed take
// its separate path, and setting CompletedPosted keeps PostCompletion from sending the completion
// event for a game the player did not finish.
void MinigameBase::Skip()
{
    Skipped = true;
    SkipTimer = SkipTimerFull;
    CompletedPosted = true;
}

void MinigameBase::OnHide()
{
    QVCommon::Stage *stage = GetStage();
    if (stage && stage->GetTopName() == kHelpStage)
        CController::CloseDialog(kHelpStage);
    Shown = false;
}

void MinigameBase::StartSkipTimer()
{
    SkipTimer = SkipTimerFull = SkipReloadTime(Manager);
}

// The default hint calls form a chain: this one asks GetHintTarget, which asks GetHintRect, which
// has no target. A game overrides the simplest one that can describe its hint, and the list stays
// untouched when the answer is false.
bool MinigameBase::GetHintTargets(std::vector<HintTargetRect> &targets)
{
    HintTargetRect target;
    if (!GetHintTarget(&target.x, &target.y, &target.width, &target.height, &target.itemName))
        return false;
    targets.push_back(target);
    return true;
}

bool MinigameBase::GetHintRect(int *, int *, int *, int *)
{
    return false;
}

bool MinigameBase::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *)
{
    return GetHintRect(x, y, width, height);
}

void MinigameBase::DrawGame(QVCommon::Graphics *, int) {}

bool MinigameBase::CapturesMouse(int, int) const
{
    return true;
}

void MinigameBase::Update(int ms)
{
    // The skip countdown stands still while the game waits for an item, and it stops at 0.
    if (!IsWaitingForItem())
        SkipTimer = std::max(0, SkipTimer - ms);
    if (Time > 0)
        Time = std::max(0, Time - kFadeStepPerUpdate);
    // The state moves on before the opacity is worked out below, so the update that ends the
    // opening already gives 255 and the one that ends the closing gives 0.
    if (Time == 0 && State == kOpening)
        SetOpenState(kOpen, 0);
    else if (Time == 0 && State == kClosing)
        SetOpenState(kClosed, 0);
    UpdateSideButtons(ms);
    if (State == kOpening || State == kClosing) {
        Progress = FadeProgress(State, Time, TimeFull);
        // Cut to a whole number from 0 to 255: a progress of 0.24 gives 61.
        Alpha = static_cast<int>(Progress * 255.0f);
    } else {
        Progress = State == kOpen ? 1.0f : 0.0f;
        Alpha = State == kOpen ? 255 : 0;
    }
    if (WindowFrame) {
        WindowFrame->Update(ms);
        // The frame only remembers that its close button was pressed; the fade starts here and its
        // timer first falls in the next update.
        if (WindowFrame->WasClosePressed())
            Close();
    }
    GlintSystem->Update(ms);
    if (SpriteLayout)
        SpriteLayout->Update(ms);
    // IsFinished may stay true for many updates; CompletedPosted lets the event out once.
    if (ReportCompletion && !CompletedPosted && IsFinished())
        PostCompletion();
    UpdateGame(ms);
}

void MinigameBase::Show(bool reset, const std::wstring &data, const std::wstring &scene)
{
    Data = data;
    if (Scene.empty() || Scene == scene || reset)
        Scene = scene;
    SkipTimer = SkipTimerFull;
    // Creation comes before Reset and OnShow so that both find the data file's settings loaded.
    EnsureCreated();
    if (reset)
        Reset();
    OnShow();
    // This request is honoured from the closed state only; a minigame shown again while it is open
    // keeps its fade as it is.
    SetOpenState(kOpening, OpenTime);
}

// Hiding and fading are separate: OnHide runs at once if the game is shown, while the result is
// reported later, when the closing timer has run out.
void MinigameBase::Close()
{
    if (IsShown())
        OnHide();
    if (State == kOpening || State == kOpen)
        SetOpenState(kClosing, CloseTime);
}

// The only transitions are those listed here; a request that fits none of them changes nothing.
// The value -1 means that no closing starts, since 0 is a valid length that ends at the next
// update.
void MinigameBase::SetOpenState(int state, int ms)
{
    int closing = -1;
    if (State == kClosed && state == kOpening) {
        State = kOpening;
        Time = TimeFull = ms;
    } else if (State == kOpening && state == kOpen) {
        State = kOpen;
        Time = TimeFull = 0;
    } else if (State == kOpening && state == kClosing) {
        closing = std::max(0, ms - (TimeFull - Time));
    } else if (State == kOpen && state == kClosing) {
        closing = ms;
    } else if (State == kClosing && state == kClosed) {
        // The report goes out while State is still kClosing, so a Show made from one of its
        // callbacks cannot start the opening fade.
        ReportClosed();
        State = kClosed;
        Time = TimeFull = 0;
    }
    if (closing >= 0) {
        Time = TimeFull = closing;
        State = kClosing;
        // A skip is not told apart here: the game hears solved or not solved, whatever Skipped
        // says.
        OnClosing(IsSolved() ? kSolved : kNotSolved);
    }
}

void MinigameBase::ReportClosed()
{
    // Being unsolved decides first, so a skipped game that does not end solved is reported as not
    // solved.
    if (!IsSolved()) {
        ReportResult(kNotSolved);
        return;
    }
    if (!Skipped) {
        ReportResult(kSolved);
        return;
    }
    // A skipped game that ends solved completes without the manager's report.
    OnClosed(kSolved);
    if (Manager && Manager->ActiveMinigame)
        Manager->ActiveMinigame->Disposed = true;
    // The 2 is the number the manager uses for kCompleted, so progress treats this like a normal
    // completion.
    if (CGameContainer *container = GetContainer())
        container->PostProgressEvent(CGameContainer::kSourceMinigame, nullptr, Id, 2);
}

void MinigameBase::ReportResult(int result)
{
    // The game hears of the result first, before the manager marks the active minigame disposed.
    OnClosed(result);
    if (Manager)
        Manager->OnMinigameClosed(this, result);
}

void MinigameBase::EnsureCreated()
{
    if (Created)
        return;
    // Set before the work, so that a call back into this method from LoadSettings or OnCreated
    // returns at once instead of creating everything twice.
    Created = true;
    const MinigameScreen screen = CurrentMinigameScreen();
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    // The frame and its target take the window's size at this point. A game must set that size
    // before its first showing; LoadSettings runs later and would not change the frame made here.
    if (!WindowFrame && WindowWidth > 0 && WindowHeight > 0) {
        WindowFrame.reset(MakeWindowFrame(WindowWidth, WindowHeight));
        WindowFrame->SetTransform(static_cast<float>(WindowX), static_cast<float>(WindowY), 1.0f, 1.0f);
        if (UseRenderTarget && sprites)
            RenderTarget = LocalCoordinates
                               ? sprites->GetRenderTargetSprite(Id, WindowWidth, WindowHeight, false)
                               : sprites->GetRenderTargetSprite(Id, screen.width, screen.height, true);
    } else if (UseRenderTarget && sprites) {
        RenderTarget = sprites->GetRenderTargetSprite(Id, screen.width, screen.height, false);
    }
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(CursorImplBase::kPointer);
    if (!DataFile.empty() && QVCommon::FileExists(DataFile)) {
        QVCommon::XMLReader help;
        if (help.OpenFile(DataFile))
            ReadHelpText(&help);
        // The help reader has already moved through the file, so the settings get a fresh reader
        // that starts at the top.
        QVCommon::XMLReader settings;
        if (settings.OpenFile(DataFile))
            LoadSettings(&settings);
        SpriteLayout = std::make_unique<QVCommon::CSpriteLayout>();
        SpriteLayout->Load(DataFile);
    }
    OnCreated();
}

bool MinigameBase::PlaySoundAt(const std::wstring &sound, int x)
{
    // Sounds are placed by screen position, hence the window offset. The result says whether a
    // sound controller exists, not whether the sound played.
    PlaySceneSound(sound, LocalCoordinates ? x + WindowX : x);
    return QVCommon::g_soundController != nullptr;
}

int MinigameBase::AddGlint(const int point[2])
{
    // The reverse of ToGame, as the glint system works in screen coordinates: with WindowX 100, a
    // local x of 20 becomes 120.
    const int shifted[2] = {LocalCoordinates ? point[0] + WindowX : point[0],
                            LocalCoordinates ? point[1] + WindowY : point[1]};
    return GlintSystem->AddGlint(shifted);
}

int MinigameBase::AddGlintOnSprite(QVCommon::CFxSprite *sprite)
{
    // Ids start at 1, so 0 means no glint, and handing it to RemoveGlint does nothing.
    if (!sprite)
        return 0;
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    const int centre[2] = {QVCommon::TruncateToInt(x) + sprite->GetWidth() / 2,
                           QVCommon::TruncateToInt(y) + sprite->GetHeight() / 2};
    return AddGlint(centre);
}

void MinigameBase::RemoveGlint(int id)
{
    GlintSystem->RemoveGlint(id);
}

void MinigameBase::UpdateSprites(int ms)
{
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->Update(ms);
}

// Turns the 0 to 255 opacity into the 0 to 1 share that sprites take. Null entries are skipped
// here as in UpdateSprites; a game calls both itself from its own drawing and update.
void MinigameBase::DrawSprites(int alpha, QVCommon::Graphics *g)
{
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->DrawWithAlpha(g, true, static_cast<float>(alpha) / 255.0f);
}

void MinigameBase::OnButtonPressed(int id)
{
    if (id == kHelpButton) {
        PostEvent(kEventHelp, std::wstring());
        ShowHelp();
    } else if (id == kResetButton) {
        // The base sends just the event and does not call Reset; restarting the puzzle is up to
        // the game's override.
        PostEvent(kEventReset, std::wstring());
    }
}

void MinigameBase::ShowHelp()
{
    if (QVCommon::Stage *stage = GetStage())
        stage->PushActor(kHelpStage, new MinigameHelpDialog(HelpHeader, HelpDescription), nullptr, false, 0);
}

// The trace is written even when there is no play screen; the achievements are reached only
// through one.
void MinigameBase::PostEvent(int code, const std::wstring &text)
{
    GetServiceTrace().Record(L"Minigame", L"PostEvent", {TraceArg(code), text});
    CGameContainer *container = GetContainer();
    if (CAchievementManagerBase *achievements = container ? container->GetAchievementManager() : nullptr)
        achievements->HandleEvent(code, 0, text);
}

void MinigameBase::PostCompletion()
{
    if (CompletedPosted)
        return;
    // Set before the event goes out, so a handler that leads back here cannot send it twice.
    CompletedPosted = true;
    PostEvent(kEventCompleted, Id);
}

bool MinigameBase::ExecuteAction(const std::wstring &path)
{
    GetServiceTrace().Record(L"Minigame", L"ExecuteAction", {path});
    CGameContainer *container = GetContainer();
    return container && container->ExecuteAction(path);
}

// Gives a count, not a yes or no; any non-zero value means the panel has the item.
int MinigameBase::HasPanelItem(const std::wstring &item)
{
    CGameContainer *container = GetContainer();
    return container ? container->GetPanelItemCount(item) : 0;
}

std::wstring MinigameBase::GetCurrentSceneName() const
{
    CGameContainer *container = GetContainer();
    return container ? container->GetTopSceneName() : std::wstring();
}

bool MinigameBase::CoversScene() const
{
    // All conditions must hold, because the scenes below are left out on the strength of this
    // answer: during a fade, or around a window, they still show through.
    return !Windowed && !Disposed && UseRenderTarget && State == kOpen && Alpha == 255;
}

void MinigameBase::SendMessage(int sender, int target, int subtype, int value, const std::wstring *text,
                               QVCommon::ISendMessageResult *reply)
{
    if (CGameContainer *container = GetContainer())
        container->SendMessage(sender, target, subtype, value, text, reply);
}

void MinigameBase::ReadHelpText(QVCommon::XMLReader *reader)
{
    // Reads up to the closing tag of "Common" and ignores other elements. The attribute is a key
    // into the text library and is shown as it stands when there is no library; a missing or empty
    // one leaves HelpDescription unchanged.
    QVCommon::XMLElement element;
    while (reader && reader->NextElement(element)) {
        if (element.name != L"Common")
            continue;
        if (element.kind == QVCommon::XMLElement::KindEndElement)
            return;
        const std::wstring description = element.GetAttribute(L"Description");
        if (element.kind == QVCommon::XMLElement::KindStartElement && !description.empty()) {
            const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
            HelpDescription = texts ? texts->GetText(description) : description;
        }
    }
}

} // namespace QVGame
