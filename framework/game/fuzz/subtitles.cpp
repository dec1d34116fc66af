// Bytes as "subtitles.xml", then a clip's track as the video player uses it:
// the backdrop and line laid out for several screens, and the line and its
// opacity over the track's whole time. No crash, and the opacity stays in 0..1.
#include "framework/common/xml/CSubtitlesLibrary.h"
#include "framework/game/flow/subtitle_layout.h"
#include "framework/game/flow/subtitle_opacity.h"
#include "framework/game/fuzz/fuzz_user_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path &Folder()
{
    static const fs::path folder = fuzzfolder::NewScratchFolder("fuzz-subtitles");
    return folder;
}

void Exercise(QVCommon::CSubtitles &track)
{
    const QVCommon::Rect screen(0, 0, 1366, 800);
    for (int variant = 0; variant < 4; ++variant) {
        QVGame::SubtitleSurroundings around;
        around.clip = variant == 3 ? QVCommon::Rect(-5, 700, 4000, 200) : QVCommon::Rect(0, 0, 1366, 800);
        around.screen = screen;
        around.visible = variant == 1 ? QVCommon::Rect() : QVCommon::Rect(171, 0, 1024, 768);
        around.bottomMargin = 32;
        around.defaultBackdrop = variant != 2;
        around.wideScreen = variant == 0;
        QVGame::LayOutSubtitles(track, around, [variant](const std::wstring &picture) {
            return QVCommon::Point(variant * 700 + static_cast<int>(picture.size()), variant * 45);
        });
    }
    // At most about 400 samples whatever the track's span.
    const long long from = std::min<long long>(track.firstStart, 0) - 1000;
    const long long to = static_cast<long long>(track.lastEnd) + 1000;
    const long long step = std::max<long long>(50, (to - from) / 400);
    for (long long t = from; t <= to; t += step) {
        track.time = static_cast<int>(std::clamp<long long>(t, INT32_MIN, INT32_MAX));
        const bool empty = track.GetCurrentText().empty();
        const float k = QVGame::SubtitleOpacity(track, empty);
        if (!(k >= 0.0f && k <= 1.0f))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Data files are read relative to the data folder.
    const fs::path previous = fs::current_path();
    fs::create_directories(Folder());
    fs::current_path(Folder());
    std::ofstream("subtitles.xml", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    {
        QVCommon::CSubtitlesLibrary library(L"subtitles.xml");
        for (const wchar_t *name : {L"VIDEO_0_INTRO", L"TRACK", L"Item"})
            if (auto track = library.CreateSubtitles(name))
                Exercise(*track);
    }
    fs::current_path(previous);
    fs::remove_all(Folder());
    return 0;
}
