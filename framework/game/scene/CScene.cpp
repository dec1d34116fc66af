// Scenes: lookups, geometry, activation, events and their queue, the
// transform, input and saving. Drawing is in CSceneDraw.cpp.
#include "framework/game/scene/CScene.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/logic/decimal_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/navigation/CSceneNavigation.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CEntryTransformer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>
#include <limits>

namespace QVGame {

using QVCommon::CDataContainer;

void GetLogicalScreenSize(int &width, int &height)
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    width = application ? application->GetScreenWidth() : 1366;
    height = application ? application->GetScreenHeight() : 800;
}

CChangeSceneMode::CChangeSceneMode(int flags, int x, int y) : openFlags(flags)
{
    if (x != 0 || y != 0) {
        openX = x;
        openY = y;
    }
}

// One shared instance, built on the first call. SetChangeSceneMode compares against it to tell
// whether a mode carries anything worth recording.
const CChangeSceneMode &CChangeSceneMode::Default()
{
    static const CChangeSceneMode mode;
    return mode;
}

// The fallbacks must match the values Save leaves out: a missing key means 0 for the point and 1
// for the flags. Changing one side alone would alter modes on a save and load.
void CChangeSceneMode::Load(CDataContainer *node)
{
    openX = node->GetInt(L"OpenX", 0);
    openY = node->GetInt(L"OpenY", 0);
    openFlags = node->GetInt(L"OpenFlags", 1);
}

void CChangeSceneMode::Save(CDataContainer *node)
{
    if (openX != 0)
        node->SetInt(L"OpenX", openX);
    if (openY != 0)
        node->SetInt(L"OpenY", openY);
    if (openFlags != 1)
        node->SetInt(L"OpenFlags", openFlags);
}

CScene::CScene(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(name, parent, database), m_effectManager(std::make_unique<CEffectManager>())
{
    if (const CController *controller = GetController()) {
        const QVCommon::CDataContainer *info = controller->GetGameDescription()->GetInfo();
        const QVCommon::CDataContainer *game = info ? info->GetContainer(L"Game") : nullptr;
        // A number in the game description replaces the default flags of 1, while a text value
        // sets them to 0. Without a controller, a "Game" node or this key, the default stays.
        if (game && game->HasInt(L"ModalObjects"))
            m_modalObjectsFlags = game->GetInt(L"ModalObjects");
        else if (game && game->HasString(L"ModalObjects"))
            m_modalObjectsFlags = 0;
    }
}

CScene::~CScene()
{
    // The sprite manager keeps the target; the scene only lets its picture go.
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    // The target is looked up by the scene's path and not reached through m_renderTarget, so one
    // the manager does not find is simply skipped.
    if (QVCommon::ISprite *target = sprites && m_renderTarget ? sprites->FindSprite(GetPathText()) : nullptr)
        target->Unload();
}

bool CScene::IsTopActive() const
{
    const CGameContainer *container = GameContainerOf(this);
    return container && container->GetActiveScenes().GetFromTop(0) == this;
}

CGameContainer *CScene::GetContainer() const
{
    return GameContainerOf(this);
}

// The sort runs for close-ups too, before the early return. The result is what the play screen's
// PostProgressEvent gives back, or 0 for a close-up or a scene outside a container.
int CScene::Notify(CEntryBase *source, int kind)
{
    if (kind == kNoticeObjectStateChanged)
        SortObjectsByLayer();
    if (IsSubScene())
        return 0;
    CGameContainer *container = GameContainerOf(this);
    return container ? container->PostProgressEvent(0, source, std::wstring(), kind) : 0;
}

// Each object runs its own search, and the first match in the current layer order wins.
CObject *CScene::FindObject(const std::wstring &name)
{
    for (CObject *object : m_objects) {
        if (CObject *found = object->FindObject(name))
            return found;
    }
    return nullptr;
}

CScene *CScene::FindScene(const std::wstring &name)
{
    // The lambda names its return type because a deduced one would drop the reference and copy the
    // list of sub-scenes at each step.
    return FindEntryInTree(this, name,
                           [](CScene *scene) -> const std::vector<CScene *> & { return scene->m_subScenes; });
}

CTrajectory *CScene::FindTrajectory(const std::wstring &name) const
{
    return FindEntryByName(m_trajectories, name);
}

CTaskBase *CScene::FindTask(const std::wstring &name) const
{
    return FindEntryByName(m_tasks, name);
}

// If several tasks are active, the one added first is returned, and Update advances that one
// alone.
CTaskBase *CScene::GetActiveTask() const
{
    const auto found = std::find_if(m_tasks.begin(), m_tasks.end(), [](CTaskBase *task) { return task->IsActive(); });
    return found == m_tasks.end() ? nullptr : *found;
}

// The front object, the lowest after the layer sort, stands for the scene's back and gives its
// size. The size is kept once both sides are positive, so later changes of that object do not
// alter it; until then each call measures again. A scene without objects reports the logical
// screen and stores nothing.
void CScene::GetSize(int &width, int &height)
{
    if (m_objects.empty()) {
        GetLogicalScreenSize(width, height);
        return;
    }
    if (m_width <= 0 || m_height <= 0) {
        // A close-up is measured before it is first entered: its back's picture may not be loaded yet.
        if (CObjectState *state = m_objects.front()->GetCurrentState()) {
            state->LoadResources();
            state->ResolveSize();
            m_width = state->GetWidth();
            m_height = state->GetHeight();
        }
    }
    width = m_width;
    height = m_height;
}

// The corner is the scene's origin mapped about its centre, and the size is scaled but not turned,
// so under an angle this is not a bounding box. With x 100, centre 50 and scale 2, the origin goes
// to -50, -100 and then 50, and a width of 400 becomes 800.
void CScene::GetScreenRect(int &x, int &y, int &width, int &height)
{
    QVCommon::QvTransform transform;
    transform.Translate(-m_transform.centerX, -m_transform.centerY);
    transform.Scale(m_transform.scaleX, m_transform.scaleY);
    transform.RotateDeg(m_transform.angle);
    // The centre is added back here, so a scene's place is that of its unscaled top left corner.
    transform.Translate(m_transform.x + m_transform.centerX, m_transform.y + m_transform.centerY);
    float originX = 0, originY = 0;
    transform.GetMatrix().Apply(0, 0, originX, originY);
    // Places and sizes from a scene file can lie beyond what an int holds.
    x = QVCommon::TruncateToInt(originX);
    y = QVCommon::TruncateToInt(originY);
    int sceneWidth = 0, sceneHeight = 0;
    GetSize(sceneWidth, sceneHeight);
    // The product is taken in double, as a float cannot hold every large int exactly, and is cut
    // to the int range afterwards.
    width = QVCommon::TruncateToInt(static_cast<double>(sceneWidth) * m_transform.scaleX);
    height = QVCommon::TruncateToInt(static_cast<double>(sceneHeight) * m_transform.scaleY);
}

// Decided once and then kept. A main scene always counts as full screen; a close-up must cover the
// logical screen in both directions, so 1000 by 800 on a 1366 by 800 screen does not. The unscaled
// size is compared, so a running zoom has no effect on the answer.
bool CScene::IsFullScreen()
{
    if (!m_fullScreenKnown) {
        m_fullScreenKnown = true;
        m_fullScreen = true;
        if (IsSubScene()) {
            int width = 0, height = 0, screenWidth = 0, screenHeight = 0;
            GetSize(width, height);
            GetLogicalScreenSize(screenWidth, screenHeight);
            m_fullScreen = width >= screenWidth && height >= screenHeight;
        }
    }
    return m_fullScreen;
}

// A scene is a close-up exactly when its parent entry is a scene as well.
bool CScene::IsSubScene() const
{
    return dynamic_cast<const CScene *>(GetParent()) != nullptr;
}

// The back's own hit test decides, not the scene's rectangle, and a disabled back still counts.
// The border's close button belongs to a close-up even where it lies outside the back, so presses
// on it are not dropped as outside clicks.
bool CScene::ContainsPoint(int x, int y)
{
    if (m_objects.empty())
        return false;
    CObjectState *state = m_objects.front()->GetCurrentState();
    if (state && state->HitTest(x, y, false))
        return true;
    return IsSubScene() && m_border && m_border->IsPointOnClose(x, y);
}

// Searches from the end of the layer order, so the topmost object wins. While a transition runs
// nothing is found, which keeps objects from reacting as the scene moves.
CObject *CScene::GetObjectAt(int x, int y)
{
    if (IsTransforming())
        return nullptr;
    for (auto object = m_objects.rbegin(); object != m_objects.rend(); ++object) {
        if (CObject *found = (*object)->GetObjectAt(x, y))
            return found;
    }
    return nullptr;
}

CObject *CScene::GetObjectAtEx(int x, int y)
{
    if (IsTransforming())
        return nullptr;
    for (auto object = m_objects.rbegin(); object != m_objects.rend(); ++object) {
        if (CObject *found = (*object)->GetObjectAtEx(x, y, 4))
            return found;
    }
    return nullptr;
}

bool CScene::IsTransforming() const
{
    // A finished transformer stays in place until another transition replaces it, so its presence
    // alone does not mean that one is running.
    return m_transformer && !m_transformer->IsFinished();
}

bool CScene::IsBlocked() const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [this](const CObject *object) { return object->IsBlocking(m_modalObjectsFlags); });
}

bool CScene::IsModalMoviePlaying() const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [](const CObject *object) { return object->IsBlocking(CObject::kBlockingMovie); });
}

bool CScene::IsSkippableMoviePlaying() const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [](const CObject *object) { return object->IsSkippableMoviePlaying(); });
}

// A mode equal to the default is ignored and not stored, so a point and flags recorded earlier
// stay in force. Any other mode marks the scene as changed, so it gets saved.
void CScene::SetChangeSceneMode(const CChangeSceneMode &mode)
{
    if (mode == CChangeSceneMode::Default())
        return;
    m_openMode.openFlags = mode.openFlags;
    m_openMode.openX = mode.openX;
    m_openMode.openY = mode.openY;
    m_changed = true;
}

// Every object receives the event, whatever the earlier ones did. The sum of their results lets
// MouseUp see whether anything was started.
int CScene::FireEvent(int kind, const std::wstring &argument)
{
    int started = 0;
    for (CObject *object : m_objects)
        started += object->FireEvent(kind, argument);
    return started;
}

void CScene::QueueEvent(int kind, const std::wstring &argument)
{
    m_queuedEvents.push_back({kind, 0, argument});
}

// Events wait in the queue until the scene is on top, then go out newest first: A, B, C are
// delivered as C, B, A.
void CScene::FireQueuedEvents()
{
    if (m_queuedEvents.empty() || !IsTopActive())
        return;
    std::vector<CSceneQueuedEvent> events;
    // The queue is emptied before delivery. An event queued by a handler lands in the fresh queue,
    // waits for the next call and does not disturb this loop.
    events.swap(m_queuedEvents);
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        for (CObject *object : m_objects)
            object->FireEvent(event->kind, event->argument);
    }
}

void CScene::Enter(const CTransformTransition *transition, const std::wstring &previousScene)
{
    InitRenderTarget();
    // Without a transition the earlier transformer, if there is one, is left as it is.
    if (transition)
        m_transformer = std::make_unique<CEntryTransformer>(this, *transition);
    // A close-up without an ambient set of its own keeps the main scene's.
    std::wstring ambientSet = ambient;
    if (ambientSet.empty() && IsSubScene()) {
        const CGameContainer *container = GameContainerOf(this);
        const CScene *main = container ? container->GetActiveScenes().GetMain() : nullptr;
        if (main)
            ambientSet = main->ambient;
    }
    // The set may still be empty here, when neither this scene nor the main one names one; it is
    // passed on all the same.
    if (QVCommon::g_soundController && QVCommon::g_soundController->IsAudioAvailable())
        PlaySceneAmbient(ambientSet);
    // The load event comes once, ahead of the first enter event. The visited flag is saved, so a
    // restored scene does not fire it again.
    if (!m_visited) {
        m_changed = true;
        m_visited = true;
        FireEvent(kEventSceneLoad, previousScene);
    }
    m_active = true;
    // Fired before the objects are activated, so ActivateObjects works on the states that the
    // event's actions have left current.
    FireEvent(kEventSceneEnter, previousScene);
    ActivateObjects();
    m_liveRender = true;
}

// Mirrors Enter: the leave event goes out while the objects' states are still active, and they are
// deactivated afterwards. The active flag is cleared first, which also stops Update from advancing
// the effects.
void CScene::Leave(const CTransformTransition *transition, const std::wstring &nextScene)
{
    if (transition)
        m_transformer = std::make_unique<CEntryTransformer>(this, *transition);
    m_active = false;
    FireEvent(kEventSceneLeave, nextScene);
    DeactivateObjects();
    m_liveRender = false;
}

void CScene::ActivateObjects()
{
    for (CObject *object : m_objects)
        object->ActivateCurrentStates();
    // Sorting follows activation because a change of state can change the layer order, as Notify
    // also assumes.
    SortObjectsByLayer();
}

void CScene::DeactivateObjects()
{
    for (CObject *object : m_objects)
        object->DeactivateStates();
}

void CScene::SortObjectsByLayer()
{
    // The qualified name reaches the free function; without it the lookup would find this member,
    // which takes no arguments.
    QVGame::SortObjectsByLayer(m_objects);
}

// Waiting events go first, so their results are part of this step. The transform is advanced
// before the objects, which then see the scene's new place. Objects are updated even when the
// scene is not active; the effects are not.
void CScene::Update(int ms)
{
    FireQueuedEvents();
    Recompute(ms);
    for (CObject *object : m_objects)
        object->Update(ms);
    if (CTaskBase *task = GetActiveTask())
        task->Update(ms);
    if (m_active)
        m_effectManager->Update(ms);
    if (m_navigation)
        m_navigation->Update(ms);
}

bool CScene::CollectTaskHintTargets(std::vector<CObject *> &targets)
{
    // A close-up has targets while the main scene's task is active, even without a task of its
    // own. With no task on either level, the caller's list is left untouched.
    const auto *top = dynamic_cast<const CScene *>(GetRoot());
    if (!(top && top->GetActiveTask()) && !GetActiveTask())
        return false;
    targets.clear();
    for (CObject *object : m_objects) {
        // The first object that reports true ends the search; those above it in the layer order
        // are not asked.
        if (object->CollectTaskHintTargets(targets))
            return true;
    }
    return false;
}

void CScene::UnloadMedia()
{
    for (CObject *object : m_objects)
        object->UnloadMedia();
}

// The old object is left before the new one is entered, and the new one gets no move event on that
// call. Passing null only leaves the old one.
void CScene::UpdateHover(CObject *object, int x, int y)
{
    if (object != m_hoveredObject) {
        if (m_hoveredObject)
            m_hoveredObject->MouseLeave();
        if (object)
            object->MouseEnter();
    } else if (object) {
        object->MouseMove(x, y);
    }
    // Stored after the notifications, so GetObjectUnderMouse still gives the previous object while
    // they run.
    m_hoveredObject = object;
}

void CScene::MouseMove(int x, int y)
{
    // The border hears of every move, also outside the scene's back, since parts of it can lie
    // there.
    if (m_border)
        m_border->MouseMove(x, y);
    CursorImplBase *cursor = GetGameCursor();
    if (!ContainsPoint(x, y)) {
        // A scene below another one leaves the cursor to the scene on top.
        if (cursor && IsTopActive())
            cursor->SetCursorKind(CursorImplBase::kPointer);
        return;
    }
    CObject *object = GetObjectAt(x, y);
    UpdateHover(object, x, y);
    if (cursor) {
        const CObjectState *state = object ? object->GetCurrentState() : nullptr;
        // The angle changes only over an object; over bare background just the cursor kind is
        // reset.
        if (object)
            cursor->SetAngle(static_cast<float>(state ? state->GetCursorDirection() : 0));
        cursor->SetCursorKind(state ? state->GetCursorKind() : CursorImplBase::kPointer);
    }
    m_effectManager->MouseMove(x, y);
}

void CScene::MouseDown(int x, int y, int button, int clicks)
{
    // Only the left button reaches the border and the objects, and a left press outside the scene
    // ends here before the effects see it. Other buttons go straight to the effects.
    if (button == 0) {
        if (m_border)
            m_border->MouseDown(x, y, 0, clicks);
        if (!ContainsPoint(x, y))
            return;
        if (CObject *object = GetObjectAt(x, y))
            object->MouseDown(x, y, 0, clicks);
    }
    m_effectManager->MouseDown(x, y, button, clicks);
}

void CScene::MouseUp(int x, int y, int button, int clicks)
{
    CGameContainer *container = GameContainerOf(this);
    // Read afresh at each use, because the click may take, use or send back the held item between
    // the first event and the last.
    const auto held = [container] { return container ? container->GetCursorItemName() : kNothingHeld; };
    // The objects get a chance to claim the click before anything else happens. If any of them
    // starts something, the border, the objects' own handling and the effects are all skipped.
    if (button == 0 && FireEvent(kEventPreSceneLeftMouse, held()) > 0)
        return;
    if (button == 0 || button == 1) {
        // The border takes part only while the play screen allows leaving, so a close-up cannot be
        // closed in between.
        if (m_border && container && container->CanLeaveScene()) {
            m_border->MouseUp(x, y, button, clicks);
            if (m_border->WasClosePressed()) {
                container->ReturnToPreviousScene();
                // The scene has just been left, so the same click must not go on to an object or
                // the effects.
                return;
            }
        }
        if (CObject *object = GetObjectAt(x, y)) {
            object->MouseUp(x, y, button, clicks);
        } else if (container) {
            // A click on nothing sends back whatever is held.
            container->ClearCursor(true);
            container->OnWrongClick(x, y);
        }
    }
    m_effectManager->MouseUp(x, y, button, clicks);
    FireEvent(kEventSceneLeftMouse, held());
}

void CScene::MouseDrag(int x, int y)
{
    m_effectManager->MouseDrag(x, y);
}

void CScene::KeyDown(int key)
{
    (void)key;
    FireEvent(kEventKeyPress, std::wstring());
}

// Each coordinate is checked on its own: a value out of range is dropped and the old one stays,
// while the other is still applied. The scene becomes dirty even if neither changed.
void CScene::SetPosition(float x, float y)
{
    if (x != m_transform.x && IsTransformValueInRange(x))
        m_transform.x = x;
    if (y != m_transform.y && IsTransformValueInRange(y))
        m_transform.y = y;
    m_dirty = true;
}

void CScene::SetCenter(float x, float y)
{
    if (x != m_transform.centerX && IsTransformValueInRange(x))
        m_transform.centerX = x;
    if (y != m_transform.centerY && IsTransformValueInRange(y))
        m_transform.centerY = y;
    m_dirty = true;
}

// The range check is left to the transform record, unlike in SetPosition and SetAngle.
void CScene::SetScale(float x, float y)
{
    m_transform.SetScale(x, y);
    m_dirty = true;
}

void CScene::SetAngle(float angle)
{
    if (IsTransformValueInRange(angle))
        m_transform.angle = angle;
    m_dirty = true;
}

void CScene::SetColor(int r, int g, int b, int a)
{
    m_transform.SetColor(r, g, b, a);
    m_dirty = true;
}

void CScene::Recompute(int ms)
{
    // The transition moves first, so the border below is placed by this step's transform and does
    // not lag one step behind.
    if (m_transformer)
        m_transformer->Update(ms);
    if (m_border) {
        m_border->SetTransform(m_transform.x, m_transform.y, m_transform.scaleX, m_transform.scaleY);
        m_border->Update(ms);
    }
    // Cleared last, since any setter called during the transition's step marks the scene dirty
    // again.
    m_dirty = false;
}

// A change in a close-up counts for its parent as well, through the recursion over sub-scenes.
// Tasks are not included here; Save checks them separately.
bool CScene::IsChanged()
{
    const auto changed = [](auto *entry) { return entry->IsChanged(); };
    return m_changed || std::any_of(m_objects.begin(), m_objects.end(), changed) ||
           std::any_of(m_subScenes.begin(), m_subScenes.end(), changed) ||
           std::any_of(m_trajectories.begin(), m_trajectories.end(), changed);
}

namespace {

// Writes each entry's node into a group child, made only when one of them changed.
template <typename Entry> void SaveGroup(CDataContainer *own, const wchar_t *group, const std::vector<Entry *> &entries)
{
    if (std::none_of(entries.begin(), entries.end(), [](Entry *entry) { return entry->IsChanged(); }))
        return;
    CDataContainer *node = own->AddContainer(group);
    // Once the group exists, unchanged entries are asked to save too. A close-up, for instance,
    // uses that call to remove its outdated node.
    for (Entry *entry : entries)
        entry->Save(node);
}

template <typename Entry> void LoadGroup(CDataContainer *own, const wchar_t *group, const std::vector<Entry *> &entries)
{
    // Without the group no entry's Load is called, so the entries keep the state the scene file
    // gave them.
    if (CDataContainer *node = own->GetContainer(group)) {
        for (Entry *entry : entries)
            entry->Load(node);
    }
}

// A queued event's key is its index, written in decimal; anything else sorts last.
long QueueKeyNumber(const std::wstring &key)
{
    // With these numbers "2" sorts before "10". Keys that are no number all share the largest
    // value, and the stable sort keeps their order among themselves.
    int number = 0;
    return ParseDecimalInt(key, number) ? number : std::numeric_limits<long>::max();
}

} // namespace

void CScene::Save(CDataContainer *node)
{
    if (!node)
        return;
    const auto changed = [](auto *entry) { return entry->IsChanged(); };
    // IsChanged does not look at tasks, so without this check progress in a task alone would be
    // lost.
    const bool tasksChanged = std::any_of(m_tasks.begin(), m_tasks.end(), changed);
    if (!IsChanged() && !tasksChanged) {
        // As the scene file has it: a node of an earlier save (an action
        // that has ended since, say) must not outlive this save.
        node->RemoveContainer(GetName());
        return;
    }
    CDataContainer *own = node->AddContainer(GetName(), true);
    if (m_visited)
        own->SetInt(L"Visited", 1);
    m_openMode.Save(own);
    if (!m_queuedEvents.empty()) {
        CDataContainer *queue = own->AddContainer(L"QueuedEvent", true);
        // Newest first, as the queue is delivered.
        for (size_t i = m_queuedEvents.size(); i-- > 0;) {
            const CSceneQueuedEvent &event = m_queuedEvents[i];
            // The key is the event's index and the value its argument and kind: the third event,
            // with argument "door" and kind 7, is written as key "2" and value "door:7". The key
            // keeps the original order whatever the order of writing.
            queue->SetString(std::to_wstring(i), event.argument + L":" + std::to_wstring(event.kind));
        }
    }
    SaveGroup(own, L"Scenes", m_subScenes);
    SaveGroup(own, L"Objects", m_objects);
    SaveGroup(own, L"Tasks", m_tasks);
    SaveGroup(own, L"Trajectories", m_trajectories);
}

void CScene::Load(CDataContainer *node)
{
    // Only the first call has an effect, even if it finds no node, so a later one cannot overwrite
    // progress made since or queue the saved events twice.
    if (m_restored)
        return;
    m_restored = true;
    CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    m_visited = own->GetInt(L"Visited", 0) == 1;
    m_openMode.Load(own);
    if (const CDataContainer *queue = own->GetContainer(L"QueuedEvent")) {
        // By the number of the key: in text order "10" would come before "2".
        std::vector<std::pair<std::wstring, std::wstring>> values(queue->Strings().begin(),
                                                                  queue->Strings().end());
        std::stable_sort(values.begin(), values.end(), [](const auto &a, const auto &b) {
            return QueueKeyNumber(a.first) < QueueKeyNumber(b.first);
        });
        // Appending by rising index rebuilds the queue in the order it was filled, so
        // FireQueuedEvents again delivers the newest first.
        for (const auto &[key, value] : values) {
            const size_t colon = value.find(L':');
            // An entry without a colon has no kind to read and is passed over.
            if (colon == std::wstring::npos)
                continue;
            int kind = 0;
            ParseDecimalInt(value.substr(colon + 1), kind);
            m_queuedEvents.push_back({kind, 0, value.substr(0, colon)});
        }
    }
    LoadGroup(own, L"Scenes", m_subScenes);
    LoadGroup(own, L"Objects", m_objects);
    LoadGroup(own, L"Tasks", m_tasks);
    LoadGroup(own, L"Trajectories", m_trajectories);
    // The restored state differs from the scene file, so the scene must count as changed;
    // otherwise the next Save would remove its node.
    m_changed = true;
}

} // namespace QVGame
