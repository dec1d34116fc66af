#pragma once
// One place on the library's shelf: the x its books stand at, the id of the
// book that belongs there and the green light under it (none for the slot
// whose book has id 0). The light burns while its book rests there.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class MinigameBase;
}

namespace Game {

class ShelfBook;

class ShelfSlot {
public:
    static constexpr int kLightFadeMs = 300;

    // light may be null: the slot has none.
    ShelfSlot(QVGame::MinigameBase &owner, int x, int wantedId, const wchar_t *light, int lightX, int lightY);
    ~ShelfSlot();
    ShelfSlot(const ShelfSlot &) = delete;
    ShelfSlot &operator=(const ShelfSlot &) = delete;

    // Lit for a resting right book, with a sound only from fully off or on;
    // a light still fading takes its new target silently.
    void UpdateLight();
    void Flash(int delay);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float m);
    bool HoldsItsBook() const;

    std::unique_ptr<QVCommon::CFxSprite> light;
    ShelfBook *book = nullptr;
    int x;
    int wantedId;
    bool secondSound = false;

private:
    void PlayAtLight(const wchar_t *sound) const;

    QVGame::MinigameBase &owner;
};

} // namespace Game
