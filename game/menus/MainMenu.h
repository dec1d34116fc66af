#pragma once
// The game's main menu ("MainMenu"): a painted scene of layered backs, three
// swaying branches, fog drifting through a grid, pulsing glow and rays, the
// logo (and the larger edition's second logo) and six picture buttons: Play,
// Options, Extras (larger edition or survey), Exit, Our games and the
// player's name (Players).
//
// Play continues the selected player's game, asks for the difficulty before
// a first game, offers to restart a completed chapter, or opens the chapter
// menu (larger edition: a new player, or one with the extras). Whenever the
// menu is shown and the selected player has no narrator's voice yet, the
// voice is asked for. The menu owns the chapter menu and the voice dialog it
// made last.
#include "framework/media/video/ISpriteVideoListener.h"
#include "framework/game/dialogs/IGameDialogListener.h"
#include "framework/game/dialogs/MainMenuBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class UILabel;
} // namespace QVCommon

namespace QVGame {
class CGridAnimation;
}

namespace Game {

class ChapterMenu;
class VoiceChoiceDialog;

class MainMenu : public QVGame::MainMenuBase,
                 public QVCommon::ISpriteVideoListener,
                 public QVGame::IGameDialogListener {
public:
    enum Button { kPlay = 0, kOptions = 1, kExit = 3, kPlayers = 4, kExtras = 5, kOurGames = 7, kButtonPlaces = 9 };
    enum Sprite {
        kBranch1 = 1,
        kBranch2 = 3,
        kBranch3 = 4,
        kGlow = 6,
        kChainExtras = 10,
        kRays = 11,
        kLogo = 12,
        kLargerLogo = 13,
        kSpriteCount = 14
    };
    enum Label { kWelcome = 0, kPlayer = 1, kChangePlayer = 2 };
    // The branches' sway clock turns once in 2 pi at a radian per 600 ms.
    static constexpr float kPhaseMs = 600.0f;
    static constexpr float kFullTurn = 6.28f;

    MainMenu();
    ~MainMenu() override;

    using MainMenuBase::Update;
    // The sway clock, the fog, the sprites' fades.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // The base's, then the voice question when the selected player has no voice.
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;
    // The chapter menu's answer: 1 the main story, 2 the bonus chapter, 4 the third.
    void OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText) override;

    // The menu plays no clip of its own.
    void OnVideoCompleted(const std::wstring &) override {}

    // The chapter's game: the restart question when it was completed, the
    // difficulty before a first game, otherwise the saved game at once.
    void PlayChapter(const std::wstring &chapter);
    void OpenChapterMenu();

    float GetPhase() const { return m_phase; }
    const std::vector<QVCommon::CFxSprite *> &GetSprites() const { return m_sprites; }
    const std::vector<QVCommon::UILabel *> &GetLabels() const { return m_labels; }
    ChapterMenu *GetChapterMenu() const { return m_chapterMenu; }
    VoiceChoiceDialog *GetVoiceDialog() const { return m_voiceDialog; }
    const QVGame::CGridAnimation *GetFog() const { return m_fog.get(); }

private:
    void MakeButtons();
    void MakeSprites();
    void MakeLabels();
    void Play();
    void OpenOurGamesPage();
    void AskForVoice();

    int m_leftMargin = 0;
    int m_topMargin = 0;
    int m_rightMargin = 0;
    int m_bottomMargin = 0;
    float m_phase = 0.0f;
    bool m_largerEdition = false;
    bool m_survey = false;
    std::vector<QVCommon::CFxSprite *> m_sprites; // owned
    std::vector<QVCommon::UILabel *> m_labels;    // owned
    std::unique_ptr<QVGame::CGridAnimation> m_fog;
    ChapterMenu *m_chapterMenu = nullptr;      // owned
    VoiceChoiceDialog *m_voiceDialog = nullptr; // owned
};

} // namespace Game
