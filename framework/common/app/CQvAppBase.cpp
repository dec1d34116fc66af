/*
 * Adds language, texts, resources, sprites and sound to the engine application in three stages.
 * The constructor settles the language and loads the texts, Init prepares the user data path
 * before the base class starts, and InitHook, called back from that base start, fills the macros,
 * reads the manifests and creates the sprite manager and sound controller. These two and the text
 * library live in globals, which ShutdownHook deletes and sets to null, so code that may run
 * outside that span tests them first.
 */
#include "framework/common/app/CQvAppBase.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "framework/common/app/CThread.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/CTextLibrary.h"
#include "platform/launcher.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace QVCommon {

namespace {

// Close requests are handled again from the first tick after this many.
constexpr int kIgnoreCloseRequestTicks = 200;
// The wait can outlast the loader by up to this long, and window events are served about ten times
// a second meanwhile.
constexpr auto kVariantPollInterval = std::chrono::milliseconds(100);

// What the variant loader works on: the manager is touched by nobody else
// while the thread runs.
struct VariantJob {
    // Borrowed from the application; the job does not delete it.
    ResourceManager *resources;
    std::vector<std::wstring> paths;
};

// A missing or bad variant is recorded by the manager and skipped.
void LoadResourceVariants(void *argument, int)
{
    auto *job = static_cast<VariantJob *>(argument);
    for (const std::wstring &path : job->paths)
        job->resources->ParseResourcesFile(path);
}

} // namespace

CQvAppBase::CQvAppBase()
{
    // Needs no window, so the texts can be used even before Init.
    InitLanguageAndTexts();
    // A close request in the first two seconds of game time is discarded.
    m_handleCloseRequests = false;
}

CQvAppBase::~CQvAppBase()
{
    SetLayoutMacroTable(nullptr);
    // Made by the constructor; an object that never ran its shut-down still
    // takes it along.
    delete g_textLibrary;
    g_textLibrary = nullptr;
}

void CQvAppBase::InitLanguageAndTexts()
{
    // Comes first, because both GetPropertyFilePath and the text library below depend on
    // m_language.
    m_language = ReadLanguage();

    logMessage("[QvAppBase::InitHook] Initialize macroses.");
    SetLayoutMacroTable(std::make_unique<CMacroTable>(L"%"));

    logMessage("[QvAppBase::InitHook] Initialize text library.");
    const std::vector<std::wstring> files = {GetPropertyFilePath(L"strings.xml"),
                                             GetPropertyFilePath(L"strings_" + GetPlatformName() + L".xml")};
    delete g_textLibrary;
    g_textLibrary = new CTextLibrary(files, m_language);
    g_textLibrary->SetSubtitlesPath(GetPropertyFilePath(L"subtitles.xml"));
    g_textLibrary->LoadSubtitles();
}

std::wstring CQvAppBase::ReadLanguage()
{
    const std::wstring file = L"properties/lang.dat";
    if (!FileExists(file))
        return L"en";
    std::wstring language = LoadTextFile(file, -1);
    // The code doubles as a folder name under properties, and the Japanese folder is "jp".
    if (language == L"ja")
        language = L"jp";
    // The comparison is exact, so "DE" or "de-AT" ends as "en".
    if (language != L"de" && language != L"fr" && language != L"jp" && language != L"ru")
        language = L"en";
    return language;
}

std::wstring CQvAppBase::GetPropertyFilePath(const std::wstring &file) const
{
    std::wstring localised = L"properties/" + m_language + L"/" + file;
    // The fallback is not tested for existence, so the path may name no file and the reader has to
    // cope. For German, "strings.xml" gives properties/de/strings.xml if present, otherwise
    // properties/invariant/strings.xml.
    return FileExists(localised) ? localised : L"properties/invariant/" + file;
}

void CQvAppBase::SetGameFolderName(const std::wstring &title)
{
    // Takes effect only if called before Init, which builds the user data path from this name.
    m_dataFolderName = MakeSafeFileName(title);
}

bool CQvAppBase::Init()
{
    // Must come before the base Init, which places the instance lock and log.txt under the user
    // data path.
    std::wstring userData = InitUserDataPath(m_companyFolder, m_dataFolderName);
    if (!userData.empty())
        platform::registerOwnFolder(WStringToString(userData));
    // The game's folder holds pages the game opens, such as its other games.
    std::error_code error;
    // The overload with an error code does not throw for a failed lookup; the folder is then just
    // not registered.
    const std::filesystem::path gameFolder = std::filesystem::current_path(error);
    if (!error)
        platform::registerOwnFolder(gameFolder.string());
    return QvAppBaseDidor::Init();
}

void CQvAppBase::InitHook()
{
    logMessage("[QvAppBase::InitHook] Detected locale: %s", WStringToString(m_language).c_str());
    InitMacros();
    // After a failure no sprite manager or sound controller is created. Update, UpdateF,
    // EnableSound and PurgeIdleSprites test the pointers, so they remain callable.
    if (!LoadResources(true))
        return;
    // Seeded from the clock, so that runs differ.
    SeedRandom(static_cast<unsigned>(getMilliseconds()));

    logMessage("[QvAppBase::InitHook] Initialize sprite manager.");
    delete g_spriteManager;
    g_spriteManager = new SpriteManager;
    logMessage("[QvAppBase::InitHook] Initialize sound controller.");
    delete g_soundController;
    g_soundController = CreateSoundController();

    // Each setter does nothing without an audio output device.
    g_soundController->SetAmbientVolume(50.0);
    g_soundController->SetMusicVolume(50);
    g_soundController->SetSoundVolume(50.0);
}

void CQvAppBase::ShutdownHook()
{
    logMessage("[QvAppBase::ShutdownHook] Shutdown sound controller.");
    // Torn down in the reverse order of creation, the texts last. Each pointer is cleared because
    // the destructor deletes the text library again and the update methods test the others.
    delete g_soundController;
    g_soundController = nullptr;
    logMessage("[QvAppBase::ShutdownHook] Shutdown sprite manager.");
    delete g_spriteManager;
    g_spriteManager = nullptr;
    logMessage("[QvAppBase::ShutdownHook] Shutdown text library.");
    delete g_textLibrary;
    g_textLibrary = nullptr;
}

void CQvAppBase::InitMacros()
{
    CMacroTable *macros = GetLayoutMacroTable();
    if (!macros)
        return;
    // Read at this point because Init has created the window and settled the screen mode before it
    // calls InitHook.
    int left = 0, top = 0, right = 0, bottom = 0;
    GetScreenMargins(&left, &top, &right, &bottom);
    const Rect *visible = GetVisibleRect();
    macros->SetMacro(L"LANG", m_language);
    macros->SetNumber(L"LMARGIN", left);
    macros->SetNumber(L"RMARGIN", right);
    macros->SetNumber(L"TMARGIN", top);
    macros->SetNumber(L"BMARGIN", bottom);
    macros->SetNumber(L"WINWIDTH", visible->width);
    macros->SetNumber(L"WINHEIGHT", visible->height);
}

std::vector<std::wstring> CQvAppBase::GetResourceVariantFiles() const
{
    const std::wstring language = L"_" + m_language;
    const std::wstring platform = L"_" + GetPlatformName();
    // Weak touch devices add their low-quality sets; the desktop never does.
    const std::wstring quality = IsHighEndDevice() ? L"" : L"_lq";
    std::vector<std::wstring> files = {L"resources" + language + L".xml"};
    files.push_back(L"resources" + platform + L".xml");
    files.push_back(L"resources" + platform + language + L".xml");
    // These names go last, after the general sets: for German they end in "_lq.xml" and
    // "_lq_de.xml".
    if (!quality.empty()) {
        files.push_back(L"resources" + platform + quality + L".xml");
        files.push_back(L"resources" + platform + quality + language + L".xml");
    }
    return files;
}

bool CQvAppBase::LoadResources(bool initial)
{
    // Only a reload has sprites to drop; at start-up InitHook creates the sprite manager after
    // this call.
    if (!initial && g_spriteManager)
        g_spriteManager->UnloadAllSprites();
    ResourceManager *resources = GetResourceManager();
    if (!resources)
        return false;
    const std::wstring path = GetPropertyFilePath(L"resources.xml");
    logMessage("[QvAppBase::InitHook] Loading resource file.");
    // The main manifest is read on this thread before the worker starts, so the two never parse at
    // once and a failure here starts no worker.
    if (!resources->ParseResourcesFile(path)) {
        resources->ShowErrorAndQuit();
        return false;
    }

    // Lives on this stack while the worker uses it. The thread object is declared later and
    // therefore destroyed first, and its destructor joins the worker, so the job outlives the
    // thread on every way out.
    VariantJob job{resources, {}};
    for (const std::wstring &file : GetResourceVariantFiles())
        job.paths.push_back(GetPropertyFilePath(file));
    // Only the window is served meanwhile: its events are queued for the loop.
    auto thread = std::make_unique<CThread>(&LoadResourceVariants, &job);
    // Pumped once before the first sleep, so the window does not wait a whole interval.
    ProcessWindowMessages();
    while (!thread->IsFinished()) {
        std::this_thread::sleep_for(kVariantPollInterval);
        ProcessWindowMessages();
    }
    return true;
}

void CQvAppBase::OpenURL(const std::wstring &url)
{
    openUrl(url);
}

void CQvAppBase::Update()
{
    QvAppBaseDidor::Update();
    // Runs at ticks 10, 20, 30 and so on. With 200 ticks to two seconds that is once every 100 ms.
    if (!IsAudioPaused() && m_tickCount % 10 == 0) {
        if (g_soundController)
            g_soundController->Update();
        if (g_spriteManager)
            g_spriteManager->Update();
    }
    // Switches the handling on at tick 201. From tick 300 on this line no longer acts, so a later
    // change of the flag to false is kept.
    if (!m_handleCloseRequests && m_tickCount > kIgnoreCloseRequestTicks && m_tickCount < 300)
        m_handleCloseRequests = true;
}

void CQvAppBase::UpdateF(float step)
{
    QvAppBaseDidor::UpdateF(step);
    // Videos advance by step on each unpaused call instead of on every tenth tick, as the sprite
    // manager's Update does.
    if (!IsAudioPaused() && g_spriteManager)
        g_spriteManager->UpdateVideos(step);
}

void CQvAppBase::EnableSound(bool paused)
{
    // The controller looks for an audio output device first.
    if (g_soundController)
        g_soundController->SetSuspended(paused);
}

void CQvAppBase::PurgeIdleSprites()
{
    if (g_spriteManager)
        g_spriteManager->PurgeIdleSprites();
}

} // namespace QVCommon
