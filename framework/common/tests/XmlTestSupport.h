#pragma once
// Shared by the XML tests: folders the resolver admits (files are reached
// through the data path resolver, which only admits absolute paths inside
// registered roots), the layout macros, and the log lines of a call.
#include "engine/core/log.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <filesystem>
#include <string>

namespace xmltest {

inline std::filesystem::path Admitted(const std::filesystem::path &folder)
{
    std::filesystem::path real = std::filesystem::canonical(folder);
    platform::fs::dataPathResolver().addRoot(real.string());
    return real;
}

// The checked-in fixtures.
inline std::filesystem::path Fixtures(const std::string &subfolder)
{
    return Admitted(std::filesystem::path(ADVENTURE_TESTS_DIR) / "data" / subfolder);
}

// A fresh folder that the resolver admits.
class ScratchDir {
public:
    ScratchDir() : m_path(Admitted(m_dir.path())) {}
    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

private:
    testsupport::TempDir m_dir;
    std::filesystem::path m_path;
};

} // namespace xmltest

#include "framework/common/xml/CMacroTable.h"

#include <memory>

namespace xmltest {

// The layout macro table as the application sets it up (LANG "en", WINWIDTH
// 1366), for the life of the object.
class LayoutMacros {
public:
    LayoutMacros()
    {
        auto table = std::make_unique<QVCommon::CMacroTable>(L"%");
        table->SetMacro(L"LANG", L"en");
        table->SetNumber(L"WINWIDTH", 1366);
        QVCommon::SetLayoutMacroTable(std::move(table));
    }
    ~LayoutMacros() { QVCommon::SetLayoutMacroTable(nullptr); }
    LayoutMacros(const LayoutMacros &) = delete;
    LayoutMacros &operator=(const LayoutMacros &) = delete;
};

// The engine log lines written while the body runs.
template <typename Body>
std::string LoggedBy(Body body)
{
    testsupport::TempDir dir;
    std::string path = (dir / "log.txt").string();
    openLogFile(path.c_str(), "test", "1");
    body();
    closeLogFile();
    return testsupport::readFile(path);
}

} // namespace xmltest
