#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool isFolderEntry(const std::string &folder, const dirent *entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    // The file system did not say, or it is a link: ask for the target's kind.
    struct stat info {};
    return stat((folder + "/" + entry->d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool listFolder(const std::string &path, const std::function<bool(const char *name, bool isFolder)> &visit)
{
    DIR *folder = opendir(path.c_str());
    if (!folder)
        return false;
    while (const dirent *entry = readdir(folder)) {
        if (!visit(entry->d_name, isFolderEntry(path, entry)))
            break;
    }
    closedir(folder);
    return true;
}

} // namespace platform
