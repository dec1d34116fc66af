/*
 * Hands pictures from the game's thread to one worker thread through a short queue. Write adds a
 * job and blocks while the queue is full; Run takes the oldest job, encodes it with the lock
 * released and notes the path if that fails. One mutex guards the queue, the flags and the
 * failures, and one condition variable wakes every kind of waiter.
 */
#include "tools/screengallery/PictureWriter.h"

#include "engine/image/image_codecs.h"
#include "engine/window/picture_file.h"

#include <utility>

namespace gallery {

namespace {

// Enough to cover a slow write; each waiting picture holds its pixels.
constexpr size_t kMostWaiting = 4;

} // namespace

PictureWriter::PictureWriter() : m_thread([this] { Run(); }) {}

PictureWriter::~PictureWriter()
{
    // Drains the queue before stopping; paths that failed since the last Finish are dropped here.
    Finish();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PictureWriter::Write(std::string path, std::unique_ptr<uint32_t[]> pixels, int width, int height, int outWidth,
                          int outHeight)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait(guard, [this] { return m_jobs.size() < kMostWaiting; });
    m_jobs.push_back(Job{std::move(path), std::move(pixels), width, height, outWidth, outHeight});
    guard.unlock();
    m_changed.notify_all();
}

std::vector<std::string> PictureWriter::Finish()
{
    std::unique_lock<std::mutex> guard(m_lock);
    // An empty queue is not enough: the last job leaves it before its file is written, and m_busy
    // covers that gap.
    m_changed.wait(guard, [this] { return m_jobs.empty() && !m_busy; });
    return std::exchange(m_failed, {});
}

void PictureWriter::Run()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_changed.wait(guard, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Unlocked, so that Write can queue more during the slow encoding.
        guard.unlock();
        m_changed.notify_all();
        const bool written = job.pixels && writePictureFile(job.path.c_str(), K_IMAGE_PNG, job.pixels.get(), job.width,
                                                            job.height, job.outWidth, job.outHeight) ==
                                                 KPictureWrite::Written;
        guard.lock();
        m_busy = false;
        if (!written)
            m_failed.push_back(job.path);
        m_changed.notify_all();
    }
}

} // namespace gallery
