#pragma once
// One plate of the barn's box: its part picture (or, while its part is not
// put in, the empty socket), the place it belongs on and the place it lies
// on, and its slide to the free place along a link.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame1PlatesBoard;

class Minigame1PlatesItem {
public:
    static constexpr int kMoveMs = 500;

    // An empty picture name: the part is there from the start.
    Minigame1PlatesItem(int id, Minigame1PlatesBoard *board, const std::wstring &partImage,
                        const std::wstring &emptyImage, const std::wstring &greenImage,
                        const std::wstring &selectImage, int homePlace);
    ~Minigame1PlatesItem();
    Minigame1PlatesItem(const Minigame1PlatesItem &) = delete;
    Minigame1PlatesItem &operator=(const Minigame1PlatesItem &) = delete;

    // At once, at rest.
    void PlaceAt(int place);
    void SetHover(bool hover);
    // Along the link to the board's free place, when there is one.
    void MoveToFreeSlot();
    void Arrive();
    void Update(int ms);
    void Draw(float alpha, QVCommon::Graphics *g, bool highlights);
    // The part's horizontal place in the window.
    int PartX() const;

    int Moving = 0;
    int MoveTime = 0;
    int MoveTimeFull = 0;
    int HomePlace;
    int CurrentPlace;
    int DestinationPlace;
    bool Missing = false;
    bool Hover = false;
    std::unique_ptr<QVCommon::CFxSprite> PartSprite;
    std::unique_ptr<QVCommon::CFxSprite> EmptySprite;
    QVCommon::CSpriteImage *SelectImage = nullptr;
    QVCommon::CSpriteImage *GreenImage = nullptr;
    Minigame1PlatesBoard *Board;
    int Id;

private:
    void PlaySound(const wchar_t *sound) const;
};

} // namespace Game
