// Bytes as the string table: the credits tree built from it, measured with a
// fixed measure (20 pixels a line of 40 characters) and rolled to its end on
// a stepped clock. No crash, no hang however deep or wide the keys run, and
// the roll always ends.
#include "game/dialogs/CreditsLine.h"
#include "game/dialogs/CreditsRoll.h"

#include "framework/common/xml/CTextLibrary.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path &TableFile()
{
    static const fs::path file = [] {
        std::string pattern =
            (fs::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/") + std::string("fuzz-credits-XXXXXX");
        if (!mkdtemp(pattern.data()))
            abort();
        return fs::path(pattern) / "strings.xml";
    }();
    return file;
}

int Depth(const Game::CreditLines &lines)
{
    int deepest = 0;
    for (const auto &line : lines)
        deepest = std::max(deepest, 1 + Depth(line->children));
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        std::ofstream out(TableFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    const QVCommon::CTextLibrary table({TableFile().wstring()}, L"en");
    Game::CreditLines lines;
    Game::BuildCreditLines(
        L"STR_CREDITS", lines, 0, [&](const std::wstring &key) { return table.GetText(key); }, size % 2 == 0, false);
    if (Depth(lines) > Game::CreditsLine::kMaxDepth)
        abort();
    int total = 0;
    const Game::CreditsLine::TextMeasure measure = [](const Game::CreditsLine &line) {
        return 20 * static_cast<int>(1 + line.text.size() / 40);
    };
    for (const auto &line : lines)
        total += line->Measure(measure);
    Game::CreditsRoll roll;
    roll.Start(total, QVCommon::Rect(0, 100, 1366, 800), 1000);
    int now = 1000;
    for (int step = 0; step < 100000 && roll.Advance(now, step % 7 == 3) <= 0.82f; ++step)
        now += std::max(1, (roll.endTick - roll.startTick) / 1000);
    if (roll.progress <= 0.82f)
        abort();
    std::error_code ignored;
    fs::remove(TableFile(), ignored);
    return 0;
}
