#pragma once
// The game's HUD over the play screen: the bottom panel (long or short by
// how much of the scene is seen) with the padlock that pins it open, the
// menu button at the lower left, the hint button at the lower right with
// its backing, frame and a fill that grows from left to right while the
// hint reloads (the skip button in its place while a skippable minigame
// runs, a chained padlock over it when the difficulty has no hints), the
// strategy guide button in the collector's edition (a cap in the standard
// one), the owl, goals and map buttons. Scripts lock and unlock the map
// button, add and complete goals (each new one announced from the goals
// button) and lock the panel shut. The panel's sliding, its areas and the
// HUD mode are the framework's (CHudBase).
//
// Saved in "Hud" after the framework's keys: "MapLocked", "Pinned" (read
// as 1 when absent), "BallExist", "PanelLocked", "PanelWasLocked" and the
// goals. A "MapLocked" outside 0 to 2 reads as 0 (the map button hidden).
#include "framework/game/play/hud/CHudBase.h"

#include <memory>
#include <string>

namespace Game {

class CHudGoals;
class OwlDialog;
class cGoalsAnimation;

class Hud : public QVGame::CHudBase {
public:
    // Button ids, also their places in the button list (3 is empty
    // without the guide button).
    enum ButtonId { kMenu = 0, kHint = 1, kSkip = 2, kGuide = 3, kMap = 4, kPadlockOpen = 5, kPadlockClosed = 6,
                    kGoals = 7, kOwl = 8, kButtonCount = 9 };
    // Sprite indices (9 and 12 are not used).
    enum SpriteIndex { kPanel = 0, kBackHint = 1, kBackMenu = 2, kHintFill = 3, kSkipFill = 4, kHintFrame = 5,
                       kGuideCap = 6, kPatchLeft = 7, kArrowLeft = 8, kPatchRight = 10, kArrowRight = 11,
                       kCoverNone = 13, kCoverLock = 14, kCoverChain = 15, kCoverPatchLock = 16,
                       kCoverPatchChain = 17, kSpriteCount = 18 };
    enum Label { kLabelInventory = 0, kLabelClues = 1 };
    // Map lock: never set (the button stays hidden), unlocked, locked.
    enum MapLock { kMapNeverSet = 0, kMapUnlocked = 1, kMapLocked = 2 };
    // What IsPointOnButtons answers.
    enum PointCode { kOnNothing = 0, kOnButton = 1, kOnPanel = 2, kOnCorner = 3 };
    // Message subtypes of target 2.
    enum Message { kMessageMapLock = 0, kMessagePin = 2, kMessagePanelLock = 4, kMessageGoalAdded = 10,
                   kMessageGoalCompleted = 11, kMessageGoalList = 12, kMessageAnnounce = 13 };
    static constexpr int kGameModeId = 0;
    static constexpr int kCommonHintAvailable = 5;
    // A recharging hint or skip button takes clicks below this share left.
    static constexpr float kReadyBelow = 0.01f;
    static constexpr int kLongPanelInnerWidth = 811;
    static constexpr int kShortPanelInnerWidth = 555;
    static constexpr int kPanelTopRows = 52;
    static constexpr int kPatchFadeMs = 300;
    static constexpr int kPadlockShowMs = 1000;

    Hud();
    ~Hud() override;

    void OnButtonPressed(int id) override;
    // A locked panel takes only the end of a running hide.
    void SetPanelState(int request) override;
    void SetContainer(QVGame::CGameContainer *newContainer) override;
    int IsPointOnButtons(int x, int y) override;
    // 1 on the menu button.
    int HitTestPrimaryButton(int x, int y) override;
    void SetMode(int newMode) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void DrawOverPanel(QVCommon::Graphics *g) override;
    // The goals announcement.
    void DrawUnderDialogs(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void OnMapOpened() override;
    void OnMapClosed() override;
    void OnBookOpened() override;
    void OnBookClosed() override;
    void SetDiaryRecordCount(int count) override;
    // The owl dialog is there and not hidden.
    bool HasOpenDialog() override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    // The goals announcement with this text, from the goals button; the
    // button hides until the announcement is over.
    void StartGoalsAnnouncement(const std::wstring &text);
    void ShowGoalsButton();
    // 0 hidden, 1 unlocked (button shown), 2 locked (button disabled); no
    // effect without a map button.
    void SetMapLocked(int lock);
    // Shakes the no-hint cover's padlock and chain when the point is on an
    // opaque pixel of the cover, hints are off and no shake runs.
    void ShakeHintCover(int x, int y);
    // How far apart the goals and owl buttons stand: the widest the
    // announcement's box may grow.
    int GoalsToOwlDistance() const;
    bool HintsOn();
    // The skip button stands in the hint button's place in this mode.
    bool OffersSkip(int hudMode);

    OwlDialog *owlDialog = nullptr; // owned
    bool diaryOpen = false;
    bool diaryCountGrew = false;
    int diaryCount = 0;
    int mapLock = kMapNeverSet;
    bool panelLocked = false;
    QVCommon::Rect panelRect;
    int leftMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    int rightMargin = 0;
    int innerPanelWidth = kShortPanelInnerWidth;
    int panelCentreX = 0;
    bool widePanel = false;
    bool ballExists = false;
    CHudGoals *goals = nullptr;             // owned
    cGoalsAnimation *goalsAnimation = nullptr; // owned
    bool panelWasPinned = false;

protected:
    QVCommon::UIButton *Button(int id) const;
    QVCommon::CFxSprite *Sprite(int index) const;
    // Places every button and sprite for the view; the padlocks, patches,
    // arrows and panel follow the panel instead.
    void Layout();
    bool IsSkippableMinigame();

private:
    QVCommon::UIButton *MakeButton(int id, const std::wstring &images, const std::wstring &hover,
                                   const std::wstring &click, int hitTestMode, int state);
    void ChoosePanel();
    void MakeSprites();
    void MakeLabels();
    void OfferButton(int mode);
    void ShowPadlocks();
    void TreatRechargingButton();
    float PanelScale() const;
    void DrawHintArea(QVCommon::Graphics *g);
    void DrawScrollSides(QVCommon::Graphics *g);
    void LockPanel(const std::wstring *text);
    void UnlockPanel();
    void HandleGoalMessage(int subtype, const std::wstring *text);
};

} // namespace Game
