#pragma once
// The frame every story minigame shares: five story texts on a scroll,
// read by a narrator, alternate with four picture levels in which the player
// finds four objects each; a closing picture follows and a final click on
// its reward solves the story. Each game gives its pictures, texts, voices,
// times, scene actions and closing picture as rules and overrides; the frame
// drives the objects, the counter, the scroll and the arrow button that ends
// a text early.
//
// States: 0 not started; 1/7/13/19/24 text n opening; 2/8/14/20/25 text
// shown; 3/9/15/21 text closing; 4/10/16/22 level play; 5/11/17 level
// leaving; 6/12/18 counter to the next level; 23 level 4 done; 26 text 5
// closing; 27 closing picture; 28 waiting for the final click; 29 solved.
// A state changes only to the next one.
#include "framework/common/graphics/geometry.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/story/CStoryScrollText.h"
#include "game/minigames/story/story_tables.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
class UIButton;
} // namespace QVCommon

namespace Game {

class CStoryCounter;
class CStoryFindItem;

struct StoryGameRules {
    const wchar_t *back;
    const wchar_t *overlay;
    const wchar_t *counterBack;
    // Empty: the counter keeps its own icons and slots.
    std::span<const StorySpriteRow> counterSlots;
    std::span<const StorySpriteRow> counterIcons;
    const wchar_t *scrollTile;
    QVCommon::Rect window;
    StoryScrollLayout scroll;
    const wchar_t *arrowImages;
    int arrowX;
    int arrowY;
    const wchar_t *helpHeader;
    const wchar_t *helpDescription;
    std::array<const wchar_t *, 5> texts;
    std::array<const wchar_t *, 5> voices;
    // How long each text stands when nobody ends it.
    std::array<int, 5> textMs;
    // The sounds of levels 1 to 3 leaving and of level 4 done.
    std::array<const wchar_t *, 4> outSounds;
    // The time those states take instead of the 2000 ms they are entered
    // with; 0 keeps it.
    std::array<int, 4> outroMs;
    // The scene actions as levels 2 to 4 begin (empty: none), at the final
    // click's wait and when solved.
    std::array<const wchar_t *, 3> playActions;
    const wchar_t *finalAction;
    const wchar_t *exitAction;
    // Four levels with objects, and the closing picture when the game has one.
    std::span<const StoryLevelTable> levels;
    // The base's owned sprites; finalTarget is the one the last click takes.
    std::span<const StorySpriteRow> ownSprites;
    int finalTarget;
    // The hint shows the final target this far lower.
    int hintShiftY;
    std::span<const StoryCoverRow> covers;
    QVCommon::Rect clip;
    // Played while shown ("empty" when hidden); null: the music is left alone.
    const wchar_t *music;
    // The closing picture silences the music.
    bool closingStopsMusic;
    // "GameState" is saved only when it differs; a missing one loads as it.
    int savedStateDefault;
    // The story counts as waiting for its item until it starts.
    bool waitsBeforeStart;
    // States the game puts before the story's first text (its item going
    // in); the story's own states follow them, one number later each.
    int leadStates = 0;
    // A load replays the closing picture over this long (0: its saved time).
    int closingReloadMs = 0;
};

class MinigameStory : public MinigameBaseEwk3 {
public:
    static constexpr int kLastState = 29;
    static constexpr int kFinalClick = 28;
    static constexpr int kClosingPicture = 27;
    static constexpr int kTextMs = 1000;
    static constexpr int kLevelDoneMs = 2000;
    static constexpr int kLevels = 4;
    static constexpr int kArrowId = 0;
    // The bottom band that leaves the story starts this much lower.
    static constexpr int kOutsideShift = 30;
    static constexpr const wchar_t *kScrollIn = L"s_15_mg_scroll_in";
    static constexpr const wchar_t *kScrollOut = L"s_15_mg_scroll_out";

    MinigameStory(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id,
                  const StoryGameRules &rules);
    ~MinigameStory() override;

    // Text n (0..4) of a state whose text shows, -1 otherwise.
    static int ShownText(int state);
    // Level 1..4 played in a state, 0 otherwise.
    static int PlayedLevel(int state);
    static bool IsBusyState(int state);

    // Only the next state: state, timer and duration, then the entry.
    bool SetState(int next, int time);
    // A shown text closes.
    void AdvanceText();
    // Every object of the level played is collected.
    bool IsLevelComplete() const;

    bool IsOutside(int x, int y) const override;
    void Skip() override;
    void OnShow() override;
    void OnHide() override;
    bool IsWaitingForItem() const override { return m_rules.waitsBeforeStart && GameState <= 0; }
    bool IsFinished() const override { return StoryState() > 26; }
    bool IsSolved() const override { return StoryState() == kLastState; }
    bool IsBusy() const override { return IsBusyState(StoryState()); }
    void Reset() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void UpdateGame(int ms) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int x, int y, int button, int clicks) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int x, int y) override;
    bool CapturesMouse(int, int) const override { return true; }
    void OnButtonPressed(int id) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    CStoryCounter &Counter() const { return *counter; }
    CStoryScrollText &Scroll() const { return *scroll; }
    QVCommon::UIButton &Arrow() const { return *arrow; }
    const StoryGameRules &GetRules() const { return m_rules; }
    // The pieces of level 1..5 and the objects of level 1..4.
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> &LevelSprites(int level);
    std::vector<std::unique_ptr<CStoryFindItem>> &Objects(int level);
    QVCommon::CFxSprite *Piece(int level, int index);
    QVCommon::CFxSprite *FinalTarget() const;
    // The piece, or the piece's child, that a cover row moves.
    QVCommon::CFxSprite *CoverSprite(const StoryCoverRow &cover);
    // The cover row of the level under the point that a click would move.
    const StoryCoverRow *ActiveCoverAt(int x, int y);

    // The state in the frame's numbering above.
    int StoryState() const { return GameState - m_rules.leadStates; }

    int GameState = 0;
    int GameTime = 0;
    int GameTimeFull = 0;
    int currentLevel = 0;

protected:
    // Each level's pieces, then the objects, as the table lists them.
    void BuildLevels();
    // The level's pieces leave (levels 1 to 3), or level 4 is done.
    virtual void StartOutro(int level);
    // The closing picture of state 27.
    virtual void StartClosingPicture() = 0;
    // A story restored waiting for its final click shows its target.
    virtual void ShowFinalTarget() = 0;
    // What the game adds to the entry into a state (its own numbering).
    virtual void EnteredState(int) {}
    // The scroll of a game with its own kind of scroll.
    void UseScroll(std::unique_ptr<CStoryScrollText> own);

    // Drawing pieces for the games' own order.
    void DrawLevel(QVCommon::Graphics *g, int level, float alpha);
    bool LevelShown(int level) const;
    void DrawOverlay(QVCommon::Graphics *g, int alpha);
    // The counter, the bursts of the level played and the arrow.
    void DrawCounterAndArrow(QVCommon::Graphics *g, float alpha);
    // The order of a story whose closing picture lies under its levels:
    // the back, the closing picture and the owned sprites, then inside the
    // clip overClosing (may be null) and the levels shown, later ones
    // first; the scroll, the overlay, overOverlay (may be null), the counter
    // and the arrow.
    void DrawOverClosingPicture(QVCommon::Graphics *g, int alpha, QVCommon::CFxSprite *overClosing,
                                QVCommon::CFxSprite *overOverlay);
    static void RunOutroRow(const StoryOutroRow &row, QVCommon::CFxSprite &sprite, int width, int height,
                            float yOfOther);

    std::unique_ptr<QVCommon::CFxSprite> back;

private:
    void Enter(int state);
    void RunTimedStep();
    void ClickObjects(int level, int x, int y);
    void MoveCover(const StoryCoverRow &cover, int clickX);
    void StepCounterForLoad(int state);

    StoryGameRules m_rules;
    QVCommon::CSpriteImage *m_overlay = nullptr;
    std::vector<std::vector<std::unique_ptr<QVCommon::CFxSprite>>> m_levels;
    std::array<std::vector<std::unique_ptr<CStoryFindItem>>, kLevels> m_objects;
    std::unique_ptr<CStoryCounter> counter;
    std::unique_ptr<CStoryScrollText> scroll;
    std::unique_ptr<QVCommon::UIButton> arrow;
};

} // namespace Game
