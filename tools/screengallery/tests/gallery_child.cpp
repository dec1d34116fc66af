/*
 * Runs the gallery program in a forked child with a fixed headless environment and the caller's
 * extra arguments, and decodes a PNG file from disk into an image.
 */
#include "tools/screengallery/tests/gallery_child.h"

#include "engine/image/image_codecs.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <unistd.h>

namespace gallery_test {

int RunGallery(const std::filesystem::path &out, const std::vector<std::string> &extra)
{
    const pid_t child = fork();
    if (child == 0) {
        // No display and no sound device: neither may stop the run with a dialog.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> arguments = {"screengallery", out.string(), "--data", ADVENTURE_GAME_DIR};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char *> argv;
        // The argv entries point into the strings of arguments, so that vector must stay unchanged
        // until execv.
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(SCREENGALLERY_PROGRAM, argv.data());
        // Reached only when execv fails; _exit ends the child without running the exit handlers it
        // inherited from the test process.
        _exit(127);
    }
    return child > 0 ? testsupport::exitStatusWithin(child, 840000) : 127;
}

bool ReadPng(const std::filesystem::path &path, KImageData &image)
{
    const std::string bytes = testsupport::readFile(path);
    return !bytes.empty() && decodeImageData(image, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()),
                                             bytes.size());
}

} // namespace gallery_test
