#pragma once
// What the extras and achievement screens ask of the application: margins,
// time, focus and survey mode, with plain answers while there is no
// application (tests without one).
namespace Game {

struct ScreenMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

ScreenMargins CurrentMargins();
// The application clock in ms; 0 without an application.
int ApplicationTime();
// True without an application, as an offscreen window counts as focused.
bool ApplicationHasFocus();
bool SurveyModeOn();
// The close button of the extras and achievement screens sits at x = 1262
// minus the right margin, y = 0.
int CloseButtonX();

} // namespace Game
