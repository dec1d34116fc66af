/*
 * Opens or loads a data file by asking each listed archive in turn and the file system last.
 * KResource::open and loadFile both go through searchArchives and differ only in the question they
 * hand it; the first archive to answer true ends the search. Listed archives are asked with a name
 * relative to the data folder, while the file system gets the path as the caller gave it.
 */
#include "engine/resource/KResource.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/resource/KResourceArchiveDirect.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

std::mutex g_fileSystemArchiveLock;
std::atomic<KResourceArchive *> g_fileSystemArchive{nullptr};
bool g_verbose = false;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Ignores ASCII letter case and takes both separators as equal, so "C:\Game" matches "c:/game".
bool sameFolderName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]) && !(isSeparator(a[i]) && isSeparator(b[i])))
            return false;
    }
    return true;
}

// The name an archive is asked for: relative to the data folder when the path
// lies in it, with "/" separators.
std::string archiveName(const std::string &path)
{
    std::string folder = getDataFolder();
    while (!folder.empty() && isSeparator(folder.back()))
        folder.pop_back();
    std::string name = path;
    if (!folder.empty() && sameFolderName(path.substr(0, folder.size()), folder)) {
        name.erase(0, folder.size());
        if (!name.empty() && (isSeparator(name[0]) || name[0] == ':'))
            name.erase(0, 1);
    }
    for (char &c : name)
        if (c == '\\')
            c = '/';
    return name;
}

// Created by the engine's start-up, or here by the first request.
KResourceArchive *fileSystemArchive()
{
    // This check runs without the lock. createFileSystemArchive checks again under it, so two
    // first requests at once still create one archive.
    if (!g_fileSystemArchive)
        KResource::createFileSystemArchive();
    return g_fileSystemArchive;
}

// Offers the path to each archive of the list, then to the file system.
template <class Ask> bool searchArchives(const char *path, Ask ask)
{
    if (!path)
        return false;
    KObjectList &archives = KResourceArchive::archiveList();
    if (archives.count > 0) {
        const std::string name = archiveName(path);
        for (KObjectListable *entry = archives.head; entry; entry = entry->next()) {
            if (ask(*static_cast<KResourceArchive *>(entry), name.c_str())) {
                if (g_verbose)
                    logMessage("Resource: opened '%s' (archive)", path);
                return true;
            }
        }
    }
    if (ask(*fileSystemArchive(), path)) {
        if (g_verbose)
            logMessage("Resource: opened '%s' (filesystem)", path);
        return true;
    }
    if (g_verbose)
        logMessage("Resource: failed to open '%s'", path);
    return false;
}

} // namespace

KObjectList &KResourceArchive::archiveList()
{
    // Built on first use, so an archive constructed before main can already join it.
    static KObjectList list;
    return list;
}

KResource::~KResource()
{
    close();
}

int KResource::open(const char *path, int)
{
    // The old file goes first, so a failed open leaves no file held.
    close();
    const bool opened = searchArchives(path, [this](KResourceArchive &archive, const char *name) {
        m_file = archive.openFile(name);
        return m_file != nullptr;
    });
    return opened ? K_RESOURCE_OK : K_RESOURCE_NOT_FOUND;
}

void KResource::close()
{
    delete m_file;
    // Nulling the pointer lets close run again, as open and the destructor do.
    m_file = nullptr;
}

int KResource::seek(int origin, long offset)
{
    return m_file ? m_file->seek(origin, offset) : K_RESOURCE_READ_ERROR;
}

int KResource::tell(long &position)
{
    return m_file ? m_file->tell(position) : K_RESOURCE_READ_ERROR;
}

int KResource::read(void *buffer, size_t size)
{
    return m_file ? m_file->read(buffer, size) : K_RESOURCE_READ_ERROR;
}

bool KResource::loadFile(const char *path, unsigned char *&data, size_t &size)
{
    return searchArchives(path, [&](KResourceArchive &archive, const char *name) {
        return archive.loadFile(name, data, size);
    });
}

void KResource::createFileSystemArchive()
{
    std::lock_guard<std::mutex> guard(g_fileSystemArchiveLock);
    if (!g_fileSystemArchive)
        g_fileSystemArchive = new KResourceArchiveDirect();
}

void KResource::cleanup()
{
    KObjectList &archives = KResourceArchive::archiveList();
    // Deleting an archive has to take it off the list, or this loop would not end. Listed archives
    // must also have been made with new.
    while (archives.head)
        delete archives.head;
    std::lock_guard<std::mutex> guard(g_fileSystemArchiveLock);
    // The pointer is emptied together with the delete, so a later request would create a new
    // archive.
    delete g_fileSystemArchive.exchange(nullptr);
}

void KResource::setVerbose(bool verbose)
{
    g_verbose = verbose;
}
