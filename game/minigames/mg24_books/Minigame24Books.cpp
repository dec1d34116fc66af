/*
 * Runs a shelf puzzle of six books as a small state machine. Reset builds the slots and books, and
 * the shelf then waits until the two brought books are put in by a click or itemsIn is set. In
 * play, ClickShelf turns two clicks into a swap, the swap's end returns the game to play, and
 * CheckGame starts the closing flash once the slots all hold their own books. Books and slots keep
 * plain pointers to each other, so both lists are built together and must live equally long.
 */
#include "game/minigames/mg24_books/Minigame24Books.h"

#include "game/minigames/common/minigame_pulse.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg24_books/books_tables.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

constexpr int kPatchX = 0, kPatchY = 270;
constexpr int kShelfPulseX = 139, kShelfPulseY = 0;
constexpr float kShelfPulseScale = 2.0f;
constexpr int kShelfPulseFadeMs = 3000;
constexpr int kShelfPulseHoldMs = 3000;

MinigameWithStates::Rules ShelfRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame24Books::kDone + 1;
    rules.playState = Minigame24Books::kPlaying;
    rules.finalState = Minigame24Books::kDone;
    // Read as from and to: a swap (2) leads back to play (1), and the flash (3) is entered from
    // play alone.
    rules.transitions = {{0, 1}, {1, 3}, {1, 2}, {2, 1}, {3, 4}};
    rules.startItems = {Minigame24Books::kBookItem};
    return rules;
}

} // namespace

Minigame24Books::Minigame24Books(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, ShelfRules()), back(MinigamePicture(kBack))
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    // Without the picture the window gets a zero size, so the null pointer is never read.
    OpenWindowOfSize(back ? back->GetWidth() : 0, back ? back->GetHeight() : 0, kWindowY);
    // The pushes must follow SpriteIndex, patch then pulse, since Sprites[kPulse] is used right
    // below and in DrawGame.
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_24_LIBRARY_BOOKS_PATCH", kPatchX, kPatchY, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_24_LIBRARY_BOOKS_ADD", kShelfPulseX, kShelfPulseY, 0.0f, true));
    Sprites[kPulse]->SetScale(kShelfPulseScale, kShelfPulseScale);
    Sprites[kPulse]->RunAction(EndlessPulse(kShelfPulseFadeMs, kShelfPulseHoldMs, 0.0f, kShelfPulseFadeMs));
    HelpHeader = L"STR_MG_24_BOOKS_HEADER";
    HelpDescription = L"STR_MG_24_BOOKS_DESC";
}

Minigame24Books::~Minigame24Books()
{
    if (back)
        UnloadMinigameImage(kBack);
}

// Makes the slots before the first book, because a book's constructor reads its slot's x and
// enters itself as the slot's book. Book i starts in slot i: slot 0 wants id 2 but gets id 4,
// while slot 2 both wants and gets id 3. The selection points into the old books, so it is dropped
// with them.
void Minigame24Books::BuildShelf()
{
    selected = nullptr;
    books.clear();
    slots.clear();
    for (const ShelfSlotRow &row : kShelfSlotTable)
        slots.push_back(std::make_unique<ShelfSlot>(*this, row.x, row.wantedId, row.light, row.lightX, row.lightY));
    for (size_t i = 0; i < kShelfSlots; ++i) {
        const ShelfBookRow &row = kShelfBookTable[i];
        books.push_back(std::make_unique<ShelfBook>(*this, row.image, row.id, row.y, slots[i].get()));
        books.back()->visible = row.visibleAtStart;
    }
}

// Leaves itemsIn as it was: with the books already in, CheckGame takes the rebuilt shelf on to
// play.
void Minigame24Books::Reset()
{
    BuildShelf();
    GameState = kWaiting;
    GameTime = 0;
    GlintSystem->Clear();
    // Screen coordinates: the glint system itself knows no window.
    const int centre[2] = {WindowX + WindowWidth / 2, WindowY + WindowHeight / 2};
    GlintSystem->AddGlint(centre);
}

void Minigame24Books::ShowAllBooks()
{
    for (auto &book : books)
        book->visible = true;
}

// Offers the whole window as the place for the books, but only while the shelf waits and the panel
// cell counts both of them. The outputs are written only when the result is true.
bool Minigame24Books::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName || GameState != kWaiting)
        return false;
    if (HasPanelItem(kBookCell) != kBooksBrought)
        return false;
    *x = WindowX;
    *y = WindowY;
    *width = WindowWidth;
    *height = WindowHeight;
    *itemName = kBookCell;
    return true;
}

void Minigame24Books::EnterState(int from, int to)
{
    // Play is also entered after each swap, so the start is tied to coming from the waiting state;
    // otherwise its sound would repeat.
    if (from == kWaiting && to == kPlaying) {
        ShowAllBooks();
        PlaySoundAt(L"s_24_books_start", ScreenCentreX());
        // On a freshly built shelf only book id 3 stands right, in slot 2, so its glow and light
        // come on here.
        for (auto &book : books)
            book->UpdateLight();
        GlintSystem->Clear();
    } else if (to == kFlashing) {
        for (size_t i = 0; i < kShelfSlots; ++i) {
            // Flash i takes 200 + 200 * i + 300 ms. The last one, i = 5, needs 1500 ms, which is
            // exactly kFlashMs, so the step and the state's length have to change together.
            const int delay = static_cast<int>(i) * kFlashStepMs;
            slots[i]->Flash(delay);
            books[i]->Flash(delay);
        }
        PlaySoundAt(L"s_24_books_end", ScreenCentreX());
    } else if (to == kDone) {
        ExecuteAction(L"S_24_LIBRARY.mask_books.exit");
    }
}

void Minigame24Books::OnStateExpired()
{
    if (GameState == kFlashing)
        SetState(kDone, 0);
    else if (GameState == kSwapping)
        SetState(kPlaying, 0);
}

void Minigame24Books::UpdatePieces(int ms)
{
    // Slots go first, so a light switched by a book that arrives in this call starts to fade in
    // the next one.
    for (auto &slot : slots)
        slot->Update(ms);
    for (auto &book : books)
        book->Update(ms);
}

bool Minigame24Books::IsShelfSolved() const
{
    // An empty list would pass this test too, so the shelf has to be built before anyone asks.
    return std::all_of(slots.begin(), slots.end(), [](const auto &slot) { return slot->HoldsItsBook(); });
}

void Minigame24Books::CheckGame()
{
    // ApplyRequiredItems only sets the flag; the change of state that belongs to it is made here.
    if (itemsIn && GameState == kWaiting)
        SetState(kPlaying, 0);
    if (IsShelfSolved())
        SetState(kFlashing, kFlashMs);
}

void Minigame24Books::SolveAtOnce()
{
    selected = nullptr;
    for (auto &book : books) {
        // Ids 0 to 5 occur once each among the books and once each among the wanted ids, so no two
        // books are sent to the same slot.
        const auto wanting = std::find_if(slots.begin(), slots.end(),
                                          [&](const auto &slot) { return slot->wantedId == book->id; });
        if (wanting == slots.end())
            continue;
        (*wanting)->book = nullptr;
        book->MoveTo(wanting->get());
    }
}

void Minigame24Books::PlaceStartItem(const std::wstring &)
{
    itemsIn = true;
    SetState(kPlaying, 0);
}

// The count matters only with a book in hand: one book out of two asks for both. An empty hand
// asks for the books, and another item is refused.
Minigame24Books::WaitingReply Minigame24Books::ReplyWhileWaiting(const std::wstring &held, int booksInPanel)
{
    if (held == kBookItem)
        return booksInPanel == kBooksBrought ? kStartPlay : kAskForBothBooks;
    return held == QVGame::kNothingHeld ? kAskForBooks : kRefuseItem;
}

void Minigame24Books::ClickWhileWaiting(int x)
{
    const std::wstring held = HeldItemName(*this);
    switch (ReplyWhileWaiting(held, HasPanelItem(kBookCell))) {
    case kStartPlay:
        RemoveInventoryCell(*this, kBookCell);
        PlaceStartItem(held);
        break;
    case kAskForBooks:
        ShowMinigameCaption(*this, AboutText());
        // The window's own x, as the shelf has always played it.
        QVGame::PlaySceneSound(L"global_item_off", x);
        break;
    case kAskForBothBooks:
        // One book alone stays in the hand.
        ShowMinigameCaption(*this, L"BBT_24_BOOKS_COUNT");
        PlaySoundAt(L"global_item_off", x);
        break;
    case kRefuseItem:
        ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
        ReturnHeldItem(*this);
        break;
    }
}

void Minigame24Books::ClickShelf(int x, int y)
{
    ShelfBook *hit = FindBookAt(x, y);
    if (!selected) {
        selected = hit;
        if (selected)
            selected->SetSelected(true);
        return;
    }
    if (hit && hit != selected) {
        // Must be set before MoveTo, which picks the departure sound by it; on arrival it also
        // picks the light's second sound.
        hit->swapPartner = true;
        ShelfSlot *from = selected->slot;
        // MoveTo changes a book's target and leaves its slot alone until arrival, so both old
        // places can still be read here.
        selected->MoveTo(hit->slot);
        hit->MoveTo(from);
        // The state's 1100 ms outlast the 1000 ms move, which leaves time for both books to arrive
        // before clicks count again.
        SetState(kSwapping, kSwapMs);
    } else {
        selected->SetSelected(false);
        selected->hovered = false;
    }
    selected = nullptr;
}

int Minigame24Books::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaiting)
        ClickWhileWaiting(x);
    else if (GameState == kPlaying)
        ClickShelf(x, y);
    return 0;
}

int Minigame24Books::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || GameState != kPlaying)
        return 0;
    // SetHover may be called on each mouse move, as it sounds only when the hover begins. The flag
    // is cleared directly, without a sound.
    for (auto &book : books) {
        if (!book->moving && book->visible && book->Hit(x, y))
            book->SetHover(true);
        else
            book->hovered = false;
    }
    return 0;
}

ShelfBook *Minigame24Books::FindBookAt(int x, int y) const
{
    for (const auto &book : books)
        if (!book->moving && book->visible && book->Hit(x, y))
            return book.get();
    return nullptr;
}

void Minigame24Books::DrawGame(QVCommon::Graphics *g, int alpha)
{
    DrawMinigameBack(g, back, alpha);
    // The alpha of 0 to 255 becomes a factor of 0 to 1, so 51 gives 0.2.
    const float m = static_cast<float>(alpha) / 255.0f;
    for (auto &book : books)
        book->Draw(g, m);
    DrawSprites(alpha, g);
    for (auto &slot : slots)
        slot->Draw(g, m);
    // The pulse lies over the lights as well.
    Sprites[kPulse]->DrawWithAlpha(g, true, m);
}

void Minigame24Books::MendLoadedState(int &state, int &time, int &) const
{
    // The flash is played again in full.
    if (state == kFlashing)
        time = kFlashMs;
}

// Names the state a loaded one is entered from, in step with the transition table: 1 gives 0, 2
// gives 1, 3 gives 1 and 4 gives 3. The flash needs its own case because 3 - 1 would name the
// swap.
int Minigame24Books::StateBeforeLoaded(int state) const
{
    if (state == kFlashing)
        return kPlaying;
    return state > kWaiting ? state - 1 : state;
}

void Minigame24Books::AfterLoad(int state)
{
    // The glint of the waiting shelf stays with it.
    if (state != kWaiting)
        GlintSystem->Clear();
}

void Minigame24Books::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    itemsIn = ReadFlag(node, L"ItemsIn");
    // BuildShelf hides the two brought books again, so a loaded flag has to show them.
    if (itemsIn)
        ShowAllBooks();
}

void Minigame24Books::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"ItemsIn", itemsIn);
}

} // namespace Game
