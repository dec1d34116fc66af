/*
 * Builds the start-up sequence as one widget, filled in playing order, and hands it to the caller
 * as a raw pointer that nothing here keeps.
 */
#include "game/factory/logo_sequence.h"

#include "framework/common/graphics/geometry.h"
#include "framework/game/dialogs/LogoItemText.h"
#include "framework/game/dialogs/LogoItemVideo.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "game/factory/CGameStaffCreator.h"

namespace Game {

QVGame::LogoWidget *MakeLogoSequence(bool withSplashFiles, bool firstStart)
{
    auto *logo = new QVGame::LogoWidget(CGameStaffCreator::kSplashImageTime);
    if (withSplashFiles)
        logo->AddSplashFiles(true, true);
    auto *text = new QVGame::LogoItemText(L"FONT_DEFAULT", L"BAKED_IN_1", QVCommon::Rect(0, 0, 1366, 800));
    text->SetSound(L"s_0_intro_black");
    logo->AddItem(text);
    auto *intro = new QVGame::LogoItemVideo(L"VIDEO_0_INTRO");
    auto *settings = new QVGame::CVideoPlayerSettings;
    settings->skipEnabled = true;
    // A first start gives a delay of 5000 with clicks off, a later one 0 with clicks on, so both
    // settings hang on the same flag.
    settings->skipDelay = firstStart ? CGameStaffCreator::kFirstStartSkipDelay : 0;
    settings->clickToSkip = !firstStart;
    settings->clickDelay = 0;
    intro->GetPlayer()->ApplySettings(settings);
    logo->AddItem(intro);
    return logo;
}

} // namespace Game
