#pragma once
// The difficulty choice ("GameModeMenu"): Casual, Experienced, Masterful and
// Custom, six check boxes (glints, sparkles, map hint, mask cursors, common
// hint, tutorial) and two sliders for the hint and skip reload times in
// whole seconds from 1 to 90. The three presets are read from
// "game_mode.xml" ("Easy", "Normal", "Hard"); a preset button loads its
// values, and every change selects the preset that the values now equal
// (Hard whatever the times), or Custom. A running game gives the starting
// values. OK writes the values into the game's mode and reports the
// selected mode with the chapter; Cancel reports -1.
//
// Without the file, or without a preset in it, every control still exists
// and the missing values read as zeros (logged once).
#include "framework/common/ui/UISlider.h"
#include "framework/game/dialogs/GameModeDialogBase.h"

#include <array>
#include <memory>

namespace QVGame {
class CGameMode;
}

namespace QVCommon {
class CDataContainer;
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace Game {

class GameModeDialog : public QVGame::GameModeDialogBase, public QVCommon::IUISliderListener {
public:
    enum Control {
        kGlints = 6,
        kSparkles = 7,
        kMapHint = 8,
        kMaskCursors = 9,
        kCommonHint = 10,
        kTutorial = 11,
        kControlCount = 12
    };
    enum Slider { kHintSlider = 0, kSkipSlider = 1 };
    enum Sprite { kFrame = 0, kArrow = 1, kHintBox = 2, kSkipBox = 3 };
    // A slider's whole length.
    static constexpr int kSliderRangeMs = 90000;
    static constexpr int kFadeMs = 250;
    static constexpr int kArrowX = 226;
    // The arrow's y beside each mode button, from the window's top.
    static constexpr int kArrowY[4] = {85, 213, 341, 468};

    // The presets from "game_mode.xml"; the running game's values, if any.
    GameModeDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    // The presets given (null: none at all) and the running game's mode
    // (null: no game runs).
    GameModeDialog(const std::wstring &name, QVGame::IGameDialogListener *listener,
                   std::unique_ptr<QVCommon::CDataContainer> presets, QVGame::CGameMode *running = nullptr);
    ~GameModeDialog() override;

    using CGameDialogBase::Update;
    // The base's update, then the descriptions cross-fade towards the selected mode.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;
    // Mode buttons and check boxes, then the values select their mode; with
    // neither hit, the sliders take the release.
    void MouseUp(int px, int py, int button, int clicks) override;
    // OK and Cancel; the other buttons act in MouseUp.
    void OnButtonPressed(int id) override;
    void OnSliderChanged(int id, double value) override;

    // Whether the values equal the named preset (the times are not compared for "Hard").
    bool MatchesMode(const std::wstring &preset) const;
    // Easy, Normal, Hard or Custom, the first that matches, applied.
    void FindMatchingMode();
    // Selects the mode of the index 0..3; a preset's values go into the controls.
    void ApplyMode(int index);
    // The index of the mode button under the point; -1 for none.
    int ModeButtonAt(int px, int py) const;

    // A time as the value boxes show it: whole seconds put into the text of
    // "STR_GAME_MODE_HINT_SECONDS", which is never used as a format.
    static std::wstring SecondsText(int ms);

    bool GetFlag(int control) const { return m_flags[static_cast<size_t>(control - kGlints)]; }
    int GetHintTime() const { return m_hintTime; }
    int GetSkipTime() const { return m_skipTime; }
    QVCommon::UISlider *GetSlider(int slider) const { return m_sliders[static_cast<size_t>(slider)].get(); }
    const std::vector<QVCommon::CFxSprite *> &GetSprites() const { return m_sprites; }
    float GetDescriptionFade(int index) const { return m_fades[static_cast<size_t>(index)]; }
    int GetBackX() const { return m_x; }
    int GetBackY() const { return m_y; }

private:
    // From the running game's mode when there is one, else from "Easy".
    void MakeCheckBoxes(QVGame::CGameMode *running);
    void MakeLabels();
    void MakeSliders();
    // The value of the key in the preset; 0 without the file or the preset.
    int PresetValue(const std::wstring &preset, const wchar_t *key) const;
    void SetFlag(int control, bool on);
    // Both sliders shown with the common hint, hidden without it.
    void ShowSliders(bool shown);
    // A slider's time into its value box.
    void DrawSeconds(QVCommon::Graphics *g, int slider, int time);

    QVCommon::CSpriteImage *m_back = nullptr;
    int m_x = 0;
    int m_y = 0;
    std::unique_ptr<QVCommon::CDataContainer> m_presets;
    std::array<std::unique_ptr<QVCommon::UISlider>, 2> m_sliders;
    int m_hintTime = 0;
    int m_skipTime = 0;
    std::array<bool, 6> m_flags{};
    QVCommon::CSpriteFont *m_secondsFont = nullptr;
    std::array<float, 4> m_fades{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Game
