#pragma once
// The game's achievements: every game event becomes progress on the 22
// items of the table, awards open pop-ups at the left edge of the screen, and
// the achievement page, its picture puzzle and its quiz open from here. The
// progress is part of the profile's save tree ("Achievements").
#include "framework/common/ui/StageActor.h"
#include "framework/game/dialogs/IGameDialogListener.h"
#include "framework/game/play/CAchievementManagerBase.h"

#include <string>
#include <vector>

namespace Game {

class AchievementDialog;
class AchievementPuzzleDialog;
class AchievementQuestionDialog;
class CAchievementItem;
class CAchievementItemWindow;
class CAchievementTile;

// The event codes with rules of their own.
enum AchievementEvent {
    kEventHintInTask = 101,
    kEventTaskObjectFound = 102,
    kEventTaskCompleted = 103,
    kEventTaskStarted = 104,
    kEventMinigameSkipped = 105,
    kEventMinigameHelp = 106,
    kEventMinigameCompleted = 108,
    kEventAwarded = 115,
    kEventCreditsWatched = 201,
    kEventOwl = 202,
    kEventFigure = 203,
};

class CAchievementManager : public QVGame::CAchievementManagerBase,
                            public QVGame::IGameDialogListener,
                            public QVCommon::StageListener {
public:
    static inline const wchar_t *const kPageName = L"Achievement";
    static inline const wchar_t *const kPuzzleName = L"AchievementPuzzle";
    static inline const wchar_t *const kQuizName = L"AchievementQuestion";
    static constexpr int kPictureId = 12001;
    static constexpr int kCollectionId = 11001;
    static constexpr int kOwlTopId = 3003;

    CAchievementManager();
    ~CAchievementManager() override;
    CAchievementManager(const CAchievementManager &) = delete;
    CAchievementManager &operator=(const CAchievementManager &) = delete;

    void Update(int ms) override;
    bool ClosePopups(int x, int y, int button, int clicks) override;
    void HandleEvent(int code, int value, const std::wstring &text) override;
    void ShowDialog() override;
    // The pop-ups.
    void Draw(QVCommon::Graphics *g) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void OnDialogResult(const std::wstring &, int, const std::wstring &) override {}
    void OnPopped(const std::wstring &name, int result) override;

    CAchievementItem *FindItem(int id) const;
    void Award(CAchievementItem *item);
    void AwardById(int id);
    // Awards the figure collection once its count is complete.
    void CheckCollection();
    void ShowPuzzleDialog(bool awarded, int revealed, const std::wstring &state);
    void ShowQuestionDialog(int level);

    // Each group's highest awarded tier (else its first), then every earned mark.
    void DrawTiles(QVCommon::Graphics *g, float alpha);
    // The tile offered at the point: a tier only once the tiers below it are awarded.
    CAchievementTile *TileAt(int x, int y) const;
    bool HoverTiles(int x, int y);
    bool ClickTile(int x, int y);

    const std::vector<CAchievementItem *> &GetItems() const { return m_items; }
    const std::vector<CAchievementItemWindow *> &GetWindows() const { return m_windows; }
    const std::vector<CAchievementTile *> &GetTiles() const { return m_tiles; }
    AchievementDialog *GetDialog() const { return m_dialog; }
    AchievementPuzzleDialog *GetPuzzleDialog() const { return m_puzzle; }
    AchievementQuestionDialog *GetQuestionDialog() const { return m_quiz; }

protected:
    // Survey mode awards nothing and opens neither puzzle nor quiz.
    virtual bool IsSurveyMode() const;

private:
    // +1 on each item; awarded at its target.
    void AdvanceAll(std::initializer_list<int> ids);
    void ResetStreak(std::initializer_list<int> ids);
    void OnOwlFound();
    void OnFigureFound();
    void OnObjectFound();
    void AddCountWindow(CAchievementItem *item, const std::wstring &countText);

    std::vector<CAchievementItem *> m_items;
    std::vector<CAchievementItemWindow *> m_windows;
    std::vector<CAchievementTile *> m_tiles;
    AchievementDialog *m_dialog = nullptr;
    AchievementQuestionDialog *m_quiz = nullptr;
    AchievementPuzzleDialog *m_puzzle = nullptr;
    std::wstring m_owlCountText;
    std::wstring m_figureCountText;
};

} // namespace Game
