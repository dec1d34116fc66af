/*
 * Builds the game's folder inside the user's documents and saves music tracks and wallpapers
 * there. Both save functions get their target folder from ExtrasDocumentsFolder, which permits
 * writing to the game's folder and creates the subfolder before any file is written.
 */
#include "game/extras/extras_files.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/wallpaper.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/Buffer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "platform/fs/PathResolver.h"
#include "platform/launcher.h"
#include "platform/special_folders.h"

namespace Game {

namespace {

std::wstring GameFolderName()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // A data folder name set by the application wins. Otherwise the localised title is used, made
    // fit for a file name, so the folder can differ between languages.
    if (application && !application->GetDataFolderName().empty())
        return application->GetDataFolderName();
    return QVCommon::MakeSafeFileName(QVGame::GetLocalText(L"STR_GAME_TITLE"));
}

} // namespace

std::wstring ExtrasDocumentsFolder(const std::wstring &sub)
{
    const std::wstring game = QVCommon::StringToWString(platform::documentsFolder()) + L"/" + GameFolderName();
    // The game's own folder in the documents is one the program may write
    // into; nothing else of the documents is.
    platform::fs::dataPathResolver().addRoot(QVCommon::WStringToString(game));
    // The closing slash lets callers append a bare file name: "Music" and track 3 end in
    // "/Music/track_3.mp3".
    const std::wstring folder = game + L"/" + sub + L"/";
    QVCommon::CreateDirectoryChain(folder);
    return folder;
}

bool CopyTrackToDocuments(int number)
{
    const std::wstring folder = ExtrasDocumentsFolder(L"Music");
    const std::wstring name = L"track_" + std::to_wstring(number) + L".mp3";
    QVCommon::Buffer track;
    // An empty track counts as a failed read, so no empty file is written. The target folder has
    // already been made by then.
    if (!QVCommon::ReadBufferFromFile(L"extras/music/" + name, track) || track.GetSize() == 0) {
        logMessage("[Extras::SaveTrack] Unable to read track %d, ERROR", number);
        return false;
    }
    if (!QVCommon::WriteBufferToFile(folder + name, track)) {
        logMessage("[Extras::SaveTrack] Unable to write file %s, ERROR", QVCommon::WStringToString(folder + name).c_str());
        return false;
    }
    // Reached only after a successful write, so a failed save does not open the folder.
    platform::openOwnDocument(QVCommon::WStringToString(folder));
    return true;
}

std::wstring SaveWallpaperToDocuments(int number)
{
    const std::wstring target = ExtrasDocumentsFolder(L"Wallpapers") + std::to_wstring(number) + L".bmp";
    // An older file of the same name does not count as this one written.
    const bool written = QVCommon::SaveWallpaperBitmap(L"extras/wp/" + std::to_wstring(number) + L".jpg", target,
                                                       L"IMAGE_EXTRAS_WP_LOGO");
    const std::string shown = QVCommon::WStringToString(target);
    // Both tests are needed: the writer has to report success and the file has to be there.
    if (!written || !QVCommon::FileExists(target)) {
        logMessage("[Extras::SetWallpaper] Unable to write file %s.", shown.c_str());
        return std::wstring();
    }
    logMessage("[Extras::SetWallpaper] File was saved %s.", shown.c_str());
    return target;
}

} // namespace Game
