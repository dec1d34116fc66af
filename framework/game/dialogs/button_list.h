#pragma once
// What a screen does with the buttons it owns, in list order; null places
// are skipped. A press sets every button hit by the point to pressed,
// unless it is held, disabled or hidden; a release goes to every button and
// clicks the one it ends on.
#include <vector>

namespace QVCommon {
class Graphics;
class UIButton;
} // namespace QVCommon

namespace QVGame {

using ButtonList = std::vector<QVCommon::UIButton *>;

void MoveOverButtons(const ButtonList &buttons, int px, int py);
void PressButtonsAt(const ButtonList &buttons, int px, int py);
void ReleaseButtons(const ButtonList &buttons, int px, int py);
void DrawButtonList(const ButtonList &buttons, QVCommon::Graphics *g, float alpha);
void DeleteButtons(ButtonList &buttons);

} // namespace QVGame
