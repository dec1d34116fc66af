#pragma once
// The credits ("Credits"): the lines of the string table's credits tree roll
// upward over a background and a looping clip, the game's logo on top, with
// their own music and ambience. The roll stands still while the window is in
// the background or another screen covers it. At 76 % it counts toward the
// credits achievement; at 82 %, or on any click, it ends: back to the main
// menu when it was opened from a running game, otherwise it just closes.
#include "framework/game/dialogs/CGameDialogBase.h"
#include "game/dialogs/CreditsLine.h"
#include "game/dialogs/CreditsRoll.h"

#include <functional>
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class CMusicInstanceBase;
class CSpriteVideo;
} // namespace QVCommon

namespace Game {

class CreditsDialog : public QVGame::CGameDialogBase {
public:
    static constexpr float kAchievementAt = 0.76f;
    static constexpr float kEndAt = 0.82f;
    static constexpr int kLinesX = 490;
    static constexpr int kLogoX = 430;
    // The achievement message to the controller: sender, target, subtype, event.
    static constexpr int kSenderCredits = 13;
    static constexpr int kTargetGame = 12;
    static constexpr int kEventCredits = 201;

    CreditsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~CreditsDialog() override;

    using CGameDialogBase::Update;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnRemovedFromManager() override;
    void Close(bool immediately) override;

    // Tests drive the roll by a clock of their own.
    void SetClock(std::function<int()> clock) { m_clock = std::move(clock); }
    const CreditLines &GetLines() const { return m_lines; }
    const CreditsRoll &GetRoll() const { return m_roll; }
    bool IsLaidOut() const { return m_laidOut; }
    bool IsAchievementPosted() const { return m_achievementPosted; }
    const QVCommon::Rect &GetClip() const { return m_clip; }
    QVCommon::CFxSprite *GetLogo() const { return m_logo.get(); }

private:
    void LayOut(QVCommon::Graphics *g);
    // Whether the roll is to stand still now.
    bool IsCovered() const;
    void PostAchievement();
    void StopMusic();
    void RestoreMusicVolume();

    std::unique_ptr<QVCommon::CFxSprite> m_background;
    std::unique_ptr<QVCommon::CFxSprite> m_logo;
    QVCommon::CSpriteVideo *m_video = nullptr;
    QVCommon::CMusicInstanceBase *m_music = nullptr;
    int m_savedMusicVolume = 0;
    std::wstring m_savedAmbient;
    CreditLines m_lines;
    QVCommon::Rect m_clip;
    CreditsRoll m_roll;
    std::function<int()> m_clock = CreditsRoll::Now;
    bool m_laidOut = false;
    bool m_achievementPosted = false;
    bool m_closed = false;
};

} // namespace Game
