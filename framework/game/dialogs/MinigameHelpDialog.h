#pragma once
// The window that explains a minigame's rules ("MinigameHelp"): a
// background picture with a header, a description and, when the layout asks
// for it, a line telling how to close it. Its whole layout comes from the
// "MinigameHelpWnd" section of the game information; any click closes it.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class MinigameHelpDialog : public CGameDialogBase {
public:
    static constexpr float kLargestHeaderScale = 0.8f;

    // Both are string ids.
    MinigameHelpDialog(const std::wstring &headerId, const std::wstring &descriptionId);
    ~MinigameHelpDialog() override;

    // The header's scale for a text of that width in a rectangle of that
    // width: fitted within the rectangle less 10 pixels, at most 0.8 (also
    // when the width is unknown, 0).
    static float HeaderScale(int rectWidth, int textWidth);

    void Draw(QVCommon::Graphics *g) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void OnButtonPressed(int id) override;

    QVCommon::UILabel *GetHeader() const { return m_header; }
    QVCommon::UILabel *GetDescription() const { return m_description; }
    QVCommon::UILabel *GetCloseHint() const { return m_closeHint; }
    const QVCommon::Point &GetBackPosition() const { return m_backPosition; }

private:
    QVCommon::UILabel *AddLabel(const wchar_t *name, const std::wstring &key, const std::wstring &text, float scale);

    QVCommon::CSpriteImage *m_background = nullptr;
    QVCommon::Point m_backPosition;
    QVCommon::UILabel *m_header = nullptr;      // owned through the label list
    QVCommon::UILabel *m_description = nullptr;
    QVCommon::UILabel *m_closeHint = nullptr;   // only with "TextCloseRect"
};

} // namespace QVGame
