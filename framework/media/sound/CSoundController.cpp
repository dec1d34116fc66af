/*
 * Passes the game's sound requests to three parts built on one sound manager: the sound design for
 * effects, the ambient system and the music system. Requests are dropped, and state queries give
 * an empty string, while no output device is found. Update drives ambience and then music unless
 * suspended; effects get no tick from it. ToMenu and FromMenu switch music and ambience together,
 * and Save and Load handle the state of both, the ambient part even without a device.
 */
#include "framework/media/sound/CSoundController.h"

#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/media/sound/CAmbientSystem.h"
#include "framework/media/sound/CMusicSystem.h"
#include "framework/media/sound/CSoundDesign.h"
#include "framework/media/sound/application_audio.h"
#include "framework/media/sound/sound_numbers.h"
#include "platform/audio/output_device_probe.h"

#include <algorithm>

namespace QVCommon {

// Stays 0 until a controller is constructed, which PlaySound takes as no panning.
int g_soundCentreX = 0;

namespace {

const wchar_t kSoundDesignFile[] = L"sound_design.xml";
const wchar_t kFallbackSoundDesignFile[] = L"sfx/sound_design.xml";
const wchar_t kAmbientIniFolder[] = L"sfx/ambient/ini/";
const wchar_t kMusicFile[] = L"sfx/music.xml";
const wchar_t kSoundNode[] = L"Sound";
const wchar_t kMusicValue[] = L"Music";
// Must equal the text that the music system's GetStateString gives in menu mode, as Save compares
// the two.
const wchar_t kMenuMusicState[] = L"menu";

std::wstring ExpandTextMacros(const std::wstring &name)
{
    std::wstring expanded = name;
    if (const CMacroTable *macros = GetTextMacroTable())
        macros->Expand(name, &expanded);
    return expanded;
}

} // namespace

CSoundController::CSoundController(CSoundManagerBase &manager, int screenWidth, const std::wstring &soundDesignFile)
{
    g_soundCentreX = screenWidth / 2;
    m_soundDesign = std::make_unique<CSoundDesign>(soundDesignFile, manager);
    m_ambientSystem = std::make_unique<CAmbientSystem>(kAmbientIniFolder, manager);
    m_musicSystem = std::make_unique<CMusicSystem>(kMusicFile, manager);
    m_audioAvailable = platform::countOutputDevices() > 0;
    // Loudness is governed by the instances' own volumes from here on.
    if (QvAppBaseDidor *application = GetAppBase()) {
        application->SetSoundVolume(100);
        application->SetMusicVolume(100);
    }
}

// The music system's destructor fades out running events, whose instances the manager owns, so the
// manager has to outlive the controller.
CSoundController::~CSoundController()
{
    m_soundDesign.reset();
    m_ambientSystem.reset();
    m_musicSystem.reset();
}

// The caller gets a newly allocated object to own. Without an application or a sound manager it is
// the plain base controller, never null.
CSoundControllerBase *CSoundController::CreateForApplication()
{
    QvAppBaseDidor *application = GetAppBase();
    CSoundManagerBase *manager = application ? application->GetSoundManager() : nullptr;
    if (!manager)
        return new CSoundControllerBase;
    const auto *framework = dynamic_cast<const CQvAppBase *>(application);
    std::wstring soundDesign = framework ? framework->GetPropertyFilePath(kSoundDesignFile)
                                         : std::wstring(L"properties/invariant/") + kSoundDesignFile;
    if (!FileExists(soundDesign))
        soundDesign = kFallbackSoundDesignFile;
    return new CSoundController(*manager, application->GetScreenWidth(), soundDesign);
}

// Counted again on each call, so a device that appears or disappears at run time changes the
// behaviour from the next call on.
bool CSoundController::IsAudioAvailable()
{
    m_audioAvailable = platform::countOutputDevices() > 0;
    return m_audioAvailable;
}

void CSoundController::PlaySound(const std::wstring &eventName, int screenX)
{
    if (!IsAudioAvailable())
        return;
    // -1 at the left screen edge, +1 at the right one.
    const double centre = g_soundCentreX;
    // With a width of 1024 the centre is 512, and x 768 gives (768 - 512) / 512 = 0.5. Nothing is
    // clamped here: x 1536 gives 2. A centre of 0 gives 0 instead of a division by zero.
    const double pan = centre > 0.0 ? (screenX - centre) / centre : 0.0;
    if (CSoundEvent *event = m_soundDesign->FindEvent(ExpandTextMacros(eventName)))
        event->Play(pan);
}

void CSoundController::StopSound(const std::wstring &eventName)
{
    if (!IsAudioAvailable())
        return;
    if (CSoundEvent *event = m_soundDesign->FindEvent(ExpandTextMacros(eventName)))
        event->Stop();
}

void CSoundController::StopAllSounds()
{
    if (IsAudioAvailable())
        m_soundDesign->StopAll();
}

void CSoundController::PlayMusic(const std::wstring &name)
{
    if (IsAudioAvailable())
        m_musicSystem->PlayMusic(name);
}

void CSoundController::PauseMusic()
{
    if (IsAudioAvailable())
        m_musicSystem->Pause();
}

void CSoundController::ResumeMusic()
{
    if (IsAudioAvailable())
        m_musicSystem->Resume();
}

void CSoundController::PlayAmbient(const std::wstring &name)
{
    if (IsAudioAvailable())
        m_ambientSystem->PlayAmbient(name);
}

void CSoundController::SetAmbientState(const std::wstring &name, int state)
{
    if (IsAudioAvailable())
        m_ambientSystem->GetAmbientSet(name)->SetState(state);
}

void CSoundController::SetSoundVolume(double volume)
{
    if (!IsAudioAvailable())
        return;
    m_soundVolume = volume;
    m_soundDesign->SetVolume(volume);
}

void CSoundController::SetMusicVolume(int volume)
{
    if (!IsAudioAvailable())
        return;
    // The field keeps the number as given, while the music system gets it converted by
    // InstanceVolume.
    m_musicVolume = volume;
    m_musicSystem->SetVolume(InstanceVolume(volume));
}

void CSoundController::SetAmbientVolume(double volume)
{
    if (!IsAudioAvailable())
        return;
    m_ambientVolume = volume;
    // The range is enforced only on what is passed on: 130 reaches the ambient system as 100,
    // while m_ambientVolume keeps 130.
    m_ambientSystem->SetVolume(static_cast<float>(std::clamp(volume, 0.0, 100.0)));
    // While audio is paused the volume takes effect at the first update after.
    CAmbientSet *current = m_ambientSystem->GetCurrentSet();
    if (current && !IsApplicationAudioPaused()) {
        current->SetVolume(m_ambientSystem->GetVolume());
        current->ApplyVolume();
    }
}

void CSoundController::Update()
{
    if (!IsAudioAvailable() || m_suspended)
        return;
    m_ambientSystem->Update();
    m_musicSystem->Update();
}

// Holds back only the ticks in Update; sounds, volume changes and menu switches still go through
// while suspended.
void CSoundController::SetSuspended(bool suspended)
{
    if (IsAudioAvailable())
        m_suspended = suspended;
}

void CSoundController::ToMenu()
{
    if (!IsAudioAvailable())
        return;
    m_musicSystem->ToMenu();
    m_ambientSystem->ToMenu();
}

void CSoundController::FromMenu(bool dropSavedState)
{
    if (!IsAudioAvailable())
        return;
    m_musicSystem->FromMenu(dropSavedState);
    // Copied before the clearing below, which happens on both paths, so a dropped name is not used
    // at a later return.
    const std::wstring returnTo = m_ambientSystem->GetMenuReturnName();
    if (!dropSavedState && !returnTo.empty())
        m_ambientSystem->PlayAmbient(returnTo);
    m_ambientSystem->ClearMenuReturnName();
}

std::wstring CSoundController::GetCurrentAmbient()
{
    return IsAudioAvailable() ? m_ambientSystem->GetCurrentAmbient() : std::wstring();
}

std::wstring CSoundController::GetMusicState()
{
    return IsAudioAvailable() ? m_musicSystem->GetStateString() : std::wstring();
}

void CSoundController::Save(CDataContainer *node)
{
    if (!node)
        return;
    CDataContainer *sound = node->AddContainer(kSoundNode, true);
    const std::wstring music = GetMusicState();
    // The menu's state carries no index to restore. Without a device the state is empty and is
    // written as an empty string.
    if (music != kMenuMusicState)
        sound->SetString(kMusicValue, music);
    m_ambientSystem->Save(sound);
}

void CSoundController::Load(CDataContainer *node)
{
    // A null node goes to the ambient system alone and leaves the music as it is; a node without
    // "Sound" changes nothing.
    if (!node) {
        m_ambientSystem->Load(nullptr);
        return;
    }
    CDataContainer *sound = node->GetContainer(kSoundNode);
    if (!sound)
        return;
    if (IsAudioAvailable())
        m_musicSystem->RestoreStateFromString(sound->GetString(kMusicValue));
    m_ambientSystem->Load(sound);
    m_changed = true;
}

} // namespace QVCommon
