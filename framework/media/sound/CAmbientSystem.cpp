/*
 * Keeps the loaded sets by the name they were asked for and plays one of them. GetAmbientSet finds
 * or builds a set, PlayAmbient makes it current, and Update passes the volume and the time step to
 * it. m_current points into m_sets, whose entries stay until the destructor, so a set played
 * before can be taken up again. Live states are in the sets, while m_savedStates holds those that
 * are loaded and saved with the game.
 */
#include "framework/media/sound/CAmbientSystem.h"

#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/media/sound/CAmbientDatabase.h"
#include "framework/media/sound/application_audio.h"

namespace QVCommon {

namespace {

const wchar_t kDatabaseFile[] = L"sfx/ambient/ambient.xml";
const wchar_t kMenuSet[] = L"0_menu.ini";
const wchar_t kAmbientsNode[] = L"Ambients";
const wchar_t kStatusValue[] = L"status";

} // namespace

CAmbientSystem::CAmbientSystem(const std::wstring &iniFolder, CSoundManagerBase &manager)
    : m_iniFolder(iniFolder), m_manager(manager)
{
    if (FileExists(kDatabaseFile)) {
        m_database = std::make_unique<CAmbientDatabase>();
        m_database->Load(kDatabaseFile);
    }
}

CAmbientSystem::~CAmbientSystem()
{
    m_current = nullptr;
    m_sets.clear();
    m_database.reset();
}

CAmbientSet *CAmbientSystem::GetAmbientSet(const std::wstring &name)
{
    auto savedState = [&] {
        auto found = m_savedStates.find(name);
        return found == m_savedStates.end() ? 1 : found->second;
    };
    if (auto loaded = m_sets.find(name); loaded != m_sets.end()) {
        CAmbientSet &set = *loaded->second;
        set.PrepareSounds();
        set.SetActive();
        set.SetState(savedState());
        return &set;
    }
    std::unique_ptr<CAmbientSet> set;
    const std::wstring databaseName = GetFileName(true, name);
    if (m_database && m_database->HasSet(databaseName)) {
        set = std::make_unique<CAmbientSet>(m_manager, name);
        set->TakeSounds(m_database->GetSet(databaseName).sounds);
    } else {
        set = std::make_unique<CAmbientSet>(m_manager, m_iniFolder + name);
        CAmbientSetFile file;
        // A missing file leaves no sounds; the empty set is stored all the same, so the file is
        // not looked for again.
        file.Load(set->GetName(), set.get());
        set->TakeSounds(std::move(file.sounds));
    }
    set->SetActive();
    // This must follow TakeSounds: the first Prepare of a sound puts its set state to 1.
    set->SetState(savedState());
    CAmbientSet *stored = set.get();
    m_sets[name] = std::move(set);
    return stored;
}

void CAmbientSystem::PlayAmbient(const std::wstring &name)
{
    if (m_current && !name.empty() && GetFileName(false, m_current->GetName()) == name)
        return;
    if (m_current) {
        // Sets from ini files are named by their path; their states reach the
        // saved states only when the game is saved.
        const std::wstring &currentName = m_current->GetName();
        if (currentName.find_first_of(L"/\\") == std::wstring::npos)
            m_savedStates[currentName] = m_current->GetState();
        m_current->Stop();
    }
    for (auto &entry : m_sets)
        for (CAmbientSound &sound : entry.second->GetSounds())
            sound.ApplySetVolume(0.0f);
    m_current = nullptr;
    if (name.empty())
        return;
    m_current = GetAmbientSet(name);
    m_current->SetVolume(m_volume);
    m_current->Restart();
    // The loop above left the sounds of a set loaded earlier at set volume 0, so they need the
    // volume again.
    m_current->ApplyVolume();
}

void CAmbientSystem::ToMenu()
{
    // The name is read before PlayAmbient replaces the current set; with none current, the name
    // remembered earlier stays.
    if (m_current)
        m_menuReturnName = GetFileName(false, m_current->GetName());
    PlayAmbient(kMenuSet);
}

void CAmbientSystem::Update()
{
    // While the application's audio is paused the volume is left alone, but the schedule below
    // still steps.
    if (!IsApplicationAudioPaused() && m_current) {
        m_current->SetVolume(m_volume);
        m_current->ApplyVolume();
    }
    if (m_current && m_current->IsActive())
        m_current->Update();
}

std::wstring CAmbientSystem::GetCurrentAmbient() const
{
    return m_current ? GetFileName(false, m_current->GetName()) : std::wstring();
}

void CAmbientSystem::Load(CDataContainer *node)
{
    // Sets already loaded keep their states here; they take the saved ones at the next
    // GetAmbientSet.
    m_savedStates.clear();
    const CDataContainer *ambients = node ? node->GetContainer(kAmbientsNode) : nullptr;
    if (!ambients)
        return;
    for (const auto &[name, child] : ambients->Children())
        m_savedStates[name] = child->GetInt(kStatusValue, 1);
    m_changed = true;
}

void CAmbientSystem::Save(CDataContainer *node)
{
    if (!node)
        return;
    CDataContainer *ambients = node->AddContainer(kAmbientsNode, true);
    // Loaded sets overwrite their saved states first; the saved states of sets that are not loaded
    // are written back unchanged.
    for (const auto &[name, set] : m_sets)
        m_savedStates[name] = set->GetState();
    for (const auto &[name, state] : m_savedStates) {
        CDataContainer *child = ambients->AddContainer(name, true);
        if (state != 1)
            child->SetInt(kStatusValue, state);
    }
}

} // namespace QVCommon
