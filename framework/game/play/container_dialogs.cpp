// The game container as a switchboard: in-game dialogs opened by name, their
// results and closing, numbered messages to its parts, and progress reports
// of tasks, minigames and the in-scene dialog turned into scene events and
// achievement events.
#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "framework/game/editor/CEditorDialog.h"
#include "framework/game/editor/CreateEditor.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CCachedHintTarget.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CEntryBase.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"

namespace QVGame {

namespace {

// Achievement events.
constexpr int kAchievementTaskCompleted = 103;
constexpr int kAchievementTaskStarted = 104;
constexpr int kAchievementMinigameStarted = 109;
// Message ids of the container's parts.
enum Message {
    // SendMessage switches on these ids; a number that is not listed is traced there and then
    // ignored.
    kMessageMinigames = 1,
    kMessageHud = 2,
    kMessageMap = 4,
    kMessageBook = 5,
    kMessageTutorial = 6,
    kMessageExtras = 9,
    kMessageMoreGames = 10,
    kMessageContainer = 12,
    kMessageCollections = 15
};

CGameStaffCreatorBase *StaffCreator()
{
    // The result is null without a controller, so callers must check it before building a dialog.
    CController *controller = GetController();
    return controller ? controller->GetStaffCreator() : nullptr;
}

void Forward(QVCommon::ISendMessageTarget *target, int sender, int message, int subtype, int value,
             const std::wstring *text, QVCommon::ISendMessageResult *reply)
{
    // A message for an absent part is dropped and its reply is left unwritten, so the sender must
    // not count on an answer.
    if (target)
        target->SendMessage(sender, message, subtype, value, text, reply);
}

} // namespace

// Puts a dialog on the stage under the name that OnPopped later gets back. On false the dialog has
// not been taken: ShowDialog deletes the ones it created itself, while dialogs held as members
// stay with the container.
bool CGameContainer::PushDialog(const std::wstring &name, CGameDialogBase *dialog)
{
    QVCommon::Stage *stage = GetStage();
    if (!dialog || !stage)
        return false;
    stage->PushActor(name, dialog, this, false, 0);
    m_dialogOpen = true;
    return true;
}

// Opens a dialog by its name. The result is 0 on every path, so it does not tell whether anything
// opened, and an unknown name does nothing beyond the trace.
int CGameContainer::ShowDialog(const std::wstring &name, const std::wstring &argument)
{
    GetServiceTrace().Record(L"Container", L"ShowDialog", {name, argument});
    CController *controller = GetController();
    CGameStaffCreatorBase *creator = StaffCreator();
    if (name == L"TutorialAsk") {
        // The question is refused while another is active, when the mode's tutorial parameter is
        // not 1, or when there is no creator to build it.
        if (m_activeDialogValid || m_gameMode.GetParam(CGameMode::kTutorialAvailable) != 1 || !creator)
            return 0;
        // Set before the early return below, so that a question which cannot be shown yet is still
        // remembered by name. While the flag is set, the survey and the credits are refused as
        // well.
        m_activeDialogValid = true;
        m_activeDialog = name;
        // Asked while the first scene loads, before the game is on the screen: pushed now, the
        // question would lie under the game and be asked a second time when the game opens it.
        if (!m_widgetActive)
            return 0;
        // The creator's own question comes first, and a plain yes/no box with the tutorial texts
        // stands in when there is none. If that is null too, PushDialog refuses it and the delete
        // below does nothing.
        CGameDialogBase *dialog = creator->CreateTutorialAskDialog(this);
        if (!dialog) {
            YesNoDialogBase *box = creator->CreateMessageBox(name, this, CGameStaffCreatorBase::kButtonsYesNo);
            if (box) {
                box->SetHeaderKey(L"STR_TUTORIAL");
                box->SetTextKey(L"STR_TUTORIAL_ASK");
            }
            dialog = box;
        }
        if (!PushDialog(name, dialog))
            delete dialog;
    } else if (name == L"Survey") {
        // The cast gives null both for no application and for one of another type, and the survey
        // is skipped in either case.
        CGameAppBase *application = dynamic_cast<CGameAppBase *>(QVCommon::GetAppBase());
        if (!m_activeDialogValid && controller && application && application->IsSurveyMode())
            controller->ShowSurvey();
    } else if (name == L"Credits") {
        if (!m_activeDialogValid && controller)
            controller->ShowCredits(true);
    } else if (name == L"Book") {
        // No screen of this game asks for the diary by name; a script or a
        // save that does still gets the book, once.
        QVCommon::Stage *stage = GetStage();
        // The stage is asked first because the book is a single object that must not be pushed
        // twice. The HUD hears only of a push that succeeded.
        if (stage && !stage->HasActor(name) && PushDialog(name, m_book.get()))
            m_hud->OnBookOpened();
    } else if (name == L"Extras") {
        PushDialog(name, m_extras.get());
    } else if (name == L"MoreGames") {
        PushDialog(name, m_moreGames.get());
    } else if (name == L"Collections") {
        if (m_collections) {
            // The text is handed over before the push, so the dialog already has it when it
            // reaches the stage.
            m_collections->SetResultText(argument);
            PushDialog(name, m_collections.get());
        }
    } else if (name == L"Achievements") {
        if (m_achievements)
            m_achievements->ShowDialog();
    } else if (name == L"GameModeMenu") {
        if (controller)
            controller->ShowGameModeMenu(this, m_chapter, m_gameMode.GetParam(CGameMode::kModeId));
    } else if (name == L"Console") {
        QVCommon::Stage *stage = GetStage();
        if (m_console && stage && !stage->HasActor(name))
            PushDialog(name, m_console.get());
    } else if (name == L"Editor") {
        // Each request makes a new editor, unlike the dialogs held as members, so one that is not
        // pushed has to be deleted here.
        auto *editor = new CEditorDialog(name, this);
        editor->SetEditor(kEditorNone, this);
        if (!PushDialog(name, editor))
            delete editor;
    } else if (name == L"MainMenu") {
        if (controller)
            controller->ReturnToMainMenu(0);
    }
    return 0;
}

void CGameContainer::OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText)
{
    (void)resultText;
    // The active question is cleared before its result is applied, so that code reached from
    // SetScope or SetGameMode finds none active. The result itself is the tutorial's scope or the
    // chosen game mode; a negative mode changes nothing.
    OnDialogResult();
    if (dialogName == L"TutorialAsk")
        m_tutorial->SetScope(result);
    else if (dialogName == L"GameModeMenu" && result >= 0)
        SetGameMode(result);
}

void CGameContainer::OnDialogResult()
{
    m_activeDialogValid = false;
    m_activeDialog.clear();
    m_dialogOpen = false;
}

void CGameContainer::OnPopped(const std::wstring &name, int result)
{
    // A question closed without an answer (the controller's CloseDialog pops
    // it with its result) is answered by that result: left active, it would
    // be asked again after every load and would refuse the credits for good.
    // Clearing the stage (-2) keeps it to be reopened.
    if (result != -2 && m_activeDialogValid && name == m_activeDialog)
        OnDialogResult(name, result, std::wstring());
    // This runs for every result, -2 included, so the HUD and the map flag are brought up to date
    // even when the whole stage is cleared.
    HandlePopped(name);
}

// Undoes what opening the named dialog set up. It is reached from OnPopped and also from a
// container message of subtype 0, which carries the name as its text.
void CGameContainer::HandlePopped(const std::wstring &name)
{
    if (name == L"Book")
        m_hud->OnBookClosed();
    else if (name == L"Map") {
        m_mapOpen = false;
        m_hud->OnMapClosed();
    }
    else if (name == L"BookFlying")
        CloseBookFlying();
    // The top scene restarts cleanly after a dialog; the tutorial and the
    // console leave it running.
    if (name != L"Tutorial" && name != L"Console") {
        // The pause followed by the resume is the restart. It also runs for names not handled
        // above, such as the guide.
        PauseScenes();
        ResumeScenes();
    }
}

// Passes a message on to the one part its id names, with all arguments unchanged. Only messages
// for the container itself are taken apart here.
void CGameContainer::SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                                 QVCommon::ISendMessageResult *reply)
{
    GetServiceTrace().Record(L"Container", L"SendMessage", {TraceArg(sender), TraceArg(message), TraceArg(subtype),
                                                           TraceArg(value), text ? *text : std::wstring()});
    switch (message) {
    case kMessageMinigames:
        Forward(m_minigames.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageHud:
        Forward(m_hud.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageMap:
        Forward(m_map.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageBook:
        Forward(m_book.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageTutorial:
        Forward(m_tutorial.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageExtras:
        Forward(m_extras.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageMoreGames:
        Forward(m_moreGames.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageCollections:
        Forward(m_collections.get(), sender, message, subtype, value, text, reply);
        break;
    case kMessageContainer: {
        const std::wstring argument = text ? *text : std::wstring();
        // For subtype 1 the value is the achievement event's code, and the text is sent as a
        // number if it parses as one. With value 7, the text 12 posts (7, 12, empty) and the text
        // door posts (7, 0, door).
        if (subtype == 1) {
            int number = 0;
            if (QVCommon::StringToInt(argument, number))
                PostAchievement(value, number, std::wstring());
            else
                PostAchievement(value, 0, argument);
        } else if (subtype == 0) {
            // Only the closing steps run on this path: no result is applied, and an active
            // question stays active.
            HandlePopped(argument);
        }
        break;
    }
    default:
        break;
    }
}

void CGameContainer::PostAchievement(int code, int value, const std::wstring &text)
{
    if (m_achievements)
        m_achievements->HandleEvent(code, value, text);
}

// Fires the event at once on the top scene and, when asked to, queues it on the top one of the
// scenes being left. Each of the two may be missing without keeping the event from the other.
void CGameContainer::FireOnTop(int kind, const std::wstring &argument, bool queueOnLeaving)
{
    if (CScene *top = GetTopScene())
        top->FireEvent(kind, argument);
    if (queueOnLeaving && m_leavingScenes) {
        if (CScene *leaving = m_leavingScenes->GetTop())
            leaving->QueueEvent(kind, argument);
    }
}

// Turns a progress report into hint cache notices, achievement events and a scene event. Kind 1 is
// a start, 2 a completion and 3 a skip, which only minigames have; other kinds have no effect
// beyond the trace. The result is 0 on every path.
int CGameContainer::PostProgressEvent(int sourceType, CEntryBase *entry, const std::wstring &name, int kind)
{
    GetServiceTrace().Record(L"Container", L"PostProgressEvent", {TraceArg(sourceType), name, TraceArg(kind)});
    // The dialog is moved rather than deleted because one of its own methods may still be running
    // further up the call stack. From here on m_inSceneDialog is empty.
    if (sourceType == kSourceInSceneDialog) {
        // Reported as the dialog's last act: it goes once its own call has returned.
        m_retiredInSceneDialog = std::move(m_inSceneDialog);
        return 0;
    }
    const auto *named = dynamic_cast<const CNamedEntryBase *>(entry);
    // The entry's own name wins; the name passed in counts only when the entry is null or has no
    // name of its own.
    const std::wstring own = named ? named->GetName() : name;
    // Stays at -1 for a kind that is not handled below, and then no scene event is fired.
    int event = -1;
    if (sourceType == kSourceTask) {
        if (kind == 1) {
            PostAchievement(kAchievementTaskStarted, 0, own);
            event = kEventTaskStarted;
        } else if (kind == 2) {
            // The cache is told before the scene event at the end, so whatever that event sets off
            // finds the completed task already reported.
            if (CHintCache *cache = GetHintCache())
                cache->OnGameEvent(entry, CCachedHintTarget::kNoticeTask, own, 0);
            PostAchievement(kAchievementTaskCompleted, 0, own);
            event = kEventTaskCompleted;
        }
    } else if (sourceType == kSourceMinigame) {
        if (kind == 1) {
            // Sparkles aimed at the scene would go on circling over the board that now covers it.
            m_hint->EndFlight();
            PostAchievement(kAchievementMinigameStarted, 0, own);
            event = kEventMinigameStarted;
        } else if (kind == 2) {
            // Its targets, and those that point at it inside close-ups, are done.
            NotifyHintCache(entry, CCachedHintTarget::kNoticeMinigame, own, false);
            event = kEventMinigameCompleted;
        } else if (kind == 3) {
            event = kEventMinigameSkipped;
        }
    }
    // Of all these events only a completed task is also queued on a scene being left; the others
    // go to the top scene alone.
    if (event >= 0)
        FireOnTop(event, own, event == kEventTaskCompleted);
    return 0;
}

void CGameContainer::ShowMap()
{
    if (!m_map)
        return;
    // Both checks must pass before the map is pushed, and a map that is already on the stage is
    // not pushed again.
    if (CanLeaveScene() && CanShowMap()) {
        QVCommon::Stage *stage = GetStage();
        if (stage && !stage->HasActor(L"Map") && PushDialog(L"Map", m_map.get()))
            m_mapOpen = true;
        // Leaves even when nothing was pushed, so the locked message appears only when the map is
        // refused, not when it is already open.
        return;
    }
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    // The message is optional: without this text in the library a refused map stays silent.
    if (texts && texts->HasText(L"MSG_MAP_LOCKED"))
        m_messageBar->ShowText(L"MSG_MAP_LOCKED", std::wstring());
}

void CGameContainer::ShowGuide()
{
    QVCommon::Stage *stage = GetStage();
    // Unlike the map, the guide has no condition tied to the scene; it only has to exist and not
    // be on the stage already.
    if (m_guide && stage && !stage->HasActor(L"Guide"))
        PushDialog(L"Guide", m_guide.get());
}

void CGameContainer::ShowBookFlying(const std::wstring &record, bool flag)
{
    GetServiceTrace().Record(L"Container", L"ShowBookFlying", {record, TraceArg(flag)});
    // A page the dialog refuses (unknown, or one still showing) is dropped.
    if (m_bookFlying->ShowRecord(record, flag)) {
        m_bookFlyingOpen = true;
        PushDialog(L"BookFlying", m_bookFlying.get());
    }
}

// Runs after the dialog has been popped, from HandlePopped. It clears the flag and hides the page
// but takes nothing off the stage itself.
void CGameContainer::CloseBookFlying()
{
    m_bookFlyingOpen = false;
    m_bookFlying->Hide();
}

void CGameContainer::ShowTutorial(const std::wstring &step)
{
    if (m_gameMode.GetParam(CGameMode::kTutorialAvailable) != 1 || m_tutorial->tutorialsOff)
        return;
    // The tutorial decides whether the step is shown, and only then is it pushed. It is not held
    // as a dialog type, hence the cast; a failed cast gives null, which PushDialog refuses.
    if (m_tutorial->ShowTutorial(step))
        PushDialog(L"Tutorial", dynamic_cast<CGameDialogBase *>(m_tutorial.get()));
}

void CGameContainer::QueueTutorial(const std::wstring &id, int delayMs)
{
    // The same two conditions as in ShowTutorial, tested when the step is queued; a step refused
    // here is dropped, not kept for later.
    if (m_gameMode.GetParam(CGameMode::kTutorialAvailable) != 1 || m_tutorial->tutorialsOff)
        return;
    m_tutorial->QueueTutorial(id, delayMs);
}

void CGameContainer::ShowHud(bool show, int ms)
{
    // A negative time stands for the default of 1000, while 0 is kept as it is: -1 gives 1000 and
    // 0 gives 0.
    const int length = ms < 0 ? 1000 : ms;
    GetServiceTrace().Record(L"Hud", L"Show", {TraceArg(show), TraceArg(length)});
    // A request that matches the current direction is dropped, so repeated calls do not restart
    // the times of a change under way.
    if (show == m_hud->appear)
        return;
    m_hud->appearTime = length;
    m_hud->appearFullTime = length;
    m_hud->appear = show;
}

bool CGameContainer::IsHudShown() const
{
    return m_hud->IsShown();
}

} // namespace QVGame
