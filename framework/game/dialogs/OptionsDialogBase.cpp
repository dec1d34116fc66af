/*
 * Connects the option controls to the selected profile and to the running application. A slider
 * calls OnSliderChanged, which stores the value through the static setters and applies it; the two
 * switches are handled directly in MouseUp, and only they save the profile list here. MouseUp
 * raises m_releaseMark while it passes the release on, which is how OnSliderChanged tells a
 * finished move from one still going on. The test sounds are created at the first slider change.
 */
#include "framework/game/dialogs/OptionsDialogBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/game/flow/ApplyProfileSettings.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ProfilesManager.h"

namespace QVGame {

namespace {

// Null until a controller exists, so every user of this helper has to check the result.
ProfilesManager *Profiles()
{
    CController *controller = GetController();
    return controller ? controller->GetProfiles() : nullptr;
}

// The selected profile, or null.
ProfileInfo *Selected()
{
    ProfilesManager *profiles = Profiles();
    return profiles ? profiles->GetSelectedProfile() : nullptr;
}

// A value of the selected profile; 0 or false without one.
template <class T> T SelectedValue(T ProfileInfo::*field)
{
    // T() is the zero value of the field's type: 0 for the volumes and gamma, false for the cursor
    // switch.
    const ProfileInfo *profile = Selected();
    return profile ? profile->*field : T();
}

void SaveProfileList()
{
    if (ProfilesManager *profiles = Profiles()) {
        profiles->SaveProfiles();
        profiles->WriteCrcFiles();
    }
}

// The sound-volume steps of the profile and of the sound controller.
void SetVolume(int ProfileInfo::*field, int volume, void (*apply)(QVCommon::CSoundControllerBase &, int))
{
    ProfileInfo *profile = Selected();
    if (!profile)
        return;
    // The profile gets the value even when there is no sound controller to apply it.
    profile->*field = volume;
    if (QVCommon::g_soundController)
        apply(*QVCommon::g_soundController, volume);
}

} // namespace

OptionsDialogBase::OptionsDialogBase(const std::wstring &name, IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    // The options stay usable while the game is paused.
    runWhilePaused = true;
    // Fixed places filled with null let the derived dialog put each control at the index of its
    // id. Places may stay empty, so every loop over them tests for null.
    m_buttons.assign(kButtonPlaces, nullptr);
    m_sliders.assign(kSliderPlaces, nullptr);
}

OptionsDialogBase::~OptionsDialogBase()
{
    // Only the sliders are deleted here; the test sounds belong to the sound manager.
    for (QVCommon::UISlider *slider : m_sliders)
        delete slider;
}

void OptionsDialogBase::SetSoundVolume(int volume)
{
    SetVolume(&ProfileInfo::Sound, volume,
              [](QVCommon::CSoundControllerBase &sound, int v) { sound.SetSoundVolume(v); });
}

void OptionsDialogBase::SetAmbientVolume(int volume)
{
    SetVolume(&ProfileInfo::Ambient, volume,
              [](QVCommon::CSoundControllerBase &sound, int v) { sound.SetAmbientVolume(v); });
}

void OptionsDialogBase::SetMusicVolume(int volume)
{
    SetVolume(&ProfileInfo::Music, volume,
              [](QVCommon::CSoundControllerBase &sound, int v) { sound.SetMusicVolume(v); });
}

void OptionsDialogBase::SetCustomCursors(bool custom)
{
    ProfileInfo *profile = Selected();
    if (!profile)
        return;
    profile->CustomCursors = custom;
    ApplyCursorChoice(profile->CustomCursors);
}

int OptionsDialogBase::GetSoundVolume()
{
    return SelectedValue(&ProfileInfo::Sound);
}

int OptionsDialogBase::GetAmbientVolume()
{
    return SelectedValue(&ProfileInfo::Ambient);
}

int OptionsDialogBase::GetMusicVolume()
{
    return SelectedValue(&ProfileInfo::Music);
}

int OptionsDialogBase::GetGamma()
{
    return SelectedValue(&ProfileInfo::Gamma);
}

bool OptionsDialogBase::GetCustomCursors()
{
    return SelectedValue(&ProfileInfo::CustomCursors);
}

bool OptionsDialogBase::GetFullscreen()
{
    // Full screen is kept by the profiles manager, not in a profile, so it does not change with
    // the selected one.
    const ProfilesManager *profiles = Profiles();
    return profiles && profiles->IsFullscreen();
}

void OptionsDialogBase::LoadTestSounds()
{
    CreateTestSounds(L"sfx/sound/test_sound", L"sfx/sound/test_ambience", L"sfx/sound/test_music");
}

void OptionsDialogBase::CreateTestSounds(const std::wstring &sound, const std::wstring &ambience,
                                         const std::wstring &music)
{
    // Filled before the sound manager is looked up: the list is then no longer empty, so
    // OnSliderChanged does not try to load again after a failure. The fourth place, for gamma,
    // stays null.
    m_testSounds.assign(4, nullptr);
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    QVCommon::CSoundManagerBase *sounds = application ? application->GetSoundManager() : nullptr;
    if (!sounds)
        return;
    const std::wstring files[] = {sound, ambience, music};
    // The file order follows the Slider enum, since OnSliderChanged uses the slider's id as the
    // index here.
    for (int i = 0; i < 3; ++i)
        m_testSounds[static_cast<size_t>(i)] = sounds->GetSound(-1, files[i], files[i], 100, false, 1);
}

void OptionsDialogBase::DrawSliders(QVCommon::Graphics *g)
{
    for (QVCommon::UISlider *slider : m_sliders)
        if (slider)
            slider->Draw(g, GetVisibility());
}

QVCommon::UIButton *OptionsDialogBase::Place(int id) const
{
    // An id outside the list gives null, the same as an empty place, so callers need one check for
    // both.
    return id >= 0 && id < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(id)] : nullptr;
}

void OptionsDialogBase::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    // Forgets changes made before the dialog was shown, such as setting the start positions, so
    // that they cannot set off a test sound.
    for (QVCommon::UISlider *slider : m_sliders)
        if (slider)
            slider->changed = false;
}

void OptionsDialogBase::MouseMove(int px, int py)
{
    CGameDialogBase::MouseMove(px, py);
    if (IsShown())
        for (QVCommon::UISlider *slider : m_sliders)
            if (slider)
                slider->MouseMove(px, py);
}

void OptionsDialogBase::MouseDown(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseDown(px, py, button, clicks);
    if (IsShown())
        for (QVCommon::UISlider *slider : m_sliders)
            if (slider)
                slider->MouseDown(px, py, button, clicks);
}

void OptionsDialogBase::MouseDrag(int px, int py)
{
    if (IsShown())
        for (QVCommon::UISlider *slider : m_sliders)
            if (slider)
                slider->MouseDrag(px, py);
}

void OptionsDialogBase::FlipSwitch(QVCommon::UIButton &button)
{
    // The held state serves as "checked", so a switch keeps its look after the mouse is released.
    button.SetState(button.state == QVCommon::UIButton::kHeld ? QVCommon::UIButton::kNormal
                                                              : QVCommon::UIButton::kHeld);
    // The second argument is the button's middle: x = 100 and width 40 give 120.
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(L"global_button_click", button.x + button.GetWidth() / 2);
}

void OptionsDialogBase::SwitchFullScreen(QVCommon::UIButton &button)
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    ProfilesManager *profiles = Profiles();
    // An application already in a window may always leave it; one in full screen needs a window
    // mode to go to.
    if (application && (application->IsWindowed() || application->IsWindowedModeAvailable())) {
        FlipSwitch(button);
        if (profiles) {
            // The stored flag is flipped first and the application then follows it: from full
            // screen, the flag becomes false and SetWindowed gets true.
            profiles->SetFullscreen(!profiles->IsFullscreen());
            application->SetWindowed(!profiles->IsFullscreen());
        }
        SaveProfileList();
    } else if (CController *controller = GetController()) {
        controller->ShowMessageBox(L"STR_WINDOW_MODE_UNAVAILABLE_HEADER", L"STR_WINDOW_MODE_UNAVAILABLE", 0,
                                   std::wstring(), nullptr);
    }
}

void OptionsDialogBase::MouseUp(int px, int py, int, int)
{
    if (!IsShown())
        return;
    bool taken = false;
    // No early exit: each button must see the release, even after another one has taken it.
    for (QVCommon::UIButton *button : m_buttons)
        if (button && button->MouseUp(px, py))
            taken = true;
    // Stays up only during this call, so that slider changes sent from here count as released.
    m_releaseMark = true;
    QVCommon::UIButton *cursor = Place(kCustomCursor);
    QVCommon::UIButton *screen = Place(kFullScreen);
    // The switches are found by position, not through OnButtonPressed, which ignores their ids.
    if (cursor && cursor->HitTest(px, py)) {
        FlipSwitch(*cursor);
        SetCustomCursors(!GetCustomCursors());
        SaveProfileList();
    } else if (screen && screen->HitTest(px, py)) {
        SwitchFullScreen(*screen);
    } else if (!taken) {
        // Reached only when no button took the release. Every slider gets it, wherever the mouse
        // is, so that a drag can end outside its slider.
        for (QVCommon::UISlider *slider : m_sliders)
            if (slider)
                slider->MouseUp(px, py, 0, 1);
    }
    m_releaseMark = false;
}

void OptionsDialogBase::OnButtonPressed(int id)
{
    if (id == kClose) {
        Close(false);
    } else if (id == kCredits) {
        if (CController *controller = GetController())
            controller->ShowCredits(false);
    }
}

void OptionsDialogBase::OnSliderChanged(int id, double value)
{
    if (m_testSounds.empty())
        LoadTestSounds();
    // Turns the slider's fraction into whole percent, cutting off the rest: 0.757 becomes 75.
    const int volume = static_cast<int>(value * 100.0);
    switch (id) {
    case kSound:
        SetSoundVolume(volume);
        break;
    case kAmbience:
        SetAmbientVolume(volume);
        break;
    case kMusic:
        SetMusicVolume(volume);
        break;
    case kGamma:
        // Gamma has no setter of its own: it is stored and applied here, then the method returns,
        // as there is no sound to play.
        if (ProfileInfo *profile = Selected()) {
            profile->Gamma = volume;
            if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
                application->SetBrightness(profile->Gamma);
        }
        return;
    default:
        return;
    }
    // Only ids 0 to 2 get this far, so the id is a valid index into both lists.
    QVCommon::UISlider *slider = m_sliders[static_cast<size_t>(id)];
    if (!m_releaseMark || !slider || !slider->changed)
        return;
    // Cleared before playing, so that one move gives one sound; the next needs a new change.
    slider->changed = false;
    if (QVCommon::CSoundInstanceBase *sound = m_testSounds[static_cast<size_t>(id)]) {
        sound->Load();
        sound->SetVolume(volume);
        sound->Play();
    }
}

} // namespace QVGame
