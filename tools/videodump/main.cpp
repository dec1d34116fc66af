// videodump <clip> [--workers N] [--out FOLDER] [--mode RGBX] [--memory] [--precache N]
// Decodes a clip through the video layer one frame at a time (nothing is
// dropped), writes each frame as FOLDER/frame_NNNN.png when asked, and prints
// the clip's size, frame rate, duration and frame count. Frames of generated
// clips carry their number; it is read back and checked against the order.
#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoLog.h"
#include "tools/videodump/FramePicture.h"
#include "tools/videodump/VideoStepper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using namespace QVCommon;

namespace {

struct Options {
    std::string clip;
    std::string out;
    int workers = 1;
    int precache = 0;
    bool memory = false;
    VideoOutputMode mode = VF_RGBX;
};

// The layer's own lines go to standard error: standard output keeps the summary.
void logToStandardError(const std::string &line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Returns 2 so that main can pass it straight on as the exit status, apart from the 1 used for a
// clip that fails to open, play or be written.
int usage()
{
    std::fprintf(stderr, "usage: videodump <clip> [--workers N] [--out FOLDER] [--mode RGBX] [--memory] "
                         "[--precache N]\n");
    return 2;
}

// An option that needs a value but stands last fails its own test and, since it starts with "--",
// the clip test too, so "a.ogv --out" ends in the final else and is refused. A second clip name is
// refused the same way.
bool parse(int argc, char **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--workers" && hasValue)
            o.workers = std::atoi(argv[++i]);
        else if (arg == "--out" && hasValue)
            o.out = argv[++i];
        else if (arg == "--mode" && hasValue)
            o.mode = videoModeFromName(argv[++i]);
        else if (arg == "--precache" && hasValue)
            o.precache = std::atoi(argv[++i]);
        else if (arg == "--memory")
            o.memory = true;
        else if (o.clip.empty() && arg.rfind("--", 0) != 0)
            o.clip = arg;
        else
            return false;
    }
    // atoi gives 0 for text that is not a number, so "--workers x" is turned down here as well.
    return !o.clip.empty() && o.workers >= 1 && o.mode != VF_UNDEFINED;
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    if (!parse(argc, argv, o))
        return usage();
    if (!o.out.empty())
        std::filesystem::create_directories(o.out);
    // Set before the manager exists, so that lines logged while the clip is opened already go to
    // standard error.
    setVideoLogFunction(logToStandardError);
    try {
        VideoClipManager manager(o.workers);
        // The cast gives both branches one pointer type; the conditional would not compile with
        // two different classes.
        VideoDataSource *source = o.memory ? static_cast<VideoDataSource *>(new VideoMemoryFileDataSource(o.clip))
                                           : new VideoFileDataSource(o.clip);
        VideoClip *clip = manager.openClip(source, o.mode, o.precache, false);
        // Checked before the stepper is built, because its constructor already calls play() on the
        // clip.
        if (!clip || !clip->getFrameQueue()) {
            std::fprintf(stderr, "videodump: %s cannot be played\n", o.clip.c_str());
            return 1;
        }
        videodump::VideoStepper stepper(*clip);
        int outOfOrder = 0, writeFailures = 0;
        // The loop body is empty: the work is done in the callback, which next() runs before it
        // counts the frame. framesShown() is therefore the zero-based index, 0 for the first
        // frame, giving frame_0000.png.
        while (stepper.next([&](const VideoFrame &frame) {
            const videodump::Picture picture = videodump::pictureOf(frame, o.mode);
            const int index = stepper.framesShown();
            if (videodump::readFrameNumber(picture, o.clip, o.mode) != index)
                ++outOfOrder;
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.png", index);
            if (!o.out.empty() && !videodump::writePng((std::filesystem::path(o.out) / name).string(), picture))
                ++writeFailures;
        })) {
        }
        // Printed before closeClip, as the summary still reads from the clip.
        std::printf("%s: %s %dx%d, %.3f fps, %.3f s, %d frames (%d declared), %s, %d worker%s, %d stamped out of "
                    "order%s\n",
                    o.clip.c_str(), clip->getBackendName(), clip->getWidth(), clip->getHeight(), clip->getFPS(),
                    clip->getDuration(), stepper.framesShown(), clip->getNumFrames(), videoModeName(o.mode),
                    o.workers, o.workers == 1 ? "" : "s", outOfOrder, stepper.timedOut() ? ", timed out" : "");
        manager.closeClip(clip);
        // Stamp mismatches are only reported and leave the exit status alone. timedOut() reads the
        // stepper's own flag, so it does not touch the closed clip.
        return stepper.timedOut() || writeFailures ? 1 : 0;
    } catch (const _VideoGenericException &e) {
        std::fprintf(stderr, "videodump: %s\n", e.describeError().c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "videodump: %s\n", e.what());
    }
    return 1;
}
