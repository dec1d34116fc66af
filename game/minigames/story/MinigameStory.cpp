/*
 * Drives a story minigame as one numbered chain of states: a text scrolls in, is read out and
 * closes, a level of hidden objects is played, its picture leaves, and the next text follows; a
 * fifth text leads to a closing picture and a final click. UpdateGame runs the clock down and
 * RunTimedStep moves on when it is empty, while SetState accepts only the next number and Enter
 * starts what the new state shows or plays. Levels in play have no time limit and end when their
 * objects are collected. Tables in the rules supply pictures, texts, covers and outros, and Load
 * re-enters the chain at a state that can be replayed.
 */
#include "game/minigames/story/MinigameStory.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"
#include "game/minigames/story/CStoryCounter.h"
#include "game/minigames/story/CStoryFindItem.h"
#include "game/minigames/story/CStorySparkles.h"

#include <algorithm>
#include <climits>

namespace Game {

namespace {

constexpr int kStoryBounds = 1;
constexpr int kStoryOpaque = 0;
// Large enough to pass for endless: the shortest cycle below lasts 5000 ms, so the loop runs for
// more than five days.
constexpr int kStoryPulseLoops = 99999;

// One pulse cycle: fade to high in up ms, hold, fade to low in down ms, hold. The quick glow takes
// 1500 + 1000 + 1500 + 1000 = 5000 ms.
struct StoryPulseSteps {
    float high;
    int up;
    int holdHigh;
    float low;
    int down;
    int holdLow;
};

StoryPulseSteps StoryPulseStepsOf(StoryPulse pulse)
{
    switch (pulse) {
    case StoryPulse::kStreetGlow:
        return {1.0f, 2500, 2000, 0.35f, 2500, 2000};
    case StoryPulse::kQuickGlow:
        return {1.0f, 1500, 1000, 0.35f, 1500, 1000};
    case StoryPulse::kSlowGlow:
        return {1.0f, 2500, 1500, 0.35f, 2500, 1500};
    case StoryPulse::kSpiritGlow:
        return {0.8f, 2500, 1500, 0.15f, 2500, 1500};
    case StoryPulse::kNone:
        break;
    }
    return {};
}

void StartStoryPulse(QVCommon::CFxSprite &sprite, StoryPulse pulse)
{
    if (pulse == StoryPulse::kNone)
        return;
    const StoryPulseSteps steps = StoryPulseStepsOf(pulse);
    auto *loop = new QVCommon::FxSpriteActionLoop(kStoryPulseLoops);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(steps.high, steps.up));
    loop->AddAction(new QVCommon::FxSpriteActionWait(steps.holdHigh));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(steps.low, steps.down));
    loop->AddAction(new QVCommon::FxSpriteActionWait(steps.holdLow));
    sprite.RunAction(loop);
}

// Makes a new piece from its table row. BuildLevels keeps the result in a unique_ptr, while the
// own sprites and the counter's slots and icons are handed on as raw pointers. Piece and child get
// separate pulses, so they can glow at different speeds.
QVCommon::CFxSprite *MakeStoryPiece(const StorySpriteRow &row)
{
    QVCommon::CFxSprite *sprite = MakeMinigameSprite(row.image, row.x, row.y, row.alpha, row.additive);
    sprite->SetCenter(row.pivotX, row.pivotY);
    sprite->SetScale(row.scale, row.scale);
    sprite->SetAngle(row.angle);
    StartStoryPulse(*sprite, row.pulse);
    if (row.child) {
        QVCommon::CFxSprite *child =
            MakeMinigameSprite(row.child, row.childX, row.childY, row.childAlpha, row.childAdditive);
        child->SetCenter(row.childPivotX, row.childPivotY);
        StartStoryPulse(*child, row.childPulse);
        sprite->AddChild(child);
    }
    return sprite;
}

QVCommon::Vector2 StoryPosition(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return {x, y};
}

int StoryCentreX()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

// A value equal to its fallback is stored by removing the key, so Load must read with the same
// fallback. With a default state of 4, state 4 leaves no key and reads back as 4, while state 0 is
// written out.
void WriteStoryKey(QVCommon::CDataContainer &node, const wchar_t *key, int value, int fallback)
{
    if (value != fallback)
        node.SetInt(key, value);
    else
        node.RemoveInt(key);
}

// The state a load re-enters for a saved one: a level played replays from
// its text, a text shown opens again, level 4's end replays its outro.
int StoryReenteredState(int saved)
{
    switch (saved) {
    case 10:
    case 16:
    case 22:
        // Goes back to the counter step before the level's text: 10 becomes 6, which runs on into
        // 7 and opens the second text again. State 4 is not listed, so level 1 resumes in play
        // without its text.
        return saved - 4;
    case 2:
    case 8:
    case 14:
    case 20:
        return saved - 1;
    case 25:
        // Skips back over 24 as well, because level 4's outro has to run before the fifth text
        // opens.
        return 23;
    default:
        return saved;
    }
}

} // namespace

MinigameStory::MinigameStory(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                             const std::wstring &id, const StoryGameRules &rules)
    : MinigameBaseEwk3(manager, dataFile, id), back(MakeMinigameSprite(rules.back, 195, 41, 1.0f)), m_rules(rules)
{
    if (rules.overlay)
        m_overlay = MinigamePicture(rules.overlay);
    // The size check is needed because a side button with index 1 need not exist.
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    for (const StorySpriteRow &row : rules.ownSprites)
        Sprites.push_back(MakeStoryPiece(row));
    HelpDescription = rules.helpDescription;
    HelpHeader = rules.helpHeader;
    BuildLevels();
    counter = std::make_unique<CStoryCounter>(*this, rules.counterBack);
    // Tables with slots of their own replace the counter's child sprites, which must go before the
    // new ones are set; otherwise the counter stays as it was built.
    if (!rules.counterSlots.empty()) {
        counter->DeleteChildSprites();
        std::vector<QVCommon::CFxSprite *> slots, icons;
        for (const StorySpriteRow &row : rules.counterSlots)
            slots.push_back(MakeStoryPiece(row));
        for (const StorySpriteRow &row : rules.counterIcons)
            icons.push_back(MakeStoryPiece(row));
        counter->SetSlots(slots);
        counter->SetIcons(icons);
    }
    scroll = std::make_unique<CStoryScrollText>(*this, rules.scrollTile, rules.window, rules.scroll);
    arrow = std::make_unique<QVCommon::UIButton>(kArrowId, this);
    arrow->SetImages(rules.arrowImages);
    arrow->SetHitTestMode(0);
    arrow->SetSounds(L"s_15_mg_arrows_click", L"s_15_mg_arrows_toggle");
    // The arrow appears with the first text; Enter shows it in the text states and hides it when
    // the scroll closes.
    arrow->SetState(QVCommon::UIButton::kHidden);
    arrow->SetPosition(rules.arrowX, rules.arrowY);
    HoverGlowEnabled = false;
}

MinigameStory::~MinigameStory()
{
    // Matches the MinigamePicture call in the constructor and so needs the same condition.
    if (m_rules.overlay)
        UnloadMinigameImage(m_rules.overlay);
}

void MinigameStory::UseScroll(std::unique_ptr<CStoryScrollText> own)
{
    scroll = std::move(own);
}

// Builds pieces for each table row, in row order, so a row's number is also the index that Piece,
// covers and outros use.
void MinigameStory::BuildLevels()
{
    for (size_t level = 0; level < m_rules.levels.size(); ++level) {
        const StoryLevelTable &table = m_rules.levels[level];
        std::vector<std::unique_ptr<QVCommon::CFxSprite>> pieces;
        for (const StorySpriteRow &row : table.sprites)
            pieces.emplace_back(MakeStoryPiece(row));
        m_levels.push_back(std::move(pieces));
        // A table beyond the playable levels, such as a fifth one for the closing picture, gets
        // pieces but no objects.
        if (level >= m_objects.size())
            continue;
        auto &objects = m_objects[level];
        objects.clear();
        for (const StoryObjectRow &row : table.objects)
            objects.push_back(std::make_unique<CStoryFindItem>(*this, row.image, row.x, row.y));
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i]->SetState(CStoryFindItem::kFindable, 0);
            // A hidden object waits under its cover until MoveCover makes it findable.
            if (table.objects[i].hidden)
                objects[i]->SetState(CStoryFindItem::kHidden, 0);
        }
    }
}

std::vector<std::unique_ptr<QVCommon::CFxSprite>> &MinigameStory::LevelSprites(int level)
{
    return m_levels.at(static_cast<size_t>(level - 1));
}

std::vector<std::unique_ptr<CStoryFindItem>> &MinigameStory::Objects(int level)
{
    return m_objects.at(static_cast<size_t>(level - 1));
}

// Levels count from 1 and pieces from 0. An index outside the level gives null, so tables can use
// -1 for "no sprite", but a level that was not built makes LevelSprites throw.
QVCommon::CFxSprite *MinigameStory::Piece(int level, int index)
{
    auto &pieces = LevelSprites(level);
    return index >= 0 && index < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

QVCommon::CFxSprite *MinigameStory::FinalTarget() const
{
    // A negative finalTarget turns into a huge unsigned number here and so ends up as null too.
    const auto index = static_cast<size_t>(m_rules.finalTarget);
    return index < Sprites.size() ? Sprites[index] : nullptr;
}

// Gives the index of the text on display, from 0, or -1 when none is. The first four lie six
// states apart; the fifth is at 25 because no counter step comes between level 4's outro and its
// opening.
int MinigameStory::ShownText(int state)
{
    switch (state) {
    case 2:
        return 0;
    case 8:
        return 1;
    case 14:
        return 2;
    case 20:
        return 3;
    case 25:
        return 4;
    default:
        return -1;
    }
}

// Gives the level in play, from 1, or 0 when none is; callers use 0 to leave clicks, covers and
// sparkles alone.
int MinigameStory::PlayedLevel(int state)
{
    switch (state) {
    case 4:
        return 1;
    case 10:
        return 2;
    case 16:
        return 3;
    case 22:
        return 4;
    default:
        return 0;
    }
}

bool MinigameStory::IsBusyState(int state)
{
    static constexpr int kBusy[] = {1, 3, 5, 6, 7, 9, 11, 12, 13, 15, 17, 18, 19, 21, 23, 27};
    return std::find(std::begin(kBusy), std::end(kBusy), state) != std::end(kBusy);
}

bool MinigameStory::SetState(int next, int time)
{
    // States can only be entered one after another, which is why Load first steps back by one. A
    // refused call changes nothing.
    if (next != GameState + 1)
        return false;
    GameState = next;
    // The clock must be set before Enter, which hands GameTime to the scroll and counter and may
    // replace it with an outro's own length.
    GameTime = GameTimeFull = time;
    Enter(StoryState());
    EnteredState(next);
    return true;
}

void MinigameStory::Enter(int state)
{
    const int text = ShownText(state);
    if (text >= 0) {
        arrow->SetState(QVCommon::UIButton::kNormal);
        PlaySoundAt(m_rules.voices[static_cast<size_t>(text)], StoryCentreX());
        return;
    }
    switch (state) {
    case 1:
        scroll->SetText(m_rules.texts[0]);
        scroll->Open(GameTime);
        SendHudPanelMessage(*this, 0);
        PlaySoundAt(kScrollIn, StoryCentreX());
        break;
    case 7:
    case 13:
    case 19:
    case 24:
        // States 7, 13 and 19 give texts 1, 2 and 3 by (state - 1) / 6; 24 breaks the spacing and
        // is named separately.
        scroll->SetText(m_rules.texts[static_cast<size_t>(state == 24 ? 4 : (state - 1) / 6)]);
        scroll->Open(GameTime);
        counter->Hide(GameTime);
        break;
    case 3:
    case 9:
    case 15:
    case 21:
        scroll->Close(GameTime);
        counter->Show(GameTime);
        arrow->SetState(QVCommon::UIButton::kHidden);
        // Whole division finds the voice: 3 / 6 is 0, 9 / 6 is 1, 15 / 6 is 2 and 21 / 6 is 3. It
        // is stopped because the arrow can close a text before its voice ends.
        QVGame::StopSceneSound(m_rules.voices[static_cast<size_t>(state / 6)]);
        break;
    case 26:
        scroll->Close(GameTime);
        arrow->SetState(QVCommon::UIButton::kHidden);
        QVGame::StopSceneSound(m_rules.voices[4]);
        PlaySoundAt(kScrollOut, StoryCentreX());
        break;
    case 5:
    case 11:
    case 17:
    case 23: {
        const auto level = static_cast<size_t>(state == 23 ? 3 : state / 6);
        PlaySoundAt(m_rules.outSounds[level], StoryCentreX());
        StartOutro(static_cast<int>(level) + 1);
        // A zero keeps the time passed to SetState; a positive entry replaces it so that the state
        // lasts as long as the pieces take to leave.
        if (m_rules.outroMs[level] > 0)
            GameTime = GameTimeFull = m_rules.outroMs[level];
        // Levels 1 to 3 get their icon in the state after the outro. Level 4 has no such state and
        // goes straight on to the fifth text, so its icon is set here.
        if (state == 23)
            counter->SetIcon(4);
        break;
    }
    case 6:
    case 12:
    case 18:
        counter->SetIcon(state / 6);
        break;
    case 10:
    case 16:
    case 22:
        currentLevel = PlayedLevel(state);
        // The list starts with level 2, hence the offset: level 4 uses entry 2. Level 1 has no
        // entry, and a null one runs nothing.
        if (const wchar_t *action = m_rules.playActions[static_cast<size_t>(currentLevel - 2)])
            ExecuteAction(action);
        break;
    case kClosingPicture:
        if (m_rules.closingStopsMusic)
            QVGame::PlaySceneMusic(L"empty");
        StartClosingPicture();
        break;
    case kFinalClick:
        GlintSystem->Clear();
        if (QVCommon::CFxSprite *target = FinalTarget()) {
            const QVCommon::Vector2 at = StoryPosition(*target);
            // The glint sits in the target's middle: a sprite at (100, 200) that measures 60 by 40
            // gets it at (130, 220).
            const int point[2] = {static_cast<int>(at.x) + target->GetWidth() / 2,
                                  static_cast<int>(at.y) + target->GetHeight() / 2};
            AddGlint(point);
        }
        SendHudPanelMessage(*this, 1);
        if (m_rules.finalAction)
            ExecuteAction(m_rules.finalAction);
        break;
    case kLastState:
        ExecuteAction(m_rules.exitAction);
        break;
    default:
        break;
    }
}

void MinigameStory::RunTimedStep()
{
    // Called on each update with an empty clock. States missing from the switch, such as a level
    // in play or the final click, stay until the player acts.
    const int step = StoryState();
    if (ShownText(step) >= 0) {
        AdvanceText();
        return;
    }
    switch (step) {
    case 1:
    case 7:
    case 13:
    case 19:
        // The time given to the text state is how long the text stays before it closes by itself;
        // 13 / 6 is 2, the third text's entry.
        SetState(GameState + 1, m_rules.textMs[static_cast<size_t>(step / 6)]);
        break;
    case 24:
        SetState(GameState + 1, m_rules.textMs[4]);
        break;
    case 3:
    case 5:
    case 9:
    case 11:
    case 15:
    case 17:
    case 21:
    case kClosingPicture:
        SetState(GameState + 1, 0);
        break;
    case 6:
    case 12:
    case 18:
    case 23:
        SetState(GameState + 1, kTextMs);
        break;
    case 26:
        SetState(GameState + 1, kLevelDoneMs);
        break;
    default:
        break;
    }
}

// Shared by the arrow, Skip and the expired clock. Outside a text state it does nothing, so a late
// click cannot push the story on.
void MinigameStory::AdvanceText()
{
    if (ShownText(StoryState()) >= 0)
        SetState(GameState + 1, kTextMs);
}

bool MinigameStory::IsLevelComplete() const
{
    const int level = PlayedLevel(StoryState());
    if (level == 0)
        return false;
    const auto &objects = m_objects[static_cast<size_t>(level - 1)];
    // Objects still on their way to the counter do not count. A level without objects would be
    // complete at once, since all_of is true for an empty list.
    return std::all_of(objects.begin(), objects.end(),
                       [](const auto &object) { return object->state == CStoryFindItem::kCollected; });
}

void MinigameStory::UpdateGame(int ms)
{
    // Held at 0 because the steps below test for exactly 0; a negative clock would stop the chain.
    if (GameTime > 0)
        GameTime = std::max(0, GameTime - ms);
    scroll->Update(ms);
    if (GameTime == 0)
        RunTimedStep();
    back->Update(ms);
    counter->Update(ms);
    // The first text opens once the states before it have run out.
    if (StoryState() == 0 && GameTime == 0)
        SetState(GameState + 1, kTextMs);
    // Pieces of each level are updated whether they are drawn or not, so an outro keeps running
    // after its state has passed.
    for (auto &pieces : m_levels)
        for (auto &piece : pieces)
            piece->Update(ms);
    for (auto &objects : m_objects)
        for (auto &object : objects)
            object->Update(ms);
    UpdateSprites(ms);
    // Tested after the objects' update, so the last one to arrive ends the level in the same
    // frame. Leaving the played state makes the test false again.
    if (IsLevelComplete())
        SetState(GameState + 1, kLevelDoneMs);
    if (StoryState() == kLastState && GameTime == 0)
        Close();
}

void MinigameStory::StartOutro(int level)
{
    // A level with no table has no outro to run, and its state simply waits for the clock.
    if (level > static_cast<int>(m_rules.levels.size()))
        return;
    const StoryLevelTable &table = m_rules.levels[static_cast<size_t>(level - 1)];
    // These two pieces give the picture's size, so rows can state distances in whole widths or
    // heights; without them the size counts as 0 and only the fixed distances remain.
    QVCommon::CFxSprite *widthOf = Piece(level, table.widthOf);
    QVCommon::CFxSprite *heightOf = Piece(level, table.heightOf);
    const int width = widthOf ? widthOf->GetWidth() : 0;
    const int height = heightOf ? heightOf->GetHeight() : 0;
    for (const StoryOutroRow &row : table.outro) {
        QVCommon::CFxSprite *sprite = Piece(level, row.sprite);
        QVCommon::CFxSprite *other = row.yOf >= 0 ? Piece(level, row.yOf) : nullptr;
        if (sprite)
            RunOutroRow(row, *sprite, width, height, other ? StoryPosition(*other).y : 0.0f);
    }
}

void MinigameStory::RunOutroRow(const StoryOutroRow &row, QVCommon::CFxSprite &sprite, int width, int height,
                                float yOfOther)
{
    // Goals are reckoned from the place before the lift, so the lift does not add to the final
    // move. From x 200, with moveX 0, widths -1 and a width of 800, the sprite ends at -600.
    const QVCommon::Vector2 at = StoryPosition(sprite);
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    // A wait of 0 still adds a step; a negative one adds none.
    if (row.wait >= 0)
        sequence->AddAction(new QVCommon::FxSpriteActionWait(row.wait));
    if (row.liftMs > 0)
        sequence->AddAction(new QVCommon::FxSpriteActionMoveTo(at.x + static_cast<float>(row.liftX),
                                                               at.y + static_cast<float>(row.liftY), row.liftMs,
                                                               false));
    // A fade uses just its time and ignores the row's move fields.
    if (row.motion == StoryMotion::kFade) {
        sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, row.ms));
    } else {
        const float x = at.x + static_cast<float>(row.moveX + row.widths * width);
        const float y =
            row.yOf >= 0 ? yOfOther : at.y + static_cast<float>(row.moveY + row.heights * height);
        sequence->AddAction(new QVCommon::FxSpriteActionMoveTo(x, y, row.ms, false));
    }
    sprite.RunAction(sequence);
}

bool MinigameStory::IsOutside(int x, int y) const
{
    return MinigameBaseEwk3::IsOutside(x, y - kOutsideShift);
}

void MinigameStory::Skip()
{
    // In a text state this moves on to the closing scroll, where no level is in play, so one skip
    // never passes a text and a level together.
    AdvanceText();
    const int level = PlayedLevel(StoryState());
    if (level == 0)
        return;
    MinigameBaseEwk3::Skip();
    for (auto &object : Objects(level))
        if (object->state == CStoryFindItem::kHidden || object->state == CStoryFindItem::kFindable)
            object->OnFound(counter->GetNextSlotRect());
}

void MinigameStory::OnShow()
{
    MinigameBaseEwk3::OnShow();
    if (m_rules.music)
        QVGame::PlaySceneMusic(m_rules.music);
    // Message 0 was sent when the first text opened and 1 is sent at the final click, so the panel
    // is switched on show and hide just between those two.
    if (GameState > 0 && StoryState() < kFinalClick)
        SendHudPanelMessage(*this, 0);
    const int text = ShownText(StoryState());
    if (text >= 0) {
        PlaySoundAt(m_rules.voices[static_cast<size_t>(text)], StoryCentreX());
        // The voice starts from the beginning again, so the text gets its full time back;
        // otherwise the scroll could close in mid-sentence.
        GameTime = GameTimeFull;
    }
}

void MinigameStory::OnHide()
{
    MinigameBaseEwk3::OnHide();
    if (m_rules.music)
        QVGame::PlaySceneMusic(L"empty");
    if (GameState > 0 && StoryState() < kFinalClick)
        SendHudPanelMessage(*this, 1);
    const int text = ShownText(StoryState());
    if (text >= 0)
        QVGame::StopSceneSound(m_rules.voices[static_cast<size_t>(text)]);
}

void MinigameStory::Reset()
{
    GameState = 0;
    GameTime = 0;
    GlintSystem->Clear();
}

bool MinigameStory::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    QVCommon::CFxSprite *target = FinalTarget();
    // During the levels there is no hint target. itemName must be given even though it is left
    // unchanged.
    if (!x || !y || !width || !height || !itemName || StoryState() != kFinalClick || !target)
        return false;
    const QVCommon::Vector2 at = StoryPosition(*target);
    *x = static_cast<int>(at.x);
    *y = static_cast<int>(at.y) + m_rules.hintShiftY;
    *width = target->GetWidth();
    *height = target->GetHeight();
    return true;
}

QVCommon::CFxSprite *MinigameStory::CoverSprite(const StoryCoverRow &cover)
{
    QVCommon::CFxSprite *piece = Piece(cover.level, cover.sprite);
    if (!piece || !cover.onChild)
        return piece;
    return piece->children.empty() ? nullptr : piece->children.front();
}

// The first matching row wins, so the table's order decides between overlapping covers. A cover
// counts just while its object is hidden, which keeps a moved one from being clicked again.
const StoryCoverRow *MinigameStory::ActiveCoverAt(int x, int y)
{
    const int level = PlayedLevel(StoryState());
    for (const StoryCoverRow &cover : m_rules.covers) {
        if (cover.level != level)
            continue;
        QVCommon::CFxSprite *sprite = CoverSprite(cover);
        const auto &objects = Objects(level);
        if (!sprite || cover.object >= static_cast<int>(objects.size()) ||
            objects[static_cast<size_t>(cover.object)]->state != CStoryFindItem::kHidden)
            continue;
        // Such a cover does not react while it is partly faded, so a pulsing or fading one must be
        // at full alpha.
        if (cover.whileOpaque && sprite->GetAlpha() < 1.0f)
            continue;
        if (sprite->HitTest(x, y, kStoryOpaque))
            return &cover;
    }
    return nullptr;
}

// Expects a cover from ActiveCoverAt, which has checked that its sprite and object exist.
void MinigameStory::MoveCover(const StoryCoverRow &cover, int clickX)
{
    const int level = cover.level;
    QVCommon::CFxSprite *sprite = CoverSprite(cover);
    const QVCommon::Vector2 at = StoryPosition(*sprite);
    // The companion makes the same movement from its own place; an index outside the level gives
    // null and is passed over.
    for (QVCommon::CFxSprite *moved : {sprite, Piece(level, cover.companion)}) {
        if (!moved)
            continue;
        const QVCommon::Vector2 from = StoryPosition(*moved);
        switch (cover.motion) {
        case StoryCoverMotion::kFade:
            // The meaning of x depends on the motion: the alpha to reach for a fade, a distance
            // for a move, the angle for a turn.
            moved->RunAction(new QVCommon::FxSpriteActionFadeTo(cover.x, cover.ms));
            break;
        case StoryCoverMotion::kMove:
            moved->RunAction(
                new QVCommon::FxSpriteActionMoveTo(from.x + cover.x, from.y + cover.y, cover.ms, false));
            break;
        case StoryCoverMotion::kTurn:
            moved->RunAction(new QVCommon::FxSpriteActionRotateTo(cover.x, true, cover.ms));
            break;
        }
    }
    // The object can be found at once, while its cover is still moving.
    Objects(level)[static_cast<size_t>(cover.object)]->SetState(CStoryFindItem::kFindable, 0);
    PlaySoundAt(cover.sound, cover.soundAtClick ? clickX : static_cast<int>(at.x));
}

void MinigameStory::ClickObjects(int level, int x, int y)
{
    // There is no early exit, so a click where clickable objects overlap finds each of them.
    for (auto &object : Objects(level))
        if (object->IsClickable(x, y))
            object->OnFound(counter->GetNextSlotRect());
}

// Returns 1 when it has set the cursor itself, otherwise 0. A level without covers returns 0,
// while on a level with covers the hand appears over an active cover.
int MinigameStory::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    const int step = StoryState();
    if (ShownText(step) >= 0) {
        arrow->MouseMove(x, y);
        arrow->SetState(arrow->HitTest(x, y) ? QVCommon::UIButton::kHover : QVCommon::UIButton::kNormal);
    }
    const int level = PlayedLevel(step);
    const bool levelHasCovers = std::any_of(m_rules.covers.begin(), m_rules.covers.end(),
                                            [&](const StoryCoverRow &cover) { return cover.level == level; });
    if (level != 0 && levelHasCovers) {
        SetMinigameCursor(ActiveCoverAt(x, y) ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
        return 1;
    }
    if (step == kFinalClick) {
        QVCommon::CFxSprite *target = FinalTarget();
        const bool over = target && target->HitTest(x, y, kStoryBounds);
        SetMinigameCursor(over ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
        return 1;
    }
    return 0;
}

int MinigameStory::GameMouseDown(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    // Pressing just changes the arrow's look; the text advances after the release.
    if (ShownText(StoryState()) >= 0 && arrow->HitTest(x, y))
        arrow->SetState(QVCommon::UIButton::kPressed);
    return 0;
}

int MinigameStory::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    const int step = StoryState();
    const int level = PlayedLevel(step);
    if (ShownText(step) >= 0) {
        arrow->MouseUp(x, y);
    } else if (level != 0) {
        // A cover takes the whole click, so an object lying under it needs a second one.
        if (const StoryCoverRow *cover = ActiveCoverAt(x, y))
            MoveCover(*cover, x);
        else
            ClickObjects(level, x, y);
    } else if (step == kFinalClick) {
        QVCommon::CFxSprite *target = FinalTarget();
        if (target && target->HitTest(x, y, kStoryBounds)) {
            // The target vanishes as it is taken, and the last state, entered with no time, lets
            // the next update close the game.
            target->SetAlpha(0.0f);
            SetState(GameState + 1, 0);
        }
    }
    return 0;
}

int MinigameStory::GameMouseDrag(int x, int y)
{
    (void)IsOutside(x, y);
    return 0;
}

void MinigameStory::OnButtonPressed(int id)
{
    MinigameBaseEwk3::OnButtonPressed(id);
    if (id == kArrowId)
        AdvanceText();
}

void MinigameStory::Save(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Save(node);
    if (!node)
        return;
    WriteStoryKey(*node, L"GameState", GameState, m_rules.savedStateDefault);
    WriteStoryKey(*node, L"GameTime", GameTime, 0);
    WriteStoryKey(*node, L"GameTimeFull", GameTimeFull, 0);
    node->SetInt(L"CurLevel", currentLevel);
}

void MinigameStory::StepCounterForLoad(int state)
{
    static constexpr int kPassed[kLevels] = {4, 10, 16, 22};
    // The comparison is strict, so a level saved in play keeps its objects: state 10 counts level
    // 1 as passed, but not level 2.
    for (int level = 1; level <= kLevels; ++level)
        if (state > kPassed[level - 1])
            counter->SetIcon(level);
    for (int level = 1; level <= kLevels; ++level)
        if (state > kPassed[level - 1])
            for (auto &object : Objects(level))
                object->HideInstantly();
}

void MinigameStory::Load(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Load(node);
    if (!node)
        return;
    Reset();
    int saved = node->GetInt(L"GameState", m_rules.savedStateDefault);
    // A negative time would never run out and hold its state for good.
    int time = std::max(0, node->GetInt(L"GameTime", 0));
    int timeFull = std::max(0, node->GetInt(L"GameTimeFull", 0));
    currentLevel = node->GetInt(L"CurLevel", 0);
    // A state beyond the story's would step and hide by its number and then
    // never reach the end: the story starts afresh.
    if (saved < 0 || saved > kLastState + m_rules.leadStates) {
        logMessage("[Minigames] %ls: the saved story state %d is none of the story's; it starts afresh.", Id.c_str(),
                   saved);
        saved = time = timeFull = currentLevel = 0;
    }
    const int savedStep = saved - m_rules.leadStates;
    StepCounterForLoad(savedStep);
    // Negative steps belong to the states before the story and are kept as they are.
    const int step = savedStep < 0 ? savedStep : StoryReenteredState(savedStep);
    const int state = step + m_rules.leadStates;
    // A level saved in play has passed the state that shows the counter. State 4 is re-entered
    // directly and would otherwise lack it; later levels hide it again when their text reopens.
    if (PlayedLevel(savedStep) != 0)
        counter->Show(0);
    // SetState accepts just the next number, so the state before is set first: 10 saved becomes 6,
    // and 5 is stored here. State 0 stays 0, and the call below then enters nothing.
    GameState = state > 0 ? state - 1 : state;
    static constexpr int kOutros[] = {5, 11, 17, 23};
    static constexpr int kTexts[] = {1, 3, 7, 9, 13, 15, 19, 21, 24, 26};
    // These states start their movement anew on entry, so they get a full time in place of
    // whatever was left when the game was saved.
    if (std::find(std::begin(kOutros), std::end(kOutros), step) != std::end(kOutros))
        time = timeFull = kLevelDoneMs;
    else if (std::find(std::begin(kTexts), std::end(kTexts), step) != std::end(kTexts))
        time = timeFull = kTextMs;
    else if (step == kClosingPicture && m_rules.closingReloadMs > 0)
        time = timeFull = m_rules.closingReloadMs;
    // The closing picture is not played on this path, so its result has to be put in place before
    // the state is entered and the glint is set from the target's position.
    if (step == kFinalClick) {
        ShowFinalTarget();
        counter->Hide(0);
    }
    SetState(state, time);
    // Set again because Enter may have put an outro's length on the clock, and SetState makes the
    // full time equal to the remaining one.
    GameState = state;
    GameTime = time;
    GameTimeFull = timeFull;
}

void MinigameStory::DrawLevel(QVCommon::Graphics *g, int level, float alpha)
{
    auto &pieces = LevelSprites(level);
    for (auto &piece : pieces)
        piece->DrawWithAlpha(g, true, alpha);
    // The closing picture is level kLevels + 1 and has no object list; asking for one would throw.
    if (level <= kLevels)
        for (auto &object : Objects(level))
            if (object->visible)
                object->Sprite()->DrawWithAlpha(g, true, alpha);
    // The listed pieces are drawn a second time, above the objects, so that covers really hide
    // what lies beneath them.
    if (level - 1 < static_cast<int>(m_rules.levels.size()))
        for (int index : m_rules.levels[static_cast<size_t>(level - 1)].overdrawn)
            if (QVCommon::CFxSprite *piece = Piece(level, index))
                piece->DrawWithAlpha(g, true, alpha);
}

bool MinigameStory::LevelShown(int level) const
{
    // The first picture already stands while the game's item goes in.
    static constexpr int kFirst[kLevels] = {INT_MIN, 5, 11, 17};
    // Neighbouring ranges share the outro state: at 5 both level 1 and level 2 are shown, so the
    // leaving picture uncovers the next one and not a gap.
    static constexpr int kLast[kLevels] = {5, 11, 17, 23};
    const int step = StoryState();
    return step >= kFirst[level - 1] && step <= kLast[level - 1];
}

void MinigameStory::DrawOverlay(QVCommon::Graphics *g, int alpha)
{
    if (!m_overlay || !m_overlay->IsReady())
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    m_overlay->DrawXY(g, 0, 0);
    // Switched off again so that the alpha set for the overlay does not tint what is drawn next.
    g->SetColorizeImages(false);
}

void MinigameStory::DrawCounterAndArrow(QVCommon::Graphics *g, float alpha)
{
    counter->Draw(g, alpha);
    const int level = PlayedLevel(StoryState());
    // Sparkles are drawn after the counter and outside the clip, because they fly from the picture
    // to a slot beyond it.
    if (level != 0)
        for (auto &object : Objects(level))
            if (CStorySparkles *sparkles = object->Sparkles())
                sparkles->Draw(g, alpha);
    arrow->Draw(g, alpha);
}

void MinigameStory::DrawOverClosingPicture(QVCommon::Graphics *g, int alpha, QVCommon::CFxSprite *overClosing,
                                           QVCommon::CFxSprite *overOverlay)
{
    if (!g)
        return;
    const float a = static_cast<float>(alpha) / 255.0f;
    back->DrawWithAlpha(g, true, a);
    // The order is what makes the pictures work: the closing picture lies at the bottom with the
    // own sprites on it, and the levels come above, the earliest last, so each one that leaves
    // bares the next.
    DrawLevel(g, kLevels + 1, a);
    DrawSprites(alpha, g);
    g->SetClipRectR(m_rules.clip, true);
    if (overClosing)
        overClosing->DrawWithAlpha(g, true, a);
    for (int level = kLevels; level >= 1; --level)
        if (LevelShown(level))
            DrawLevel(g, level, a);
    // The clip ends before the scroll, overlay, counter and arrow, which may lie outside the
    // picture's area.
    g->ClearClipRect();
    scroll->Draw(g, a);
    DrawOverlay(g, alpha);
    if (overOverlay)
        overOverlay->DrawWithAlpha(g, true, a);
    DrawCounterAndArrow(g, a);
}

} // namespace Game
