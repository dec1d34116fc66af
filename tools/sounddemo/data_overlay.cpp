/*
 * Builds a temporary folder that mirrors a source folder through symbolic links and puts given
 * texts in place of some files. The constructor links the top level first, then opens up the path
 * to each given file by turning linked folders into real ones, whose entries are linked in turn.
 * The destructor removes the result.
 */
#include "tools/sounddemo/data_overlay.h"

#include <cstdlib>
#include <fstream>

namespace sounddemo {

namespace fs = std::filesystem;

DataOverlay::DataOverlay(const fs::path &source, const std::map<std::string, std::string> &files)
    : m_source(source)
{
    std::string pattern = (fs::temp_directory_path() / "sounddemo-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    m_root = pattern;
    LinkEntries({});
    for (const auto &[name, text] : files) {
        MakeRealFolder(fs::path(name).parent_path());
        std::error_code error;
        fs::remove(m_root / name, error); // a link to the source's own file
        std::ofstream(m_root / name, std::ios::binary) << text;
    }
}

DataOverlay::~DataOverlay()
{
    std::error_code error;
    if (!m_root.empty())
        fs::remove_all(m_root, error);
}

void DataOverlay::LinkEntries(const fs::path &relative)
{
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(m_source / relative, error))
        fs::create_symlink(entry.path(), m_root / relative / entry.path().filename(), error);
}

void DataOverlay::MakeRealFolder(const fs::path &relative)
{
    fs::path done;
    for (const fs::path &part : relative) {
        done /= part;
        const fs::path folder = m_root / done;
        std::error_code error;
        // symlink_status does not follow links, so a linked folder fails this test and is
        // replaced; otherwise the new file would be written into the source.
        if (fs::is_directory(fs::symlink_status(folder, error)))
            continue; // made real already
        fs::remove(folder, error);
        fs::create_directory(folder, error);
        LinkEntries(done);
    }
}

} // namespace sounddemo
