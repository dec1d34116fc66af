#pragma once
// A data folder made of another one and a few files of its own: every entry
// of the source shows through a symbolic link, except the given files, which
// are written (the folders on their way become real folders).
#include <filesystem>
#include <map>
#include <string>

namespace sounddemo {

class DataOverlay {
public:
    // A new folder under the system's temporary folder; empty path() when it
    // cannot be made.
    DataOverlay(const std::filesystem::path &source, const std::map<std::string, std::string> &files);
    // Removes the folder (the links, not what they show).
    ~DataOverlay();
    DataOverlay(const DataOverlay &) = delete;
    DataOverlay &operator=(const DataOverlay &) = delete;

    const std::filesystem::path &path() const { return m_root; }

private:
    void LinkEntries(const std::filesystem::path &relative);
    void MakeRealFolder(const std::filesystem::path &relative);

    std::filesystem::path m_source;
    std::filesystem::path m_root;
};

} // namespace sounddemo
