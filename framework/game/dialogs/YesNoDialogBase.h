#pragma once
// The framework's message box: a window picture centred horizontally in the
// upper third of the screen, a header line, a body text and either one OK
// button (kind 0) or Yes and No (kind 1). OK and Yes report 1, No reports 0;
// the box then closes at once. Made for one use, and kept running while the
// application's audio is paused so that it fades in over the pause menu.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class YesNoDialogBase : public CGameDialogBase {
public:
    enum ButtonKind { kOk = 0, kYesNo = 1 };

    YesNoDialogBase(const std::wstring &name, IGameDialogListener *listener, int buttonKind);
    ~YesNoDialogBase() override;

    virtual void SetTextKey(const std::wstring &key);
    virtual void SetHeaderKey(const std::wstring &key);
    // Already localised.
    virtual void SetText(const std::wstring &text);
    virtual void SetHeader(const std::wstring &text);
    // Yes and No exchange their places; nothing for an OK box.
    virtual void SwapButtons();

    void Draw(QVCommon::Graphics *g) override;
    void OnButtonPressed(int id) override;
    // No, or OK in a box that has only that.
    void OnCancelKey() override { PressButtonFromKey(m_buttonKind == kYesNo ? 1 : 0); }

    int GetWindowX() const { return m_windowX; }
    int GetWindowY() const { return m_windowY; }
    int GetButtonKind() const { return m_buttonKind; }
    QVCommon::UILabel *GetTextLabel() const { return m_textLabel; }
    QVCommon::UILabel *GetHeaderLabel() const { return m_headerLabel; }

protected:
    // A game's box replaces the framework's buttons, labels and back picture
    // with its own in these places (the labels are owned through the label
    // list, the buttons through the button list).
    QVCommon::UILabel *m_textLabel = nullptr;
    QVCommon::UILabel *m_headerLabel = nullptr;
    QVCommon::CSpriteImage *m_backImage = nullptr;
    int m_buttonKind;
    int m_windowX = 0;
    int m_windowY = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;

private:
    // A centred label of the label list in its box.
    QVCommon::UILabel *AddLabel(const std::wstring &name, const QVCommon::Rect &box, const QVCommon::Color &colour,
                                float scale);
    void AddButton(int id, const std::wstring &captionKey, const QVCommon::Color &captionColor);
    void PlaceButtons();
};

} // namespace QVGame
