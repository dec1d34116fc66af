#pragma once
// The game's tutorial window: the screen darkened around a lit hole over the
// thing a step explains, a text window that sizes itself to the step's text
// on its first draw, and a skip button under the text. It fades in and out
// over half a second, lets the click through to the scene where the step
// allows, and keeps whatever the player holds on the cursor above itself.
// The inventory steps pin the HUD panel open and centre the hole on their
// panel item; two quest items queue the steps that explain using them.
#include "framework/game/flow/TutorialDialogBase.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class UILabel;
} // namespace QVCommon

namespace Game {

class TutorialDialog : public QVGame::TutorialDialogBase {
public:
    static constexpr int kFadeMs = 500;
    // Texts lower than this get the small window.
    static constexpr int kSmallTextHeight = 55;

    explicit TutorialDialog(QVGame::IGameDialogListener *listener);
    // Steps given instead of the file, for tests.
    TutorialDialog(QVGame::IGameDialogListener *listener, std::vector<QVGame::TutorialStep> steps);
    ~TutorialDialog() override;

    bool ShowTutorial(const std::wstring &id) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void Close(bool immediately) override;
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    const std::wstring &GetStepId() const { return m_stepId; }
    bool IsLayoutPending() const { return m_layoutPending; }
    QVCommon::UILabel *GetTextLabel() const { return m_text.get(); }
    QVCommon::CFxSprite *GetWindowSprite() const { return m_window.get(); }
    QVCommon::CFxSprite *GetLightSprite() const { return m_light.get(); }

private:
    void SetUpSkipButton();
    // Sizes the window to the text and places the text and the skip button.
    void Layout(QVCommon::Graphics *g);
    void PinPanel(bool pinned);
    // The hole and the light centred on the step's panel item, when it has one.
    void AimAtPanelItem(const std::wstring &item);
    void FadeOut();
    bool OnSkip(int x, int y) const;

    std::unique_ptr<QVCommon::CFxSprite> m_light;
    std::unique_ptr<QVCommon::CFxSprite> m_window;
    std::unique_ptr<QVCommon::UILabel> m_text;
    std::wstring m_stepId;
    bool m_layoutPending = false;
};

} // namespace Game
