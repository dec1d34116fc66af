#pragma once
// The demo's tutorial window: the step's spotlight (the base's mask), its
// window picture at the step's place with the step's text in the step's
// rectangle, the arrows turned the way the step aims them, and the skip
// button at the bottom of the window.
#include "framework/game/flow/TutorialDialogBase.h"

#include <memory>
#include <string>

namespace QVCommon {
class UILabel;
}

namespace flowdemo {

class DemoTutorialDialog : public QVGame::TutorialDialogBase {
public:
    explicit DemoTutorialDialog(QVGame::IGameDialogListener *listener);
    ~DemoTutorialDialog() override;

    bool ShowTutorial(const std::wstring &id) override;
    void Draw(QVCommon::Graphics *g) override;

private:
    void DrawArrows(QVCommon::Graphics *g);

    std::unique_ptr<QVCommon::UILabel> m_text;
};

} // namespace flowdemo
