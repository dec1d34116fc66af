#pragma once
// The library's shelf, a window over the scene. Four of its six books stand
// on it; the two the player brings (both in one inventory cell) fill its
// gaps. A click on one book and then on another swaps them; a green light
// under a slot and a glow on its book show each book that stands right.
// With all six right the books and lights flash and the shelf closes.
//
// States: 0 waiting for the two books, 1 play, 2 a swap runs, 3 the solved
// flash, 4 done.
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg24_books/ShelfBook.h"
#include "game/minigames/mg24_books/ShelfSlot.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class Minigame24Books : public MinigameWithStates {
public:
    enum Stage { kWaiting = 0, kPlaying = 1, kSwapping = 2, kFlashing = 3, kDone = 4 };
    enum SpriteIndex { kPatch = 0, kPulse = 1 };
    static constexpr int kWindowY = 60;
    static constexpr int kSwapMs = 1100;
    static constexpr int kFlashMs = 1500;
    static constexpr int kFlashStepMs = 200;
    static constexpr const wchar_t *kBack = L"IMAGE_24_LIBRARY_BOOKS_BACK";
    static constexpr const wchar_t *kBookItem = L"library_book";
    static constexpr const wchar_t *kBookCell = L"2_library_book";
    static constexpr int kBooksBrought = 2;

    Minigame24Books(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame24Books() override;

    bool IsFinished() const override { return GameState > kSwapping; }
    bool IsSolved() const override { return GameState == kDone; }
    bool IsBusy() const override { return GameState == kSwapping || GameState == kFlashing; }
    void Reset() override;
    bool GetHintRect(int *, int *, int *, int *) override { return false; }
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    bool CapturesMouse(int, int) const override { return true; }
    void ApplyRequiredItems() override { itemsIn = true; }

    // What a click while waiting does with what the player holds.
    enum WaitingReply { kStartPlay, kAskForBooks, kAskForBothBooks, kRefuseItem };
    static WaitingReply ReplyWhileWaiting(const std::wstring &held, int booksInPanel);

    // The first resting, shown book under the point.
    ShelfBook *FindBookAt(int x, int y) const;
    bool IsShelfSolved() const;

    std::vector<std::unique_ptr<ShelfSlot>> slots;
    std::vector<std::unique_ptr<ShelfBook>> books;
    ShelfBook *selected = nullptr;
    bool itemsIn = false;

protected:
    void EnterState(int from, int to) override;
    void OnStateExpired() override;
    void UpdatePieces(int ms) override;
    void CheckGame() override;
    // Every book sent to the slot that wants it, right ones too.
    void SolveAtOnce() override;
    void PlaceStartItem(const std::wstring &item) override;
    std::wstring AboutText() const override { return L"BBT_24_BOOKS"; }
    void MendLoadedState(int &state, int &time, int &timeFull) const override;
    int StateBeforeLoaded(int state) const override;
    void ReadOwnKeys(QVCommon::CDataContainer &node) override;
    void WriteOwnKeys(QVCommon::CDataContainer &node) override;
    void AfterLoad(int state) override;

private:
    void BuildShelf();
    void ShowAllBooks();
    void ClickWhileWaiting(int x);
    void ClickShelf(int x, int y);

    QVCommon::CSpriteImage *back = nullptr;
};

} // namespace Game
