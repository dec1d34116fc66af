/*
 * Keeps at most one music event per mode, in a map under the mode's number, and lets m_mode decide
 * which of them is current. Update ticks only the current event, so the game's event stands still
 * in the map while the menu's plays. Entering the menu from the game saves the game position as
 * text and fades its file out; leaving restarts the game event and jumps to the saved operation,
 * unless that state is dropped. A name asked for during the menu waits until then.
 */
#include "framework/media/sound/CMusicSystem.h"

#include "framework/common/app/debug_print.h"
#include "framework/common/util/string_helpers.h"

#include <utility>

namespace QVCommon {

namespace {

const wchar_t kSurveyMusic[] = L"survey_music";
const wchar_t kNoMusic[] = L"empty";

} // namespace

CMusicSystem::CMusicSystem(const std::wstring &path, CSoundManagerBase &manager) : m_manager(manager)
{
    ReadMusicDefinitions(path, m_definitions);
}

CMusicSystem::~CMusicSystem()
{
    while (!m_running.empty())
        DeleteMusicEvent(m_running.begin()->first);
}

CMusicEvent *CMusicSystem::GetCurrentEvent() const
{
    auto found = m_running.find(m_mode);
    return found == m_running.end() ? nullptr : found->second.get();
}

CMusicEvent *CMusicSystem::CreateMusicEvent(int key, const std::wstring &name)
{
    // An event already under the key is returned whatever its name, so a caller that wants another
    // name must delete the old one first.
    if (auto running = m_running.find(key); running != m_running.end())
        return running->second.get();
    auto definition = m_definitions.find(name);
    if (definition == m_definitions.end())
        return nullptr;
    auto event = std::make_unique<CMusicEvent>(definition->second, m_manager);
    event->SetVolume(m_volume);
    CMusicEvent *created = event.get();
    m_running[key] = std::move(event);
    DebugPrint(L"[MusicSystem::CreateMusicEvent] %ls.\r\n", name.c_str());
    return created;
}

void CMusicSystem::DeleteMusicEvent(int key)
{
    auto running = m_running.find(key);
    if (running == m_running.end())
        return;
    DebugPrint(L"[MusicSystem::DeleteMusicEvent] %ls.\r\n", running->second->GetName().c_str());
    // The fade has to be asked for before the erase, which destroys the event and its operations;
    // the music instances belong to the sound manager.
    running->second->FadeOutAndComplete();
    m_running.erase(running);
}

void CMusicSystem::ResetCurrentMusicEvent()
{
    CMusicEvent *event = GetCurrentEvent();
    if (!event)
        return;
    event->Reset();
    event->SetVolume(m_volume);
    DebugPrint(L"[MusicSystem::ResetCurrentMusicEvent] %ls.\r\n", event->GetName().c_str());
}

void CMusicSystem::StopCurrentOperation(int key)
{
    if (auto running = m_running.find(key); running != m_running.end())
        running->second->StopCurrentOperation();
}

void CMusicSystem::ReturnToGameMode()
{
    StopCurrentOperation(kModeMenu);
    m_mode = kModeGame;
    ResetCurrentMusicEvent();
}

void CMusicSystem::PlayMusic(const std::wstring &name)
{
    DebugPrint(L"[MusicSystem::PlayMusic] %ls.\r\n", name.c_str());
    // "survey_music" skips these checks and plays under the key of whichever mode is current.
    if (name != kSurveyMusic) {
        if (m_mode == kModeMenu)
            m_askedInMenu = name;
        if (m_mode != kModeGame)
            return;
        if (name.empty() || name == kNoMusic) {
            DeleteMusicEvent(m_mode);
            return;
        }
    }
    CMusicEvent *current = GetCurrentEvent();
    if (current && current->GetName() == name)
        return;
    if (current)
        DeleteMusicEvent(m_mode);
    // With an unknown name nothing is created, the reset finds no event, and the mode stays silent
    // because the old event has already gone.
    CreateMusicEvent(m_mode, name);
    ResetCurrentMusicEvent();
}

void CMusicSystem::Update()
{
    CMusicEvent *event = GetCurrentEvent();
    if (!event)
        return;
    event->Update();
    if (event->IsDone()) {
        DebugPrint(L"[MusicSystem::Update] Event completed %ls.\r\n", event->GetName().c_str());
        DeleteMusicEvent(m_mode);
    }
}

void CMusicSystem::ToMenu()
{
    DebugPrint(L"[MusicSystem::ToMenu]\r\n");
    m_askedInMenu.reset();
    // Taken before the mode changes, because in menu mode GetStateString gives the menu's name
    // instead of the game position.
    if (m_mode == kModeGame)
        m_savedState = GetStateString();
    if (m_mode == kModeInitial) {
        CreateMusicEvent(kModeMenu, kMenuEvent);
        m_mode = kModeMenu;
    } else if (m_mode == kModeGame) {
        StopCurrentOperation(kModeGame);
        m_mode = kModeMenu;
        ResetCurrentMusicEvent();
    }
}

void CMusicSystem::FromMenu(bool dropSavedState)
{
    DebugPrint(L"[CMusicSystem::FromMenu]\r\n");
    if (dropSavedState)
        m_savedState.clear();
    if (m_mode == kModeMenu)
        ReturnToGameMode();
    if (dropSavedState || m_savedState.empty())
        DeleteMusicEvent(m_mode);
    else
        RestoreStateFromString(m_savedState);
    if (m_askedInMenu) {
        // Emptied before the call. If the asked name is the one just restored, PlayMusic leaves it
        // at its restored operation.
        const std::wstring asked = *std::exchange(m_askedInMenu, std::nullopt);
        PlayMusic(asked);
    }
}

std::wstring CMusicSystem::GetStateString() const
{
    if (m_mode == kModeMenu)
        return kMenuEvent;
    CMusicEvent *event = GetCurrentEvent();
    if (m_mode != kModeGame || !event)
        return L"";
    return event->GetName() + L":" + std::to_wstring(event->GetIndex());
}

void CMusicSystem::RestoreStateFromString(const std::wstring &state)
{
    DebugPrint(L"[MusicSystem::RestoreStateFromString] %ls.\r\n", state.c_str());
    if (m_mode == kModeMenu)
        ReturnToGameMode();
    // For "theme:3" the name is "theme" and the index 3. "menu" has no colon, so it only brings
    // about the switch to game mode.
    const size_t colon = state.find(L':');
    if (m_mode != kModeGame || colon == std::wstring::npos)
        return;
    int index = 0;
    StringToInt(state.substr(colon + 1), index); // 0 when it is not a number
    PlayMusic(state.substr(0, colon));
    CMusicEvent *event = GetCurrentEvent();
    // PlayMusic leaves an event of the same name running, so this reset clears its operations
    // before the jump. It keeps the same object, so the pointer stays valid.
    ResetCurrentMusicEvent();
    if (event)
        event->JumpTo(index);
}

void CMusicSystem::Pause()
{
    if (m_mode != kModeGame)
        return;
    DebugPrint(L"[MusicSystem::Pause]\r\n");
    CMusicEvent *event = GetCurrentEvent();
    if (event && !event->IsDone() && !event->IsPaused() && event->GetName() != kMenuEvent)
        event->Pause();
}

void CMusicSystem::Resume()
{
    if (m_mode != kModeGame)
        return;
    DebugPrint(L"[MusicSystem::Resume]\r\n");
    CMusicEvent *event = GetCurrentEvent();
    if (event && event->IsPaused() && !event->IsDone() && event->GetName() != kMenuEvent)
        event->Resume();
}

void CMusicSystem::SetVolume(int volume)
{
    // Kept for events created later; those already in the map, current or not, get it now.
    m_volume = volume;
    for (auto &entry : m_running)
        entry.second->SetVolume(volume);
}

} // namespace QVCommon
