/*
 * Tracks one clue from the search for its objects to the crossed-out name. OnObjectFound marks the
 * matching record and starts a timed state; Update then counts the time down and either returns to
 * searching or moves on to the cross line, depending on how many records are still missing.
 * SetState holds the permitted transitions and their timers, and the displayed text follows the
 * missing count. The clue asks its owning task for the default sounds, so it relies on having that
 * task among its parents.
 */
#include "framework/game/play/tasks/CTaskItemClue.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/task_services.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>

namespace QVGame {

namespace {

const std::wstring kDefaultFont = L"FONT_DEFAULT";
const std::wstring kDefaultCrossImage = L"IMAGE_UI_TASK_ITEM_CROSS";

// Gives null when there is no sprite manager, the name is empty or the font does not load, so
// callers can test one pointer and keep the font they have.
QVCommon::CSpriteFont *LoadedFont(const std::wstring &name)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    QVCommon::CSpriteFont *font = sprites && !name.empty() ? sprites->GetFontSprite(name) : nullptr;
    if (font && !font->IsLoaded())
        font->Load();
    return font && font->IsLoaded() ? font : nullptr;
}

QVCommon::CSpriteImage *LoadedImage(const std::wstring &name)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    QVCommon::CSpriteImage *image = sprites && !name.empty() ? sprites->GetImageSprite(name, true, true) : nullptr;
    if (image && !image->IsLoaded())
        image->Load();
    return image && image->IsLoaded() ? image : nullptr;
}

} // namespace

CTaskItemClue::CTaskItemClue(const std::wstring &itemName, CEntryBase *task, CSceneDatabase *database)
    : CTaskItemBase(itemName, task, database), normalColor(0, 0, 0, 255), complexColor(0, 0, 0, 255),
      crossColor(0, 0, 0, 255), takeEffect(CreateTakeEffect())
{
    font = LoadedFont(kDefaultFont);
    crossImage = LoadedImage(kDefaultCrossImage);
}

CTaskItemClue::~CTaskItemClue() = default;

void CTaskItemClue::AddObject(const std::wstring &objectPath)
{
    objects.push_back(std::make_unique<CTaskItemClueObject>(objectPath, GetDatabase()));
}

// The object must already have been added under exactly the same path; a link to an unknown path
// is dropped.
void CTaskItemClue::AddLinkedObject(const std::wstring &objectPath, const std::wstring &linkedPath)
{
    for (const auto &record : objects) {
        if (record->GetPathText() == objectPath) {
            record->AddLinkedObject(linkedPath, GetDatabase());
            return;
        }
    }
}

bool CTaskItemClue::OnObjectFound(CObject *object)
{
    // A record's Resolve may give null, so without this check a null object could match an
    // unresolved record and count as found.
    if (!object)
        return false;
    for (const auto &record : objects) {
        if (record->Resolve() != object)
            continue;
        record->MarkFound(kFoundTime);
        CObjectState *shown = object->GetCurrentState();
        // The sound is played only while the object's current state is shown, from that state's
        // screen position. The object's own sound property overrides the task's sndFound, and the
        // no-sound value silences the find.
        if (IsStateShown(shown)) {
            const CTaskBase *task = FindOwningTask(GetParent());
            std::wstring sound = task ? task->sndFound : std::wstring();
            if (object->HasProperty(kPropertyTaskItemSound))
                sound = object->GetProperty(kPropertyTaskItemSound);
            if (sound != kNoSoundValue) {
                float sx = 0.0f, sy = 0.0f;
                shown->GetScreenPosition(sx, sy);
                PlayTaskSound(sound, QVCommon::TruncateToInt(sx));
            }
        }
        // Each find overwrites this, so the object found last decides how the clue completes.
        normalCompletion = object->GetProperty(kPropertyTaskItemCompletion) != L"custom";
        SetState(kJustFound);
        return true;
    }
    return false;
}

bool CTaskItemClue::HasObject(CObject *object)
{
    // A blocked clue disowns even the objects it lists, until at least one of them can be reached
    // again.
    if (IsBlocked())
        return false;
    return std::any_of(objects.begin(), objects.end(), [object](const auto &record) { return record->Resolve() == object; });
}

// Requests that match no branch are ignored. A crossed clue has no way back, and crossing can be
// entered only from the just-found state.
void CTaskItemClue::SetState(int requested)
{
    if (state == kSearching && requested == kJustFound) {
        state = kJustFound;
        remaining = duration = kFoundTime;
        m_changed = true;
    } else if (state == kJustFound && requested == kJustFound) {
        // Another find extends the running time but keeps the time already spent. A find 500 ms
        // into the first 1500 gives 2500 left of 3000; one more at 1000 ms spent would give 3500
        // of 4500, which is cut to 2000 left of 3000.
        const int spent = duration - remaining;
        remaining += kFoundTime;
        duration += kFoundTime;
        if (duration > kMaxFoundTime) {
            duration = kMaxFoundTime;
            remaining = std::max(0, kMaxFoundTime - spent);
        }
    } else if (state == kJustFound && requested == kSearching) {
        state = kSearching;
        remaining = duration = 0;
        UpdateDisplayText();
    } else if (state == kJustFound && requested == kCrossing) {
        state = kCrossing;
        remaining = duration = kCrossTime;
        UpdateDisplayText();
        if (const CTaskBase *task = FindOwningTask(GetParent()))
            PlayTaskSound(task->sndDrop, x + width / 2);
    } else if (state == kCrossing && requested == kCrossed) {
        state = kCrossed;
        remaining = duration = 0;
    }
}

void CTaskItemClue::UpdateDisplayText()
{
    const std::wstring text = ComposeCountedName(name, GetMissingCount());
    // The sound marks a changed text that has not grown. Equal length counts too, since one digit
    // may simply replace another, while a plain name gaining a count stays silent.
    const bool counted = text != displayText && text.size() <= displayText.size();
    displayText = text;
    if (counted)
        PlayTaskSound(L"ho_1_item_decrement", ScreenCentreX());
}

void CTaskItemClue::SetDisplayName(const std::wstring &text)
{
    name = text;
    displayText = text;
}

void CTaskItemClue::SetRect(int newX, int newY, int newWidth)
{
    x = newX;
    y = newY;
    width = newWidth;
}

void CTaskItemClue::GetRect(int *outX, int *outY, int *outWidth)
{
    if (outX)
        *outX = x;
    if (outY)
        *outY = y;
    if (outWidth)
        *outWidth = width;
}

void CTaskItemClue::SetStyle(const QVCommon::Color &normal, const QVCommon::Color &cross,
                             const QVCommon::Color &complex, const std::wstring &fontName,
                             const std::wstring &crossImageName)
{
    normalColor = normal;
    crossColor = cross;
    complexColor = complex;
    if (QVCommon::CSpriteFont *named = LoadedFont(fontName))
        font = named;
    if (QVCommon::CSpriteImage *named = LoadedImage(crossImageName))
        crossImage = named;
}

bool CTaskItemClue::FindLinkedTarget(CObject *candidate, CObject **target)
{
    for (const auto &record : objects) {
        if (record->IsReachableLink(candidate)) {
            if (target)
                *target = record->Resolve();
            return true;
        }
    }
    return false;
}

bool CTaskItemClue::IsBlocked()
{
    // An object that does not resolve counts as reachable, so it keeps the clue unblocked. Capture
    // to the cursor is enough by itself, whereas completing the object also needs an enabled
    // current state. A clue without records is blocked.
    return std::none_of(objects.begin(), objects.end(), [](const auto &record) {
        CObject *object = record->Resolve();
        if (!object)
            return true;
        if (object->RunClickOperation(kOperationCaptureObjectToCursor))
            return true;
        const CObjectState *current = object->GetCurrentState();
        return current && current->IsEnabled() && object->RunClickOperation(kOperationCompleteTaskObject);
    });
}

int CTaskItemClue::GetMissingCount()
{
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const auto &record) { return record->IsMissing(); }));
}

void CTaskItemClue::Update(int ms)
{
    // The records count down first so that the missing count below reflects this update.
    for (const auto &record : objects)
        record->CountDown(ms);
    // Zero passes this test, so a searching clue refreshes on every update. During a countdown it
    // happens only on multiples of ten: from 1500 in steps of 16 ms, the next refresh comes at
    // 1420.
    if (remaining % 10 == 0) {
        UpdateDisplayText();
        // Catches a clue with nothing left to find although no find was reported, including one
        // without any records; it then runs through the usual timed states.
        if (state == kSearching && GetMissingCount() == 0)
            SetState(kJustFound);
    }
    remaining = std::max(0, remaining - ms);
    if (remaining == 0) {
        // The else keeps this to one transition per update, so a cross line that has just started
        // gets its full time.
        if (state == kJustFound)
            SetState(GetMissingCount() == 0 ? kCrossing : kSearching);
        else if (state == kCrossing)
            SetState(kCrossed);
    }
    // Stored last, after the state changes; HasObject does not use this copy but asks IsBlocked
    // afresh.
    blocked = IsBlocked();
}

void CTaskItemClue::Save(QVCommon::CDataContainer *node)
{
    // A clue with no find and no loaded data writes nothing, and Load leaves it as it was when its
    // container is absent.
    if (!node || !m_changed)
        return;
    QVCommon::CDataContainer *own = node->AddContainer(GetName(), true);
    SaveTimedState(own, state, remaining, duration);
    for (const auto &record : objects)
        record->Save(own);
}

void CTaskItemClue::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    LoadTimedState(own, kCrossed, state, remaining, duration);
    for (const auto &record : objects)
        record->Load(own);
    // Set directly after the records are loaded, because UpdateDisplayText could take the restored
    // count for a new find and play the decrement sound.
    displayText = ComposeCountedName(name, GetMissingCount());
    m_changed = true;
    SetLoaded(true);
}

} // namespace QVGame
