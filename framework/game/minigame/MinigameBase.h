#pragma once
// The base of every puzzle minigame. It opens and closes as a 250-unit fade
// (the timer falls by 10 per update whatever the step) and, once closed,
// reports whether it was solved, skipped or left unsolved; it is drawn over
// the whole screen or as a window in a frame over the darkened scene, the
// game into a render target named by its id; it keeps the help and reset
// side buttons, the skip timer that the HUD's skip button waits for, the
// glints, the owned sprites and buttons of the game, the hint targets and
// its node of the "Minigames" save node. A game derives from it and answers
// the virtual operations below in the order they are listed.
//
// Open states: 0 closed, 1 opening, 2 open, 3 closing. Results: 0 solved,
// 1 skipped, 2 not solved. Game coordinates are the screen's, or relative
// to the window's corner with LocalCoordinates; side buttons, the frame and
// the reveal area work in screen coordinates.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteLayout;
class CSpriteRenderTarget;
class XMLReader;
} // namespace QVCommon

namespace QVGame {

class CGameContainer;
class CMinigameGlintSystem;
class CZoomBorderBase;
class MinigameManagerBase;

// A place a hint points at inside a minigame; itemName names a panel item
// when the target is one.
struct HintTargetRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring itemName;
};

class MinigameBase : public QVCommon::IMouseTarget,
                     public QVCommon::IKeyTarget,
                     public QVCommon::IUpdateable,
                     public QVCommon::IDrawable,
                     public QVCommon::IUIButtonListener,
                     public QVCommon::CProgressKeeper,
                     public QVCommon::ISendMessageTarget {
public:
    enum OpenState { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
    enum Result { kSolved = 0, kSkippedResult = 1, kNotSolved = 2 };
    enum SideButton { kHelpButton = 100, kResetButton = 101 };
    // Achievement events: help used, reset pressed, finished without a skip.
    enum Event { kEventHelp = 106, kEventReset = 107, kEventCompleted = 108 };
    static constexpr int kFadeLength = 250;
    static constexpr int kFadeStepPerUpdate = 10;
    static constexpr int kDefaultBottomBand = 158;
    // Opacity of the darkened scene behind a fully open window.
    static constexpr int kBackdropOpacity = 170;

    // The game mode's skip reload time is read through the manager's
    // container (0 without one).
    MinigameBase(MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    // The owned sprites, buttons, frame and glints go; the render target
    // registered under the id is unloaded.
    ~MinigameBase() override;
    MinigameBase(const MinigameBase &) = delete;
    MinigameBase &operator=(const MinigameBase &) = delete;

    // Pointer input in screen coordinates (see the source for the steps).
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    // The help and reset buttons at the right edge and their slide places.
    virtual void CreateSideButtons();
    // One slide state for all side buttons; unlisted requests are ignored.
    virtual void SetSideButtonsState(int state, int ms);
    virtual void UpdateSideButtons(int ms);
    virtual void LayoutSideButtons();
    // Empties the entry; nothing for an index outside the list.
    virtual void RemoveSideButton(int index);
    virtual void RevealSideButtons(bool checkArea, int x, int y);
    virtual void LoadSettings(QVCommon::XMLReader *reader) { (void)reader; }
    // Marks the owned sprites' pictures idle and has idle sprites purged.
    virtual void UnloadImages();
    virtual void OnCreated() {}
    virtual bool CanSkip() const { return true; }
    virtual bool IsOpen() const { return State == kOpen; }
    // In the bottom band of the visible area, or, for a window, outside it
    // (bounds inclusive); game coordinates.
    virtual bool IsOutside(int x, int y) const;
    // IsOutside for a point in screen coordinates: a left release there that
    // the game does not take closes it.
    bool IsOutsideOnScreen(int x, int y) const;
    virtual void Skip();
    virtual void OnShow() { Shown = true; }
    // Closes the help window when it is on top.
    virtual void OnHide();
    virtual bool IsShown() const { return Shown; }
    // Both skip times from the game mode's skip reload time.
    virtual void StartSkipTimer();
    virtual bool IsWaitingForItem() const { return false; }
    virtual bool IsFinished() const { return false; }
    virtual bool IsSolved() const { return false; }
    // An animation runs: the play screen marks the cursor busy.
    virtual bool IsBusy() const { return false; }
    virtual void Reset() {}
    // The one target of GetHintTarget, appended; false without one.
    virtual bool GetHintTargets(std::vector<HintTargetRect> &targets);
    virtual bool GetHintRect(int *x, int *y, int *width, int *height);
    virtual bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName);
    virtual void DrawGame(QVCommon::Graphics *g, int alpha);
    virtual void UpdateGame(int ms) { (void)ms; }
    // Non-zero: handled (the base leaves the cursor alone, an outside
    // release does not close).
    virtual int GameMouseMove(int x, int y);
    virtual int GameMouseDown(int x, int y, int button, int clicks);
    virtual int GameMouseUp(int x, int y, int button, int clicks);
    virtual int GameMouseDrag(int x, int y);
    // Whether the play screen gives the point to the minigame before the scene.
    virtual bool CapturesMouse(int x, int y) const;
    // The state after the starting items were used; no framework code calls it.
    virtual void ApplyRequiredItems() {}
    virtual void OnClosing(int result) { (void)result; }
    virtual void OnClosed(int result) { (void)result; }
    virtual bool IsHoldingItem() const { return false; }

    void KeyDown(int) override {}
    void KeyUp(int) override {}
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // Help (100): event 106 and the help window; reset (101): event 107.
    void OnButtonPressed(int id) override;
    void OnButtonHover(int) override {}
    // The minigame's own node: Load runs EnsureCreated first; Save writes
    // each key only when it is not 0 or empty and removes it otherwise.
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    // Passed on unchanged to the play screen.
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    // Called by the manager: keeps the first scene unless reset, reloads the
    // skip timer, creates on first use, resets when asked, shows and opens.
    void Show(bool reset, const std::wstring &data, const std::wstring &scene);
    // Starts closing from wherever the opening got to; nothing when closed
    // or closing.
    void Close();
    void SetOpenState(int state, int ms);
    // OnClosed, then the manager's OnMinigameClosed.
    void ReportResult(int result);
    // Once: frame and render target, pointer cursor, the data file.
    void EnsureCreated();
    // The "Description" of the data file's "Common" element.
    void ReadHelpText(QVCommon::XMLReader *reader);
    // A horizontal game coordinate; false without a sound controller.
    bool PlaySoundAt(const std::wstring &sound, int x);
    // Game coordinates; the spot's id.
    int AddGlint(const int point[2]);
    // The middle of the sprite's picture.
    int AddGlintOnSprite(QVCommon::CFxSprite *sprite);
    void RemoveGlint(int id);
    void UpdateSprites(int ms);
    void DrawSprites(int alpha, QVCommon::Graphics *g);
    void ShowHelp();
    // A scene action by its dotted path; whether it started.
    bool ExecuteAction(const std::wstring &path);
    // How many of the item the panel offers (HUD, active task, inventory).
    int HasPanelItem(const std::wstring &item);
    // The play screen's top scene; empty when there is none.
    std::wstring GetCurrentSceneName() const;
    // Drawn opaque over the whole screen: the scenes below need no drawing.
    bool CoversScene() const;
    // Event 108 once, unless skipped.
    void PostCompletion();
    // The manager's play screen, or null.
    CGameContainer *GetContainer() const;

    std::vector<QVCommon::UIButton *> SideButtons; // owned; entries may be null
    std::vector<QVCommon::Point> SideButtonHiddenPos;
    std::vector<QVCommon::Point> SideButtonShownPos;
    int SideButtonState = 0;
    int SideButtonTimer = 0;
    int SideButtonTimeFull = 0;
    int SideButtonSlideTime = 0;
    int SideButtonShownTime = 3000;
    bool SideButtonsAutoHide = false;
    QVCommon::Rect SideButtonRevealRect;
    int BottomBand = kDefaultBottomBand;
    int State = kClosed;
    int Time = 0;
    int TimeFull = 0;
    MinigameManagerBase *Manager;
    std::unique_ptr<CZoomBorderBase> WindowFrame;
    std::unique_ptr<CMinigameGlintSystem> GlintSystem;
    QVCommon::CSpriteRenderTarget *RenderTarget = nullptr; // the sprite manager's
    std::wstring Id;
    std::wstring DataFile;
    std::wstring HelpDescription;
    std::wstring HelpHeader;
    std::wstring Data;
    std::wstring Scene;
    int SkipTimer = 0;
    int SkipTimerFull = 0;
    int OpenTime = kFadeLength;
    int CloseTime = kFadeLength;
    int Alpha = 0;
    float Progress = 0.0f;
    bool Created = false;
    bool Disposed = false;
    bool Skipped = false;
    bool Shown = false;
    bool Windowed = false;
    int WindowX = 0;
    int WindowY = 0;
    int WindowWidth = 0;
    int WindowHeight = 0;
    bool UseRenderTarget = true;
    bool LocalCoordinates = false;
    std::unique_ptr<QVCommon::CSpriteLayout> SpriteLayout;
    std::vector<QVCommon::CFxSprite *> Sprites;   // owned; entries may be null
    std::vector<QVCommon::UIButton *> GameButtons; // owned; entries may be null
    bool ReportCompletion = true;
    bool CompletedPosted = false;

protected:
    // Screen to game coordinates.
    void ToGame(int &x, int &y) const;
    void DeleteSideButtons();
    // A side button with the base's images, sounds and hit test; null while
    // its normal picture is not ready.
    QVCommon::UIButton *MakeSideButton(int id, const std::wstring &images);
    // Where a side button stands in a slide state (0 out, 1 sliding in, 2 in,
    // 3 sliding out) at the share f of its slide.
    static QVCommon::Point SlidePosition(int slideState, const QVCommon::Point &out, const QVCommon::Point &in,
                                         float f);
    void PostEvent(int code, const std::wstring &text);

private:
    void ReportClosed();
    bool DrawsStraightIntoWindow(QVCommon::Graphics *g) const;
    void DrawShiftedIntoWindow(QVCommon::Graphics *g);
    // The game into its render target when throughTarget, else straight into g.
    void DrawInto(QVCommon::Graphics *g, bool throughTarget);
    void SetCursorOver(int x, int y);
};

} // namespace QVGame
