/*
 * Holds one look of an object: its transform, flags and media, which may be an image, a movie or a
 * text. Init stores the media as a description, and LoadResources turns it into real resources on
 * the first Activate or show, then discards it. Activate and Deactivate start and hold the effects
 * and the movie, while video reports are passed on to the owning object as events. Setters record
 * each real change as a bit; Save writes the values whose bits are set, and Load puts them back
 * through the same setters.
 */
#include "framework/game/scene/CObjectState.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/object_state_media.h"
#include "framework/game/scene/saved_value_reader.h"

#include <climits>

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

// Calls visit(state) for the current state of every object that encloses the
// state's own object, innermost first, while visit returns true; false when an
// enclosing object has no current state.
template <typename Visit> bool ForEachEnclosingState(const CObjectState *state, Visit visit)
{
    // The walk starts above the state's own object, so the state itself is not visited, and it
    // ends at the first ancestor that is not an object, such as the scene.
    const CEntryBase *own = state->GetParent();
    for (const CEntryBase *up = own ? own->GetParent() : nullptr; up; up = up->GetParent()) {
        const auto *object = dynamic_cast<const CObject *>(up);
        if (!object)
            break;
        const CObjectState *current = object->GetCurrentState();
        if (!current)
            return false;
        if (!visit(current))
            break;
    }
    return true;
}

} // namespace

CObjectState::CObjectState(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database)
{
}

// The image was taken through LoadStateImage and is given back here by hand; the movie and the
// label are released by their smart pointers.
CObjectState::~CObjectState()
{
    ReleaseStateImage(m_image);
}

// Only plain values are taken over at once. What concerns media goes into the description, so that
// creating a scene does not load every picture and video in it.
void CObjectState::Init(const CObjectStateAttributes &attributes)
{
    m_transform = attributes.transform;
    m_drawMode = attributes.drawMode;
    m_hitTest = attributes.hitTest;
    m_cursorKind = attributes.cursorKind;
    m_cursorDirection = attributes.cursorDirection;
    m_layer = attributes.layer;
    // A size of 0 or less counts as not given and leaves the field alone, which lets ResolveSize
    // fill it from the media later.
    if (attributes.width > 0)
        m_width = attributes.width;
    if (attributes.height > 0)
        m_height = attributes.height;
    m_cursorX = attributes.cursorX;
    m_cursorY = attributes.cursorY;
    m_hintX = attributes.hintX;
    m_hintY = attributes.hintY;
    m_clipRect = attributes.clipRect;
    m_enabled = attributes.enabled;
    m_visible = attributes.visible;
    m_startTime = attributes.startTime;
    m_description = std::make_unique<CObjectStateDescription>();
    CObjectStateDescription &description = *m_description;
    description.image = attributes.image;
    description.movie = attributes.movie;
    description.looped = attributes.movieLooped;
    description.playOnShow = attributes.moviePlay;
    description.once = attributes.movieOnce;
    description.modal = attributes.movieModal;
    description.skipMode = attributes.skipMode;
    description.textId = attributes.text;
    description.fontName = attributes.textFont;
    description.alignH = attributes.textAlignH;
    description.alignV = attributes.textAlignV;
    description.textStart = attributes.textStart;
    description.textLength = attributes.textLength;
    description.fontScale = attributes.fontScale;
}

CObject *CObjectState::GetObject() const
{
    return dynamic_cast<CObject *>(m_parent);
}

// The search up the tree is done once and its result kept, even when it is null; m_sceneKnown
// tells a null result from one not yet looked for.
CScene *CObjectState::GetScene()
{
    if (!m_sceneKnown) {
        m_scene = GetParentScene();
        m_sceneKnown = true;
    }
    return m_scene;
}

// The effect is registered with the scene's manager and also listed here, so that Activate and
// Deactivate can resume and pause it. Without a scene it is only listed.
void CObjectState::AddEffect(CEffectLogicBase *effect)
{
    if (!effect)
        return;
    if (CScene *scene = GetScene())
        scene->GetEffectManager()->AddEffect(effect);
    m_effects.push_back(effect);
}

// Before loading the name comes from the description, afterwards from the image. If loading gave
// no image the name is empty, since the description is gone by then.
std::wstring CObjectState::GetImageName() const
{
    if (m_image)
        return StateImageName(m_image);
    return m_description ? m_description->image : std::wstring();
}

void CObjectState::LoadResources()
{
    if (m_loaded)
        return;
    // Set before any loading starts, so the work is done once and a failed load is not tried again
    // at the next Activate.
    m_loaded = true;
    if (!m_description)
        return;
    LoadImage();
    LoadMovie();
    LoadText();
    // Without pixels to test, the rectangle decides (a given rectangle stays).
    if (!m_image && !m_movie && m_hitTest.mode != kHitGivenRect)
        m_hitTest.mode = kHitRect;
    // Decided after all three loads, as any one of them is enough to make the state not empty. The
    // description is dropped last because the loaders read from it.
    m_empty = !m_image && !m_movie && !m_label;
    m_description.reset();
}

void CObjectState::LoadImage()
{
    if (!m_description->image.empty())
        m_image = LoadStateImage(m_description->image);
}

// Builds the player and its settings from the description. A skip mode of 0 turns skipping off,
// and the delay is set only when it is on.
void CObjectState::LoadMovie()
{
    const CObjectStateDescription &description = *m_description;
    if (description.movie.empty())
        return;
    auto *settings = new CVideoPlayerSettings;
    settings->skipEnabled = description.skipMode != 0;
    if (settings->skipEnabled)
        settings->skipDelay = 2500;
    settings->clickToSkip = false;

    // Stays at its default when the state belongs to no scene.
    QVCommon::Rect rect;
    CScene *scene = GetScene();
    if (scene)
        scene->GetScreenRect(rect.x, rect.y, rect.width, rect.height);
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // These settings are for a movie in a sub-scene that is no larger than the screen in either
    // direction; one larger in width or height keeps the default backdrop.
    if (scene && scene->IsSubScene() && application && m_width <= application->GetScreenWidth() &&
        m_height <= application->GetScreenHeight()) {
        settings->defaultBackdrop = false;
        if (!scene->IsFullScreen()) {
            int width = 0, height = 0;
            scene->GetSize(width, height);
            // Ties the skip position to the sub-scene instead of the whole screen: for a scene 800
            // wide it is (800, 0).
            settings->skipPosition = QVCommon::Point(width, 0);
        }
    }
    // The state's path is part of the player's name, so two states that show the same movie get
    // different names. The state passes itself along as the receiver of the video reports.
    m_movie.reset(CurrentStaffCreator().CreateVideoPlayer(GetPathText() + L"_" + description.movie, description.movie,
                                                   description.looped, rect, this));
    m_movie->ApplySettings(settings);
    m_playOnShow = description.playOnShow;
    m_once = description.once;
    m_modalMovie = description.modal;
    m_skipMode = description.skipMode;
    // A video that is not ready will report nothing by itself. The pending flag makes Update send
    // the start and end in its place, so that scripts waiting for them can go on.
    if (!IsStateVideoReady(m_movie.get())) {
        m_videoPending = true;
        m_videoStartSent = false;
        m_videoEndSent = false;
    }
}

// Both a text and a font are needed; with either missing there is no label. The size, angle and
// color are those of the state at this moment.
void CObjectState::LoadText()
{
    const CObjectStateDescription &description = *m_description;
    if (description.textId.empty() || description.fontName.empty())
        return;
    auto label = std::make_unique<QVCommon::UILabel>(description.textId, description.fontName, m_width, m_height,
                                                     m_transform.angle != 0.0f);
    label->SetHorizontalAlign(description.alignH);
    label->SetVerticalAlign(description.alignV);
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    // Without a text library the id itself is shown.
    label->SetText(texts ? texts->GetText(description.textId) : description.textId, description.textStart,
                   description.textLength);
    label->SetColor(QVCommon::Color(m_transform.r, m_transform.g, m_transform.b, m_transform.a));
    label->SetScale(description.fontScale);
    m_label = std::move(label);
}

// Play is called even when the movie should not run on show; it is then paused at once and
// m_moviePlaying stays as it was. A finished movie is not started again.
void CObjectState::StartMovie()
{
    if (!m_movie || IsMovieFinished())
        return;
    m_movie->Play();
    if (m_playOnShow)
        m_moviePlaying = true;
    else
        m_movie->PauseVideoSprite();
}

// The playing flag is cleared in any case, so a held movie stops counting as blocking, but a
// finished movie is not paused again.
void CObjectState::HoldMovie()
{
    if (!m_movie)
        return;
    m_moviePlaying = false;
    if (!IsMovieFinished())
        m_movie->PauseVideoSprite();
}

// Resources are loaded even if the state cannot start yet.
void CObjectState::Activate()
{
    LoadResources();
    CSceneDatabase *database = GetDatabase();
    CGameContainer *container = database ? database->GetGameContainer() : nullptr;
    CScene *top = container ? container->GetActiveScenes().GetFromTop(0) : nullptr;
    // Starting requires that the top active scene has this state's scene name and that the state
    // is not active already. Otherwise m_active stays as it is, and a later call can still start a
    // state that was too early.
    if (!top || top->GetPath().GetSceneName() != GetPath().GetSceneName() || m_active)
        return;
    m_active = true;
    // Each activation begins afresh: time returns to the start time, and a pending video may
    // report its start and end once more.
    m_time = m_startTime;
    m_videoStartSent = false;
    m_videoEndSent = false;
    for (CEffectLogicBase *effect : m_effects)
        effect->Resume();
    // Has to follow LoadResources, because the size is taken from the loaded image or movie.
    ResolveSize();
    StartMovie();
}

// Does nothing for an inactive state, so effects are paused once for each time they were resumed
// by Activate.
void CObjectState::Deactivate()
{
    if (!m_active)
        return;
    for (CEffectLogicBase *effect : m_effects)
        effect->Pause();
    m_active = false;
    HoldMovie();
}

// Changes the state's own flag, but what follows depends on the effective visibility: shown inside
// a hidden parent, the movie stays held. Showing may be the moment when the resources are first
// loaded.
void CObjectState::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    RecordChange(kChangedVisible);
    if (IsVisible()) {
        LoadResources();
        StartMovie();
    } else {
        HoldMovie();
    }
}

// True only if this state and the current state of each enclosing object are visible. An enclosing
// object with no current state hides everything inside it.
bool CObjectState::IsVisible() const
{
    bool visible = m_visible;
    const bool complete = ForEachEnclosingState(this, [&](const CObjectState *state) {
        visible = visible && state->m_visible;
        return true;
    });
    return visible && complete;
}

// Follows the same rule as IsVisible. An enabled state inside a disabled parent answers false
// while its own flag stays true, so enabling the parent is enough to bring it back.
bool CObjectState::IsEnabled() const
{
    bool enabled = m_enabled;
    const bool complete = ForEachEnclosingState(this, [&](const CObjectState *state) {
        enabled = enabled && state->m_enabled;
        return true;
    });
    return enabled && complete;
}

// The answer tells whether the own flag changed, not whether the state is now effectively enabled.
bool CObjectState::SetOwnEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return false;
    m_enabled = enabled;
    RecordChange(kChangedEnabled);
    return true;
}

// Fills in the size only if both sides are 0; a state given as 0 by 50 keeps that. The change is
// not recorded, since the size follows from the media and need not be saved.
void CObjectState::ResolveSize()
{
    if (m_width != 0 || m_height != 0)
        return;
    if (m_image) {
        StateImageCellSize(m_image, m_width, m_height);
    } else if (m_movie) {
        m_movie->GetFrameSize(m_width, m_height);
    }
}

// The media's own size comes first. A movie that does not yet give a positive width and height is
// passed over in favour of the state's stored size.
void CObjectState::GetFrameSize(int &width, int &height)
{
    if (m_image) {
        StateImageCellSize(m_image, width, height);
        return;
    }
    if (m_movie) {
        m_movie->GetFrameSize(width, height);
        if (width > 0 && height > 0)
            return;
    }
    width = m_width;
    height = m_height;
}

// The two marks work together: m_changed lets Save run at all, and the bit tells it which values
// to write.
void CObjectState::RecordChange(int bit)
{
    m_changeBits |= bit;
    m_changed = true;
}

// Each axis is judged separately: a valid new x is taken even when y is out of range, and y then
// keeps its old value. Nothing is recorded if neither moved.
void CObjectState::SetPosition(float x, float y)
{
    bool changed = false;
    if (x != m_transform.x && IsTransformValueInRange(x)) {
        m_transform.x = x;
        changed = true;
    }
    if (y != m_transform.y && IsTransformValueInRange(y)) {
        m_transform.y = y;
        changed = true;
    }
    if (changed)
        RecordChange(kChangedPosition);
}

void CObjectState::SetCenter(float x, float y)
{
    bool changed = false;
    if (x != m_transform.centerX && IsTransformValueInRange(x)) {
        m_transform.centerX = x;
        changed = true;
    }
    if (y != m_transform.centerY && IsTransformValueInRange(y)) {
        m_transform.centerY = y;
        changed = true;
    }
    if (changed)
        RecordChange(kChangedCenter);
}

// There is no range check here; Load limits saved sizes before they reach this method.
void CObjectState::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    RecordChange(kChangedSize);
}

void CObjectState::SetAngle(float angle)
{
    if (angle == m_transform.angle || !IsTransformValueInRange(angle))
        return;
    m_transform.angle = angle;
    RecordChange(kChangedAngle);
}

// The transform decides whether the scale is accepted, and only then is the change recorded.
void CObjectState::SetScale(float x, float y)
{
    if (m_transform.SetScale(x, y))
        RecordChange(kChangedScale);
}

void CObjectState::SetColor(int r, int g, int b, int a)
{
    if (r == m_transform.r && g == m_transform.g && b == m_transform.b && a == m_transform.a)
        return;
    if (m_transform.SetColor(r, g, b, a))
        RecordChange(kChangedColor);
}

// A side given as kUnsetValue is left alone, so passing it for all but the width changes the width
// only. One bit covers the four sides, and Save writes them together.
void CObjectState::SetClipRect(int x, int y, int width, int height)
{
    bool changed = false;
    const int values[4] = {x, y, width, height};
    int *fields[4] = {&m_clipRect.x, &m_clipRect.y, &m_clipRect.width, &m_clipRect.height};
    for (int i = 0; i < 4; ++i) {
        if (values[i] != *fields[i] && values[i] != kUnsetValue) {
            *fields[i] = values[i];
            changed = true;
        }
    }
    if (changed)
        RecordChange(kChangedClip);
}

// Records the new layer but does not reorder the siblings; that takes SortChildrenByLayer on the
// parent.
void CObjectState::SetLayer(int layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    RecordChange(kChangedLayer);
}

void CObjectState::GetColor(int &r, int &g, int &b, int &a) const
{
    r = m_transform.r;
    g = m_transform.g;
    b = m_transform.b;
    a = m_transform.a;
}

void CObjectState::GetScale(float &x, float &y) const
{
    x = m_transform.scaleX;
    y = m_transform.scaleY;
}

// The fraction is cut off toward zero: 10.9 gives 10 and -10.9 gives -10.
void CObjectState::GetCenter(int &x, int &y) const
{
    x = static_cast<int>(m_transform.centerX);
    y = static_cast<int>(m_transform.centerY);
}

// The state's time runs only while it is active, whereas the movie and m_inverseAge advance with
// every call, as for the outgoing state of a cross-fade.
void CObjectState::Update(int ms)
{
    if (m_active)
        m_time += ms;
    if (m_movie)
        m_movie->Update(ms);
    m_inverseAge += ms;
    // A once-video that is done never starts again, not even in pretence.
    if (m_videoPending && m_movie && !IsMovieFinished()) {
        // The pretended reports are spread over two updates: the first sends the start, the second
        // the completion. After that nothing is sent until Activate clears both flags.
        if (!m_videoStartSent) {
            m_videoStartSent = true;
            OnVideoStarted(m_movie->GetClipName());
        } else if (!m_videoEndSent) {
            m_videoEndSent = true;
            OnVideoCompleted(m_movie->GetClipName());
        }
    }
}

void CObjectState::FireVideoEvent(int kind, const std::wstring &clip)
{
    if (CObject *object = GetObject())
        object->FireEvent(kind, clip);
}

// The flags are settled before the event is fired, so actions started by it already find the movie
// stopped and, for a once-movie, done. The done mark is recorded and therefore saved.
void CObjectState::OnVideoCompleted(const std::wstring &clip)
{
    if (!GetObject())
        return;
    m_moviePlaying = false;
    if (m_once && !m_movieDone) {
        if (m_movie)
            m_movie->Pause(false);
        m_movieDone = true;
        RecordChange(kChangedMovieDone);
    }
    FireVideoEvent(kEventVideoCompleted, clip);
}

void CObjectState::OnVideoStarted(const std::wstring &clip)
{
    FireVideoEvent(kEventVideoStarted, clip);
}

// Each new round of a looped movie is reported as a start, and no completion is sent for the round
// that ended.
void CObjectState::OnVideoLooped(const std::wstring &clip)
{
    FireVideoEvent(kEventVideoStarted, clip);
}

// The skip mode decides how a stopped movie looks to scripts: 2 reports it as skipped, 1 as
// completed like a movie that ran to its end, and other modes send nothing.
void CObjectState::OnVideoStopped(const std::wstring &clip)
{
    if (m_skipMode == 2)
        FireVideoEvent(kEventVideoSkipped, clip);
    else if (m_skipMode == 1)
        FireVideoEvent(kEventVideoCompleted, clip);
}

// Does the same bookkeeping as OnVideoCompleted but fires no event, so restoring a save does not
// run the completion actions again.
void CObjectState::MarkMovieDone()
{
    if (!m_movie)
        return;
    m_moviePlaying = false;
    if (m_once && !m_movieDone) {
        m_movie->Pause(false);
        m_movieDone = true;
        RecordChange(kChangedMovieDone);
    }
}

// Handles both stages of loading: with a movie present it is stopped now, and before that the once
// flag is read from the description. A state that is loaded and has no movie is left alone.
void CObjectState::RestoreMovieDone()
{
    if (m_movie) {
        MarkMovieDone();
    } else if (m_description && m_description->once && !m_movieDone) {
        // The video is made only when first needed: it starts out done then.
        m_movieDone = true;
        RecordChange(kChangedMovieDone);
    }
}

void CObjectState::MouseMove(int x, int y)
{
    if (!m_movie)
        return;
    // The local x and y are converted in place, so the movie receives the point in its own
    // coordinates. The other mouse methods do the same.
    ToMoviePoint(x, y);
    m_movie->MouseMove(x, y);
}

void CObjectState::MouseDown(int x, int y, int button, int clicks)
{
    if (!m_movie)
        return;
    ToMoviePoint(x, y);
    m_movie->MouseDown(x, y, button, clicks);
}

void CObjectState::MouseUp(int x, int y, int button, int clicks)
{
    if (!m_movie)
        return;
    ToMoviePoint(x, y);
    m_movie->MouseUp(x, y, button, clicks);
}

void CObjectState::MouseDrag(int x, int y)
{
    if (!m_movie)
        return;
    ToMoviePoint(x, y);
    m_movie->MouseDrag(x, y);
}

// Only values whose bit is set are written, so a missing key means that the value from the scene
// file still holds. The node is added under the state's name, by which Load finds it.
void CObjectState::Save(CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    CDataContainer *own = node->AddContainer(GetName());
    const int bits = m_changeBits;
    // Far-off positions written by scripts saturate instead of overflowing.
    const auto truncated = [](float value) { return QVCommon::TruncateToInt(value); };
    if (bits & kChangedPosition) {
        own->SetInt(L"x", truncated(m_transform.x));
        own->SetInt(L"y", truncated(m_transform.y));
    }
    if (bits & kChangedSize) {
        own->SetInt(L"w", m_width);
        own->SetInt(L"h", m_height);
    }
    // The fraction is lost on saving: 12.7 degrees comes back as 12.
    if (bits & kChangedAngle)
        own->SetInt(L"a", truncated(m_transform.angle));
    if (bits & kChangedScale) {
        // Scales are kept as whole thousandths, so 1.25 is written as 1250 and Load multiplies it
        // by 0.001. Without this a scale below 1 would be cut to 0.
        own->SetInt(L"sx", truncated(m_transform.scaleX * 1000.0f));
        own->SetInt(L"sy", truncated(m_transform.scaleY * 1000.0f));
    }
    // Of the color only the alpha is written; Load sets the other three parts to 255.
    if (bits & kChangedColor)
        own->SetInt(L"ca", m_transform.a);
    if (bits & kChangedLayer)
        own->SetInt(L"l", m_layer);
    if (bits & kChangedVisible)
        own->SetInt(L"v", m_visible ? 1 : 0);
    if (bits & kChangedEnabled)
        own->SetInt(L"e", m_enabled ? 1 : 0);
    if (bits & kChangedMovieDone)
        own->SetInt(L"md", m_movieDone ? 1 : 0);
    if (bits & kChangedCenter) {
        own->SetInt(L"cx", truncated(m_transform.centerX));
        own->SetInt(L"cy", truncated(m_transform.centerY));
    }
    if (bits & kChangedClip) {
        own->SetInt(L"clipx", m_clipRect.x);
        own->SetInt(L"clipy", m_clipRect.y);
        own->SetInt(L"clipw", m_clipRect.width);
        own->SetInt(L"cliph", m_clipRect.height);
    }
}

// Values go through the setters, which record what differs from the present value, so the next
// save contains it again. Values stored in pairs or as a clip rectangle are used only when all
// their keys are present.
void CObjectState::Load(CDataContainer *node)
{
    const CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    // Places stay where a transform can be, sizes and clips within any
    // screen's reach, scales within a thousand times, the alpha within a byte.
    SavedValueReader values(*own, "ObjectState::Load");
    const auto has = [&values](const wchar_t *key) { return values.Has(key); };
    const auto place = [&values](const wchar_t *key) {
        return values.Int(key, -kTransformValueLimit, kTransformValueLimit);
    };
    const auto clip = [&values](const wchar_t *key) {
        return values.Int(key, -kMaxSavedCoordinate, kMaxSavedCoordinate);
    };
    const auto size = [&values](const wchar_t *key) { return values.Int(key, 0, kMaxSavedCoordinate); };
    const auto value = [&values](const wchar_t *key) { return values.Int(key, INT_MIN, INT_MAX); };
    constexpr int kMaxScale = 1000 * 1000; // thousandths
    if (has(L"x") && has(L"y"))
        SetPosition(static_cast<float>(place(L"x")), static_cast<float>(place(L"y")));
    if (has(L"w") && has(L"h"))
        SetSize(size(L"w"), size(L"h"));
    // The limits here are those of an int; SetAngle itself refuses an angle outside the
    // transform's range.
    if (has(L"a"))
        SetAngle(static_cast<float>(value(L"a")));
    if (has(L"sx") && has(L"sy"))
        SetScale(values.Int(L"sx", -kMaxScale, kMaxScale) * 0.001f, values.Int(L"sy", -kMaxScale, kMaxScale) * 0.001f);
    if (has(L"ca"))
        SetColor(255, 255, 255, values.Int(L"ca", 0, 255));
    if (has(L"l"))
        SetLayer(value(L"l"));
    // May load the resources and start the movie if the state becomes visible. The done mark is
    // restored after this, and RestoreMovieDone copes with a movie that exists by then as well as
    // with one not yet made.
    if (has(L"v"))
        SetVisible(value(L"v") == 1);
    if (has(L"e"))
        SetOwnEnabled(value(L"e") == 1);
    if (has(L"md") && value(L"md") == 1)
        RestoreMovieDone();
    if (has(L"cx") && has(L"cy"))
        SetCenter(static_cast<float>(place(L"cx")), static_cast<float>(place(L"cy")));
    if (has(L"clipx") && has(L"clipy") && has(L"clipw") && has(L"cliph"))
        SetClipRect(clip(L"clipx"), clip(L"clipy"), size(L"clipw"), size(L"cliph"));
    m_changed = true;
}

} // namespace QVGame
