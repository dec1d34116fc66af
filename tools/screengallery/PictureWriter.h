#pragma once
// Encodes and writes the gallery's pictures on a thread of its own, so that
// the game goes on to the next shot while the last picture is compressed.
// A few pictures wait at most; a full queue holds the game back.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gallery {

class PictureWriter {
public:
    PictureWriter();
    ~PictureWriter();
    PictureWriter(const PictureWriter &) = delete;
    PictureWriter &operator=(const PictureWriter &) = delete;

    // pixels: width x height, top row first, written as a PNG file of
    // outWidth x outHeight at path.
    void Write(std::string path, std::unique_ptr<uint32_t[]> pixels, int width, int height, int outWidth,
               int outHeight);
    // Waits until every picture given is written; the paths that could not
    // be, in the order they were given.
    std::vector<std::string> Finish();

private:
    struct Job {
        std::string path;
        std::unique_ptr<uint32_t[]> pixels;
        int width = 0;
        int height = 0;
        int outWidth = 0;
        int outHeight = 0;
    };

    void Run();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::vector<std::string> m_failed;
    std::thread m_thread;
};

} // namespace gallery
