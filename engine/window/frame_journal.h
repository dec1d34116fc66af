#pragma once
// A frame that shows nothing new is neither drawn nor presented again.
//
// While the application draws a frame (from beginFrame to the window's
// present), the OpenGL renderer's textures, batches and window keep every
// call that draws or changes how later calls draw, with its arguments,
// instead of giving it to the GL, and mix it into the frame's fingerprint.
// Such calls between frames run at once and are mixed into the next frame's
// fingerprint, so that what they change is compared too. At the present the
// window adds what it draws itself (fade, cursor, bars) and asks whether the
// frame must be shown: when its fingerprint is that of the last two
// presented frames, the kept calls are dropped and the window goes on
// showing its picture; otherwise they are drawn, in their order, and the
// frame is presented. Two frames, not one: a call's effect on the next
// frame (a colour set after the last draw) is the same after two equal
// frames as after one, so the frame after two equal ones starts as the
// second did and draws the same picture.
//
// A texture's picture takes part through its stamp, new at every upload and
// whenever it is drawn into as a render target; a target's stamp after a
// kept pass is the fingerprint of the frame up to the pass's end, so that a
// picture drawn into a target and shown later is compared through the calls
// that drew it. A target drawn into without a clear keeps its earlier
// picture: its stamp joins the fingerprint, except for the target the
// frame was already drawing into when it began (the application's render
// buffer), which is painted over whole, as the screen is.
//
// A call that cannot be kept (an upload, reading pixels back, making or
// freeing a texture, a target, a batch or a shader) first draws what was
// kept, and the frame is then drawn and presented whatever its fingerprint.
// Losing the window's picture (a new size, a new context, the window shown
// again) presents the next frames too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

class KGraphic;

class KFrameJournal {
public:
    // Constant-initialised, so that reaching the journal takes no guard.
    constexpr KFrameJournal() = default;

    // The OpenGL renderer's window is open (or gone): only then are calls kept and mixed.
    void attach();
    void detach();

    // The application begins drawing a frame. Until then calls run at once
    // and nothing is mixed; a frame left unpresented is drawn first.
    void beginFrame();

    // Whether a call made now is mixed into the fingerprint, and whether it is kept.
    bool mixing() const { return m_attached && m_begun && m_nesting == 0 && onRendererThread(); }
    // A call made now that would change nothing can be left out: it is
    // neither mixed nor kept, so what it sets is in force already.
    bool skipsUnchanged() const { return !mixing(); }
    bool keeping() const { return mixing() && m_open && !m_committed; }

    void mixBytes(const void *bytes, size_t size);
    template <typename T> void mixValue(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        mixBytes(&value, sizeof value);
    }
    void keep(std::function<void()> call) { m_calls.push_back(std::move(call)); }

    // Draws the kept calls now; the frame is then presented whatever its
    // fingerprint. Nothing on a thread other than the renderer's.
    void flush();
    // The picture on the window is lost or stale: the next frames are presented.
    void invalidate();

    // At the present, with what the window draws over the frame itself:
    // true when the frame is to be presented, after its kept calls were
    // drawn; false when they were dropped.
    template <typename T> bool finishFrame(const T &presentation)
    {
        return finishFrame(presentation, false) == Fate::Presented;
    }
    // The same where the window's pacing may hold a frame that shows
    // something new: its calls stay kept, for drawHeld. A frame that drew
    // into a render target of its own, or was drawn already, is presented:
    // later frames may show that target's picture, or it is on the screen.
    enum class Fate { Presented, Dropped, Held };
    template <typename T> Fate finishFrame(const T &presentation, bool holdNew)
    {
        if (m_open)
            mixValue(presentation);
        return decideFrame(holdNew);
    }
    // Makes the held frame's calls, so that what they set is in force for
    // the next frame; the caller keeps their pixels off the screen.
    void drawHeld() { replay(); }
    // The frame being kept begins a pass into a render target.
    void noteTargetPass()
    {
        if (keeping())
            m_drewTargets = true;
    }

    // The frame's fingerprint so far: a target's stamp after a kept pass.
    uint64_t fingerprint() const { return m_fingerprint; }
    // A stamp no other picture has had.
    uint64_t freshStamp();

    // Calls made inside another call of the renderer belong to it.
    void enter() { ++m_nesting; }
    void leave() { --m_nesting; }
    // A call made now is the caller's own, not part of another call of the renderer.
    bool outermost() const { return m_nesting == 0; }
    // Textures may be decoded (and dropped) on other threads; only the
    // renderer's thread draws, and only its calls take part.
    bool onRendererThread() const { return &t_threadMark == m_thread; }

    // Frames dropped unseen since the program started.
    int64_t skippedFrames() const { return m_skipped; }
    // Frames held back by the window's pacing since the program started.
    int64_t heldFrames() const { return m_held; }
    // The frame just finished was dropped, and with it the ends of the
    // render targets it drew into: a target still open is no fault then.
    bool lastFrameDropped() const { return m_lastDropped; }

private:
    Fate decideFrame(bool holdNew);
    void replay();

    // Each thread's own mark tells the threads apart at the cost of one
    // address, where asking for the thread's id is a call into the C library.
    static inline thread_local constinit char t_threadMark = 0;
    // The renderer's thread: the one that attached; none before.
    const char *m_thread = nullptr;
    bool m_attached = false;
    bool m_begun = false;
    bool m_open = false;
    bool m_committed = false;
    bool m_drewTargets = false;
    int m_nesting = 0;
    std::vector<std::function<void()>> m_calls;
    uint64_t m_fingerprint = 0;
    uint64_t m_lastPresented = 0;
    bool m_lastKnown = false;
    bool m_lastRepeated = false;
    uint64_t m_stamps = 0;
    int64_t m_skipped = 0;
    int64_t m_held = 0;
    bool m_lastDropped = false;
};

// Inline and without a guard: every texture call of the renderer reaches
// the journal, a sprite's blit a dozen times.
extern constinit KFrameJournal g_frameJournal;
inline KFrameJournal &frameJournal()
{
    return g_frameJournal;
}

// The stamp of a texture's content, mixed in with its address wherever a
// call reads its picture (0 for null).
uint64_t contentStampOf(const KGraphic *texture);

// While it lives, calls of the renderer are part of the call being made.
class KJournalNesting {
public:
    KJournalNesting() { frameJournal().enter(); }
    ~KJournalNesting() { frameJournal().leave(); }
    KJournalNesting(const KJournalNesting &) = delete;
    KJournalNesting &operator=(const KJournalNesting &) = delete;
};

// The first thing a public call of the renderer does: the call is mixed into
// the fingerprint and, while a frame is kept, kept to be made at the present
// (kept() is then true and the method returns at once). Otherwise the method
// runs, and the calls it makes are part of it. Arguments are kept by value:
// a method whose arguments point at the caller's data keeps a copy through
// a method of its own that takes the values.
class KJournalCall {
public:
    template <typename Object, typename Method, typename... Args>
    KJournalCall(Object *object, Method method, const Args &...args)
    {
        KFrameJournal &journal = frameJournal();
        if (!journal.onRendererThread())
            return;
        if (journal.mixing()) {
            journal.mixValue(object);
            journal.mixValue(method);
            (mixArgument(journal, args), ...);
            if (journal.keeping()) {
                journal.keep([object, method, args...] { (object->*method)(args...); });
                m_kept = true;
                return;
            }
        }
        journal.enter();
        m_entered = &journal;
    }
    ~KJournalCall()
    {
        if (m_entered)
            m_entered->leave();
    }
    KJournalCall(const KJournalCall &) = delete;
    KJournalCall &operator=(const KJournalCall &) = delete;

    bool kept() const { return m_kept; }

private:
    template <typename T> static void mixArgument(KFrameJournal &journal, const T &value)
    {
        journal.mixValue(value);
        if constexpr (std::is_convertible_v<T, const KGraphic *>)
            journal.mixValue(contentStampOf(value));
    }

    bool m_kept = false;
    // The journal entered, so that leaving it takes no second lookup: a
    // sprite's blit passes half a dozen of these calls.
    KFrameJournal *m_entered = nullptr;
};
