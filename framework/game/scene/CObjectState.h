#pragma once
// One look of a scene object: a picture (still, multi-cell or animated), a
// video or a text, with its transform, colour, draw mode, hit-test rule,
// layer, cursor, hint point, clip rectangle, visibility and enabled flags and
// the scene effects attached to it. It loads what it shows when first needed,
// keeps its own clock, controls its video, turns the video's notices into
// events of its object, and saves only what changed since the scene file.
//
// Its geometry (the transform chain through the enclosing objects and the
// scene, drawing in three passes, hit testing, bounds and points) is in
// CObjectStateGeometry.cpp and CObjectStateDraw.cpp.
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"
#include "framework/game/scene/CTransformParams.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/media/video/ISpriteVideoListener.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class UILabel;
struct PixelShaderEntry;
} // namespace QVCommon

namespace QVGame {

class CEffectLogicBase;
class CObject;
class CScene;
class CVideoPlayerBase;

// The resource names and settings of a state, kept until its resources load.
struct CObjectStateDescription {
    std::wstring image;
    std::wstring movie;
    bool looped = false;
    bool playOnShow = true;
    bool once = false;
    bool modal = false;
    int skipMode = 0;
    std::wstring textId;
    std::wstring fontName;
    int alignH = 0;
    int alignV = -1;
    int textStart = 0;
    int textLength = -1;
    float fontScale = 1.0f;
};

// The colour a chain draws with: the first record's, each component scaled by
// every further record's (255 keeps it).
QVCommon::Color ComposeChainColor(const std::vector<CTransformParams> &chain);

class CObjectState : public CNamedEntryBase,
                     public QVCommon::CProgressKeeper,
                     public QVCommon::IUpdateable,
                     public QVCommon::IDrawable,
                     public ITransformable,
                     public QVCommon::ISpriteVideoListener,
                     public QVCommon::IMouseTarget {
public:
    // Which saved attributes changed.
    enum ChangeBit {
        kChangedPosition = 0x1,
        kChangedSize = 0x2,
        kChangedAngle = 0x4,
        kChangedScale = 0x8,
        kChangedColor = 0x10,
        kChangedLayer = 0x20,
        kChangedVisible = 0x40,
        kChangedEnabled = 0x80,
        kChangedMovieDone = 0x100,
        kChangedCenter = 0x200,
        kChangedClip = 0x400,
    };
    // The passes of DrawEffects.
    enum EffectPass { kPassUnder = 0, kPassState = 1, kPassOver = 2 };

    CObjectState(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database);
    ~CObjectState() override;

    // Everything the scene file says of the state.
    void Init(const CObjectStateAttributes &attributes);
    // Registers the effect with the enclosing scene's effect manager.
    void AddEffect(CEffectLogicBase *effect);
    // Loads image, video and text, once.
    void LoadResources();

    // Becomes the running state, only in the topmost active scene.
    void Activate();
    void Deactivate();

    // Own flags and the effective ones, and-ed with the current states of
    // every enclosing object above the own object.
    void SetVisible(bool visible);
    bool IsVisible() const;
    bool IsEnabled() const;
    bool GetOwnVisible() const { return m_visible; }
    bool GetOwnEnabled() const { return m_enabled; }
    // The own enabled flag, recorded as a change; whether it changed.
    bool SetOwnEnabled(bool enabled);

    // Width and height from the image or video when both are 0.
    void ResolveSize();
    // The drawn frame: one cell of a multi-cell image, the video frame, or the state's size.
    void GetFrameSize(int &width, int &height);

    void SetSize(int width, int height);
    void SetClipRect(int x, int y, int width, int height);
    void SetPosition(float x, float y) override;
    void SetCenter(float x, float y) override;
    void SetScale(float x, float y) override;
    void SetAngle(float angle) override;
    void SetColor(int r, int g, int b, int a) override;
    // The colour for the frames drawn until it is set back, not recorded as
    // a change of the game (a flash shows its bolt so).
    void SetShownColor(int r, int g, int b, int a) { m_transform.SetColor(r, g, b, a); }
    const CTransformParams &GetTransform() override { return m_transform; }
    void GetColor(int &r, int &g, int &b, int &a) const;
    float GetAngle() const { return m_transform.angle; }
    void GetScale(float &x, float &y) const;
    void GetCenter(int &x, int &y) const;

    void Update(int ms) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    // A once-video counts as played to its end.
    void MarkMovieDone();

    // Notices of the video (argument: the clip name).
    void OnVideoCompleted(const std::wstring &clip) override;
    void OnVideoStarted(const std::wstring &clip) override;
    void OnVideoLooped(const std::wstring &clip) override;
    void OnVideoStopped(const std::wstring &clip) override;

    // Pointer input for the video's skip button.
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    // Geometry: the chain of transform records, innermost first (the state's
    // own, then the current states of the enclosing objects, then the scene's
    // when asked), and what is computed from it.
    void CollectTransforms(std::vector<CTransformParams> &chain, bool withScene);
    QVCommon::QvTransform GetWorldTransform(QVCommon::QvTransform &transform, bool withScene);
    void GetScenePosition(float &x, float &y);
    void GetScreenPosition(float &x, float &y);
    void GetScreenSize(float &width, float &height);
    void GetScreenQuad(QVCommon::Vector2 corners[4], bool withScene);
    void GetScreenBounds(float &centerX, float &centerY, float &extentX, float &extentY, bool withScene);
    void GetHintBounds(float &centerX, float &centerY, float &extentX, float &extentY, bool withScene);
    void GetCursorOffset(int &x, int &y);
    void LocalToScreen(int &x, int &y);
    bool GetRandomLocalPoint(int &x, int &y, int mode);
    bool GetRandomScreenPoint(int &x, int &y);
    // Makes a screen point relative to an enclosing close-up that is not full screen.
    void ToMoviePoint(int &x, int &y);
    bool HitTest(int x, int y, bool onlyWhenEnabled);

    // Drawing inside the object's draw: DrawUnder before everything of the
    // object, Draw (or DrawWithAlpha in a cross-fade), the object's children, DrawOver.
    void DrawUnder(QVCommon::Graphics *g);
    void Draw(QVCommon::Graphics *g) override { DrawVisible(g); }
    void DrawVisible(QVCommon::Graphics *g);
    void DrawOver(QVCommon::Graphics *g);
    // time -1: the state's own clock.
    void DrawWithTransforms(QVCommon::Graphics *g, std::vector<CTransformParams> &chain, bool noShift, int time);
    void DrawWithAlpha(float factor, QVCommon::Graphics *g);
    void DrawAt(QVCommon::Graphics *g, const CTransformParams &extra, bool extraOnly, bool noShift, int time);
    void DrawEffects(QVCommon::Graphics *g, int pass);
    void DrawOutline(QVCommon::Graphics *g, std::vector<CTransformParams> &chain);

    CObject *GetObject() const;
    CScene *GetScene();
    int GetLayer() const { return m_layer; }
    // Restored layers only.
    void SetLayer(int layer);
    int GetCursorKind() const { return m_cursorKind; }
    int GetCursorDirection() const { return m_cursorDirection; }
    int GetDrawMode() const { return m_drawMode; }
    const HitTestRule &GetHitTest() const { return m_hitTest; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetHintX() const { return m_hintX; }
    int GetHintY() const { return m_hintY; }
    // The hint point for the level editor; the saved game does not keep it.
    void SetHint(int x, int y)
    {
        m_hintX = x;
        m_hintY = y;
    }
    const QVCommon::Rect &GetClipRect() const { return m_clipRect; }
    int GetChangeBits() const { return m_changeBits; }
    int GetTime() const { return m_time; }
    bool IsActive() const { return m_active; }
    bool AreResourcesLoaded() const { return m_loaded; }
    bool IsEmpty() const { return m_empty; }
    QVCommon::CSpriteImage *GetImage() const { return m_image; }
    CVideoPlayerBase *GetMovie() const { return m_movie.get(); }
    QVCommon::UILabel *GetLabel() const { return m_label.get(); }
    const std::vector<CEffectLogicBase *> &GetEffects() const { return m_effects; }
    // The image name, from the loaded sprite or else from the description.
    std::wstring GetImageName() const;
    bool HasMovie() const { return m_movie != nullptr; }
    bool IsMovieOnce() const { return m_once; }
    bool IsMovieDone() const { return m_movieDone; }
    bool IsMoviePlaying() const { return m_moviePlaying; }
    bool IsMovieModal() const { return m_modalMovie; }
    int GetSkipMode() const { return m_skipMode; }
    // A once-video that has played: no longer started, drawn or shown with its overlay.
    bool IsMovieFinished() const { return m_once && m_movieDone; }

    // The age limit of the cached inverse transform of hit tests.
    static constexpr int kHitCacheLifetime = 500;

private:
    void RecordChange(int bit);
    // Starts or holds the video as activation does (nothing for a finished once-video).
    void StartMovie();
    // Stops the video as deactivation does.
    void HoldMovie();
    // Fires the event kind on the object, with the clip name.
    void FireVideoEvent(int kind, const std::wstring &clip);
    // The composed transform of a chain (each record: scale, rotate, translate).
    static void ComposeChain(QVCommon::QvTransform &transform, const std::vector<CTransformParams> &chain);
    // The screen-to-state transform, cached for kHitCacheLifetime ms.
    QVCommon::QvTransform &InverseTransform();
    bool HitTestLocal(int localX, int localY);
    void LoadImage();
    void LoadMovie();
    void LoadText();
    // A saved "md": the once-video is done, also when it is not made yet.
    void RestoreMovieDone();

    std::vector<CEffectLogicBase *> m_effects;
    CScene *m_scene = nullptr;
    bool m_sceneKnown = false;
    QVCommon::CSpriteImage *m_image = nullptr;
    std::unique_ptr<CVideoPlayerBase> m_movie;
    std::unique_ptr<QVCommon::UILabel> m_label;
    // The developer outline's shader, from the shader cache (which owns it).
    QVCommon::PixelShaderEntry *m_outlineShader = nullptr;
    bool m_playOnShow = true;
    bool m_once = false;
    bool m_movieDone = false;
    bool m_moviePlaying = false;
    bool m_modalMovie = false;
    int m_skipMode = 0;
    CTransformParams m_transform;
    int m_drawMode = 0;
    HitTestRule m_hitTest;
    int m_cursorKind = 0;
    int m_cursorDirection = 0;
    int m_layer = 0;
    int m_width = 0;
    int m_height = 0;
    int m_cursorX = 0;
    int m_cursorY = 0;
    int m_hintX = kUnsetValue;
    int m_hintY = kUnsetValue;
    QVCommon::Rect m_clipRect;
    bool m_enabled = false;
    bool m_visible = true;
    bool m_empty = false;
    int m_changeBits = 0;
    int m_time = 0;
    int m_startTime = 0;
    bool m_active = false;
    QVCommon::QvTransform m_inverse;
    bool m_inverseValid = false;
    int m_inverseAge = 0;
    bool m_loaded = false;
    std::unique_ptr<CObjectStateDescription> m_description;
    bool m_videoPending = false;
    bool m_videoStartSent = false;
    bool m_videoEndSent = false;
};

} // namespace QVGame
