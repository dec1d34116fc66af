/*
 * Shows a video clip as a sprite: it finds the file, opens it through the shared clip manager and
 * copies due frames into an image that the draw calls paint. AddIdleTime drives playback, taking
 * frames, telling the listener about start, loop and end, and unloading the clip once it has gone
 * undrawn for too long. Drawing resets that idle count and starts the event sound. Play, Restart
 * and the draw calls first go through EnsureLoaded, so an unloaded clip can come back, and Load
 * then keeps the earlier playing state and notifications.
 */
#include "framework/media/video/CSpriteVideo.h"

#include "engine/core/log.h"
#include "engine/resource/data_path.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteImageQualityTable.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/video_factory.h"

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <thread>

namespace QVCommon {

namespace {

// The same two frames that WaitForFirstFrame waits for when the frame count is known.
constexpr int kPrecachedFrames = 2;
// An AddIdleTime call of this many ms or more is the idle accounting, not a frame.
constexpr int kAccountingStepMs = 100;

bool endsWithNoCase(const std::wstring &text, const std::wstring &ending)
{
    // Without this check the start position below would lie before the beginning of a shorter
    // text.
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<ptrdiff_t>(ending.size()),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

// The shader the first video sprite fetches; frames are converted to RGB
// before upload, so nothing binds it.
PixelShaderEntry *g_yuvShader = nullptr;

} // namespace

// A movie resource of that name takes precedence, and its settings replace both flags passed in.
// Otherwise the name is a file path, the flags apply and the alpha layout is read from the file
// name.
CSpriteVideo::CSpriteVideo(bool highQuality, const std::wstring &name, const std::wstring &clipName, bool looped)
    : m_name(name)
{
    ResourceManager *resources = GetSpriteResources();
    if (resources)
        m_movie = resources->GetMovieInfo(clipName);
    if (!m_movie.path.empty()) {
        m_path = m_movie.path;
        // 0 means no mask and 2 a mask below the picture; other values mean a mask to its right.
        m_alpha = m_movie.alpha != 0;
        m_stacked = m_movie.alpha == 2;
        m_looped = m_movie.looped;
        m_highQuality = m_movie.highQuality;
        m_sound = m_movie.sound;
        // A free sound is not stopped by Pause or Unload.
        m_soundFree = m_movie.soundMode == 1;
        m_clipId = clipName;
    } else {
        // Back to defaults, because the start time and level are read later for plain files too.
        m_movie = MovieResourceInfo();
        m_path = clipName;
        // "intro_va.ogv" is stacked, "intro_a.ogv" is side by side. The first ending does not
        // match the second, so the order of the tests does not matter.
        m_stacked = endsWithNoCase(clipName, L"_va.ogv");
        m_alpha = m_stacked || endsWithNoCase(clipName, L"_a.ogv");
        m_looped = looped;
        m_highQuality = highQuality;
        m_clipId = GetFileName(true, clipName);
    }
    if (!g_yuvShader)
        g_yuvShader = PixelShaderCache::Get(L"shaders/yuv_to_rgb");
    // A missing file is only logged; IsReady looks for it again later.
    if (!FindFile())
        logMessage("[Video] Video does not found %s.", WStringToString(m_path).c_str());
}

CSpriteVideo::~CSpriteVideo()
{
    CSpriteVideo::Unload();
    g_yuvShader = nullptr;
}

// Clips are data: named against the data folder the program runs in.
static std::wstring DataFileOf(const std::wstring &name)
{
    return CombinePath(name, GetWorkingDirectory());
}

// Tries the platform's variant of the name with each ending first, then the plain name, and takes
// the first file that exists and resolves. A failed search leaves the sprite marked as not found.
bool CSpriteVideo::FindFile()
{
    static const wchar_t *const kEndings[] = {L"", L".ogv", L".webm", L".mp4"};
    m_fileFound = false;
    for (bool platform : {true, false}) {
        for (const wchar_t *ending : kEndings) {
            const std::wstring candidate = m_path + ending;
            const std::wstring file = DataFileOf(platform ? GetPlatformPath(candidate) : candidate);
            std::string real;
            if (!FileExists(file) || !resolveDataPath(WStringToString(file), real))
                continue;
            // With an ending added, that ending decides the container; with the name as given, its
            // own does. "intro" found as "intro.webm" is WebM, and an unknown ending counts as
            // Ogg.
            const std::wstring named = *ending ? ending : candidate;
            m_container = endsWithNoCase(named, L".webm") ? WebM : endsWithNoCase(named, L".mp4") ? Mp4 : Ogg;
            m_file = file;
            m_fileNarrow = real;
            m_fileFound = true;
            return true;
        }
    }
    return false;
}

bool CSpriteVideo::IsReady()
{
    // One look at the name as given; the search over every candidate runs
    // only once it is there.
    if (!m_fileFound && FileExistsA(WStringToString(DataFileOf(m_path))))
        FindFile();
    return m_fileFound;
}

int CSpriteVideo::IdleLimit()
{
    return SpriteImageQualityTable::Get(SpriteImageQualityTable::VideoIdleLimit);
}

std::unique_ptr<CImageBase> CSpriteVideo::NewImage() const
{
    std::unique_ptr<CImageBase> image(ImageManager::CreateEmptyImage());
    image->SetHighQuality(m_highQuality);
    return image;
}

// Reports failure by returning null, whether opening threw or the clip came back without pictures,
// so Load has one case to test.
VideoClip *CSpriteVideo::OpenClip(VideoClipManager &manager)
{
    VideoClip *clip = nullptr;
    try {
        // Looping clips are held in memory so that they loop without file access.
        VideoDataSource *source = m_looped && m_container != WebM
                                      ? static_cast<VideoDataSource *>(new VideoMemoryFileDataSource(m_fileNarrow))
                                      : new VideoFileDataSource(m_fileNarrow);
        clip = manager.openClip(source, VF_RGBX, kPrecachedFrames, false);
    } catch (const _VideoGenericException &e) {
        logMessage("[Video] Clip not opened %s: %s", m_fileNarrow.c_str(), e.describeError().c_str());
        return nullptr;
    } catch (const std::exception &e) {
        logMessage("[Video] Clip not opened %s: %s", m_fileNarrow.c_str(), e.what());
        return nullptr;
    }
    // A damaged file can load without an exception and have no queue. The manager already holds
    // such a clip, so it is closed there before it is given up.
    if (clip && !clip->getFrameQueue()) {
        logMessage("[Video] Clip has no pictures %s.", m_fileNarrow.c_str());
        manager.closeClip(clip);
        return nullptr;
    }
    return clip;
}

void CSpriteVideo::Load()
{
    // Dropped before the checks, so a refused load leaves no old picture behind.
    m_image.reset();
    VideoClipManager *manager = GetSpriteVideoManager();
    if (!m_fileFound || m_openFailed || !manager || IsApplicationQuitting() ||
        m_movie.level > SpriteImageQualityTable::Get(SpriteImageQualityTable::MaxResourceLevel))
        return;
    m_clip = OpenClip(*manager);
    if (!m_clip) {
        // Opened again on every draw, a damaged clip would cost its whole
        // header read (and a log line) every frame.
        m_openFailed = true;
        return;
    }
    // Made before Play below, which goes through EnsureLoaded again and must find clip and image
    // in place.
    m_image = NewImage();
    logMessage("[Video] Clip created %s.", m_fileNarrow.c_str());
    m_clip->setLooping(m_looped);
    m_clip->pause();
    m_clipWidth = m_clip->getWidth();
    m_clipHeight = m_clip->getHeight();
    m_hasFrame = m_drawn = false;
    // Play and Restart clear these flags. They are put back afterwards so that a clip reloaded
    // after an idle unload does not report its start or end a second time.
    const bool completed = m_completedNotified, started = m_startedNotified, looped = m_loopedNotified;
    if (m_clip->isPaused())
        Play();
    else if (!IsLoaded() || (!m_looped && m_clip->isDone()))
        Restart();
    m_completedNotified = completed;
    m_startedNotified = started;
    m_loopedNotified = looped;
    // Has to come before the Pause below: AddIdleTime takes no frames from a paused clip, so the
    // sprite would come back without a picture.
    WaitForFirstFrame();
    // Set by Unload: a clip that was paused or finished when it was let go returns paused.
    if (!m_wasPlaying)
        Pause();
    logMessage("[Video] Clip initialized %s.", m_fileNarrow.c_str());
}

void CSpriteVideo::Unload()
{
    if (m_clip) {
        // Read while the clip still exists; Load uses it to decide whether to go on playing.
        m_wasPlaying = !m_clip->isPaused() && !m_clip->isDone();
        if (VideoClipManager *manager = GetSpriteVideoManager())
            manager->closeClip(m_clip);
        m_clip = nullptr;
        logMessage("[Video] Clip destroyed %s.", WStringToString(m_path).c_str());
    }
    m_image.reset();
    m_pixels.clear();
    // clear alone keeps the capacity, and a composed frame can be large.
    m_pixels.shrink_to_fit();
    // Keeps HitTest away from the pixel buffer, which is now empty.
    m_composed = false;
    m_hasFrame = false;
    if (!m_soundFree)
        StopEventSound();
}

// Swaps the picture for an empty one but keeps the clip open; the next uploaded frame fills it.
void CSpriteVideo::Purge()
{
    if (m_image)
        m_image = NewImage();
}

// Called with small steps it moves playback on by at most one frame; with 100 ms or more it only
// adds to the idle count. Going over the limit unloads the clip in either case.
void CSpriteVideo::AddIdleTime(int ms)
{
    m_idleTime += ms;
    if (IsLoaded() && m_idleTime > IdleLimit()) {
        Unload();
        return;
    }
    if (ms >= kAccountingStepMs)
        return;
    if (!IsLoaded()) {
        // A clip that could not be opened is reported as completed, so a listener waiting for the
        // end can go on.
        if (m_failedRunDue && !m_completedNotified) {
            // The flags change before the listener is called: it may start the sprite again from
            // inside the call, and setting them afterwards would overwrite the state of that new
            // run.
            m_failedRunDue = false;
            m_completedNotified = true;
            if (m_listener)
                m_listener->OnVideoCompleted(m_clipId);
        }
        return;
    }
    // A listener may let the clip go when it hears from it (a game moving on
    // to its next clip): then this step is over.
    if (m_clip->isDone() && !m_completedNotified) {
        m_completedNotified = true;
        if (m_listener)
            m_listener->OnVideoCompleted(m_clipId);
        if (!IsLoaded())
            return;
    }
    if (m_clip->isPaused())
        return;
    // The start is reported only once the sprite has been drawn, not when playback begins.
    if (m_drawn && !m_startedNotified) {
        m_startedNotified = true;
        if (m_listener)
            m_listener->OnVideoStarted(m_clipId);
        if (!IsLoaded())
            return;
    }
    const VideoFrame *frame = m_clip->takeDueFrame();
    if (!frame)
        return;
    const int number = frame->number;
    // Numbers restart with each pass, so a step from 11 to 0 is a wrap. After ClearNotifications
    // the last number is -1, and the first frame cannot look like one.
    if (number < m_lastFrameNumber) {
        m_loopedNotified = false;
        OnWrapped();
    }
    UploadFrame(*frame);
    m_clip->returnShownFrame();
    m_hasFrame = true;
    m_lastFrameNumber = number;
}

void CSpriteVideo::OnWrapped()
{
    if (m_looped && !m_loopedNotified) {
        m_loopedNotified = true;
        // The sound is cut and started again so that it begins together with the new pass.
        StopEventSound();
        PlayEventSound(g_soundCentreX);
        if (m_listener)
            m_listener->OnVideoLooped(m_clipId);
    }
}

// Turns a decoded frame into the pixels to show, either unchanged or composed in m_pixels: with a
// mask to the right, with a mask below, or with padded edges. The mask's lowest byte becomes the
// alpha in the top byte.
void CSpriteVideo::UploadFrame(const VideoFrame &frame)
{
    const int w = frame.getWidth(), h = frame.getHeight();
    const auto *in = reinterpret_cast<const uint32_t *>(frame.getBuffer());
    const uint32_t *upload = in;
    int width = w, height = h;
    if (m_alpha && !m_stacked) {
        // Colour on the left, its mask's red byte on the right.
        width = w / 2;
        // The buffer only grows, so frames of one size cause no new allocation. It may be larger
        // than the frame, so positions are worked out from the width and not from its size.
        m_pixels.resize(std::max(m_pixels.size(), static_cast<size_t>(width) * height));
        for (int y = 0; y < height; ++y) {
            const uint32_t *row = in + static_cast<ptrdiff_t>(y) * w;
            uint32_t *out = m_pixels.data() + static_cast<ptrdiff_t>(y) * width;
            // From a 128x48 frame comes a 64x48 picture: output column 5 takes its colour from
            // column 5 and its alpha from column 69.
            for (int x = 0; x < width; ++x)
                out[x] = (row[x] & 0x00FFFFFFu) | (row[width + x] & 0xFFu) << 24;
        }
        upload = m_pixels.data();
    } else if (m_alpha) {
        // Colour on top, the mask below.
        height = h / 2;
        // A 64x96 frame gives a 64x48 picture of 3072 pixels; the mask of pixel i is at i + 3072.
        const size_t count = static_cast<size_t>(w) * height;
        m_pixels.resize(std::max(m_pixels.size(), count));
        for (size_t i = 0; i < count; ++i)
            m_pixels[i] = (in[i] & 0x00FFFFFFu) | (in[count + i] & 0xFFu) << 24;
        upload = m_pixels.data();
    } else if (m_edgePadding) {
        // A transparent column on the right and a repeated last row, so that
        // a scaled or rotated frame's edges blend out.
        width = w + 1;
        height = h + 1;
        m_pixels.resize(std::max(m_pixels.size(), static_cast<size_t>(width) * height));
        for (int y = 0; y < height; ++y) {
            // A 64x48 frame becomes 65x49, and min makes row 48 read row 47 again.
            const uint32_t *row = in + static_cast<ptrdiff_t>(std::min(y, h - 1)) * w;
            uint32_t *out = m_pixels.data() + static_cast<ptrdiff_t>(y) * width;
            std::copy(row, row + w, out);
            // The extra column keeps the neighbour's colour with zero alpha, so filtering fades
            // the edge without pulling in a foreign colour.
            out[w] = row[w - 1] & 0x00FFFFFFu;
        }
        upload = m_pixels.data();
    }
    // Tells HitTest that m_pixels holds the current frame.
    m_composed = upload != in;
    if (!m_image)
        return;
    m_image->SetBits(upload, width, height);
    // The size after composing, so without the mask but with any padding. Drawing and hit tests
    // use this size, not the clip's.
    m_frameWidth = width;
    m_frameHeight = height;
}

void CSpriteVideo::ClearNotifications()
{
    m_completedNotified = m_startedNotified = m_loopedNotified = m_soundStarted = false;
    // Lower than any frame number, so the first frame of a run is not taken for a loop.
    m_lastFrameNumber = -1;
}

// Applies only when opening the clip failed, not when the load was refused for another reason. The
// end is left for the next small AddIdleTime step to report, so the listener is not called from
// inside Play or Restart.
void CSpriteVideo::EndFailedRun()
{
    if (!m_openFailed)
        return;
    ClearNotifications();
    m_failedRunDue = true;
}

void CSpriteVideo::Play()
{
    if (!EnsureLoaded()) {
        EndFailedRun();
        return;
    }
    ResetIdleTime();
    ClearNotifications();
    m_clip->play();
    // The start time is in milliseconds: 1500 seeks to 1.5 s.
    if (m_movie.startTime > 0)
        m_clip->seek(static_cast<float>(m_movie.startTime) / 1000.0f);
}

void CSpriteVideo::Pause()
{
    // Cleared even when nothing is loaded, so a later load comes back paused.
    m_wasPlaying = false;
    if (!IsLoaded())
        return;
    ResetIdleTime();
    m_clip->pause();
    if (!m_soundFree)
        StopEventSound();
}

void CSpriteVideo::Restart()
{
    if (!EnsureLoaded()) {
        EndFailedRun();
        return;
    }
    ResetIdleTime();
    ClearNotifications();
    // The picture on hand belongs to the old run: WaitForFirstFrame must wait for a new one, and
    // the start is reported again only after another draw.
    m_hasFrame = m_drawn = false;
    m_clip->restart();
}

void CSpriteVideo::Start()
{
    if (m_looped) {
        // A looping clip always starts from its beginning.
        if (EnsureLoaded() && m_clip->isPaused())
            Play();
        Restart();
        WaitForFirstFrame();
        return;
    }
    // A paused clip goes on, a finished one restarts and a running one is left alone. If loading
    // failed, the branch below still calls Restart, which arranges for the failed run to be
    // reported.
    if (EnsureLoaded() && m_clip->isPaused())
        Play();
    else if (!IsLoaded() || m_clip->isDone())
        Restart();
}

void CSpriteVideo::Replay()
{
    Play();
    Start();
    WaitForFirstFrame();
}

// Blocks the caller for a short while so that the first draw has a picture. It returns at once
// when a frame is there or nothing is loaded.
void CSpriteVideo::WaitForFirstFrame()
{
    if (m_hasFrame || !IsLoaded())
        return;
    const int frames = m_clip->getNumFrames();
    // The wait is for a share of the clip: two of 12 frames are about 0.17. A count of zero uses a
    // tenth instead of dividing by it.
    m_clip->waitUntilBuffered(frames != 0 ? 2.0f / static_cast<float>(frames) : 0.1f, 0.4f);
    // Up to ten rounds of 20 ms. The 10 ms passed on stays under the accounting step, so frames
    // are taken, and IsLoaded is asked again because AddIdleTime can unload the clip.
    for (int i = 0; i < 10 && !m_hasFrame && IsLoaded(); ++i) {
        AddIdleTime(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void CSpriteVideo::Draw(Graphics *g, int x, int y, int width, int height)
{
    if (!EnsureLoaded())
        return;
    const float imageWidth = static_cast<float>(m_image->GetWidth()), imageHeight = static_cast<float>(m_image->GetHeight());
    QvTransform transform;
    // DrawTransformed centres the picture on the origin. Moving it by half its size puts its top
    // left corner there, so scaling leaves that corner in place and the last shift brings it to x,
    // y.
    transform.Translate(imageWidth / 2, imageHeight / 2);
    // An image that is still empty has no size; it keeps a scale of 1 instead of dividing by zero.
    transform.Scale(imageWidth > 0 ? static_cast<float>(width) / imageWidth : 1.0f,
                    imageHeight > 0 ? static_cast<float>(height) / imageHeight : 1.0f);
    transform.Translate(static_cast<float>(x), static_cast<float>(y));
    DrawTransformed(g, &transform, m_frameWidth, m_frameHeight);
}

void CSpriteVideo::DrawTransformed(Graphics *g, QvTransform *transform, int width, int height)
{
    if (!EnsureLoaded())
        return;
    m_drawn = true;
    const Matrix3 &matrix = transform->GetMatrix();
    // The horizontal shift of the matrix serves as the sound's screen position.
    StartSoundOnce(QVCommon::TruncateToInt(matrix.m[2]));
    // A width or height of zero stands for that of the whole frame.
    const Rect source(0, 0, width ? width : m_frameWidth, height ? height : m_frameHeight);
    // Takes effect with the next uploaded frame; the image drawn below keeps the edges it was
    // uploaded with.
    m_edgePadding = transform->HasRotationOrScale() || matrix.m[0] != 1.0f || matrix.m[4] != 1.0f;
    if (!transform->HasRotationOrScale()) {
        float x0, y0, x1, y1;
        // The corners lie half a size either side of the centre: a 64x48 frame shifted to 100, 50
        // runs from 68, 26 to 132, 74.
        matrix.Apply(-source.width / 2.0f, -source.height / 2.0f, x0, y0);
        matrix.Apply(source.width / 2.0f, source.height / 2.0f, x1, y1);
        g->DrawImageStretchedSrc(m_image.get(), QVCommon::TruncateToInt(x0), QVCommon::TruncateToInt(y0),
                                 QVCommon::TruncateToInt(x1 - x0), QVCommon::TruncateToInt(y1 - y0), &source);
    } else {
        g->DrawImageTransformedXY(m_image.get(), transform, source, 0, 0);
    }
    // Being drawn is what keeps the clip loaded.
    ResetIdleTime();
}

bool CSpriteVideo::HitTest(int x, int y, int mode)
{
    // The range check also protects the pixel index below.
    if (!EnsureLoaded() || x < 0 || y < 0 || x >= m_frameWidth || y >= m_frameHeight)
        return false;
    // Without a composed mask there is no alpha to ask, so the whole rectangle counts, as it does
    // in mode 1.
    if (mode == 1 || !m_alpha || !m_composed)
        return true;
    const uint32_t alpha = m_pixels[static_cast<size_t>(y) * m_frameWidth + x] >> 24;
    // Mode 0 accepts nearly any visible pixel, mode 2 only practically opaque ones, and other
    // modes hit nothing here.
    return mode == 0 ? alpha >= 2 : mode == 2 ? alpha >= 254 : false;
}

void CSpriteVideo::PlayEventSound(int screenX)
{
    if (!m_sound.empty() && g_soundController)
        g_soundController->PlaySound(m_sound, screenX);
}

void CSpriteVideo::StopEventSound()
{
    if (m_sound.empty())
        return;
    // The cast gives null for a missing controller as well as for one of another type, and then
    // nothing is stopped.
    if (auto *controller = dynamic_cast<CSoundController *>(g_soundController))
        controller->StopSound(m_sound);
}

void CSpriteVideo::StartSoundOnce(int screenX)
{
    // A paused clip returns before the flag is set, so the sound still starts with the first draw
    // after playback resumes.
    if (m_soundStarted || (IsLoaded() && m_clip->isPaused()))
        return;
    m_soundStarted = true;
    StopEventSound();
    PlayEventSound(screenX);
}

} // namespace QVCommon
