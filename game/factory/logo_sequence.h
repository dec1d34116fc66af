#pragma once
// The game's start-up sequence: pictures 1000 ms each, the splash files of
// "SplashScr/" (desktop builds only), the opening text "BAKED_IN_1" with
// the sound "s_0_intro_black", and last the intro clip "VIDEO_0_INTRO" with
// its skip button. On a first start (no player yet) the button waits 5 s
// and a click on the clip does nothing, so that a new player sees the
// opening; later the button is there at once and a click ends the clip.
namespace QVGame {
class LogoWidget;
}

namespace Game {

QVGame::LogoWidget *MakeLogoSequence(bool withSplashFiles, bool firstStart);

} // namespace Game
