// Render targets of the OpenGL texture: a framebuffer object drawing into
// texture 0. Drawing with the usual top-down coordinates lands with the
// target's top row in texel row 0, so the texture draws upright afterwards.
#include "engine/texture/KGraphicGL.h"

#include "engine/core/log.h"
#include "engine/texture/gl_draw_state.h"
#include "engine/texture/texture_pool.h"
#include "engine/window/gl/KWindowGL.h"

namespace {

// The framebuffer drawing goes to when no target of ours is begun.
constexpr GLuint kWindowFramebuffer = 0;

// Transparent black, as new storage comes from the driver: a target is
// drawn by some before anything is drawn into it. The GL state it touches is
// given back as it was.
void clearBoundFramebuffer(bool rasterDiscard)
{
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean discard = rasterDiscard && glIsEnabled(GL_RASTERIZER_DISCARD);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    if (discard)
        glDisable(GL_RASTERIZER_DISCARD);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    if (discard)
        glEnable(GL_RASTERIZER_DISCARD);
}

} // namespace

bool KGraphicGL::makeRenderTarget(int32_t width, int32_t height, bool, bool alpha, bool depthBuffer)
{
    beforeContentChange();
    m_clearAsCalled = true;
    KGLDrawState &state = glDrawState();
    const KGLEntryPoints &gl = glEntryPoints();
    if (!state.window || !state.caps.renderTargets || !gl.genFramebuffers)
        return false;
    // The driver may abort on a texture it cannot hold rather than fail.
    int widest = 0, highest = 0;
    state.window->getMaxTextureSize(widest, highest);
    const KTextureSize size = chooseTextureSize(width, height, state.caps.nonSquareTextures, 64);
    if (width < 1 || height < 1 || size.width > widest || size.height > highest) {
        logMessage("OpenGL: render target of %dx%d refused: textures are at most %dx%d", width, height, widest,
                   highest);
        return false;
    }
    freeImage();

    const GLenum target = size.rectangle ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D;
    Texture &texture = m_textures[0];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glFlush();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    // A kept texture is cleared below, once it is attached.
    texture.name = glTexturePool().take(state.window, target, format, size.width, size.height);
    const bool kept = texture.name != 0;
    if (!kept)
        glGenTextures(1, &texture.name);
    glDisable(target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
    glEnable(target);
    glBindTexture(target, texture.name);
    if (!kept)
        glTexImage2D(target, 0, static_cast<GLint>(format), size.width, size.height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_filter));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magnificationOf(m_filter)));
    glTexParameteri(target, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_wrap));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_wrap));
    glPopMatrix();
    switchTexturingOff();
    texture.width = static_cast<float>(size.width);
    texture.height = static_cast<float>(size.height);
    texture.format = format;
    texture.target = target;
    texture.filterDirty = texture.wrapDirty = false;

    gl.genFramebuffers(1, &m_framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture.name, 0);
    if (depthBuffer) {
        gl.genRenderbuffers(1, &m_depthBuffer);
        gl.bindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.width, size.height);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    const bool complete = gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (kept && complete)
        clearBoundFramebuffer(state.caps.rasterDiscard);
    KGraphicGL *enclosing = currentRenderTarget();
    gl.bindFramebuffer(GL_FRAMEBUFFER, enclosing ? enclosing->m_framebuffer : kWindowFramebuffer);
    if (!complete) {
        logMessage("OpenGL: glCheckFramebufferStatus ERROR");
        deleteRenderTarget();
        return false;
    }
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    m_textureCount = 1;
    m_tileCount = 0;
    m_clearPending = true;
    return true;
}

void KGraphicGL::beginRenderToTarget()
{
    KFrameJournal &journal = frameJournal();
    if (journal.outermost()) {
        // Drawn over without a clear, the picture carries on into the pass.
        if (journal.keeping() && !m_clearAsCalled)
            journal.mixValue(m_stamp);
        journal.noteTargetPass();
        m_clearAsCalled = false;
        m_stamp = journal.freshStamp();
    }
    const KJournalCall call(this, &KGraphicGL::beginRenderToTarget);
    if (call.kept())
        return;
    KGLDrawState &state = glDrawState();
    KWindowGL *window = state.window;
    if (!m_framebuffer || !window)
        return;
    pushRenderTarget(this);
    glEntryPoints().bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);

    const int width = static_cast<int>(m_textures[0].width), height = static_cast<int>(m_textures[0].height);
    window->setViewSize(width, height);
    window->setRenderTargetActive(true);
    float clearColour[4];
    window->getClearColor(clearColour);
    window->setClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    window->setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, m_clearPending);
    window->setClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    m_clearPending = false;

    state.screenHeight = 0.0f;
    resetDrawCache();
    resetDrawGLState();
}

void KGraphicGL::endRenderToTarget()
{
    KFrameJournal &journal = frameJournal();
    const bool outermost = journal.outermost();
    const KJournalCall call(this, &KGraphicGL::endRenderToTarget);
    // A kept pass's picture is what the frame's calls up to here drew.
    if (call.kept()) {
        m_stamp = journal.fingerprint();
        return;
    }
    if (outermost)
        m_stamp = journal.freshStamp();
    KGLDrawState &state = glDrawState();
    KWindowGL *window = state.window;
    if (!m_framebuffer || !window)
        return;
    glFlush();
    glEntryPoints().bindFramebuffer(GL_FRAMEBUFFER, kWindowFramebuffer);

    resetDrawCache();
    state.screenHeight = static_cast<float>(window->getWindowHeight());
    window->setViewSize(window->getWindowWidth(), window->getWindowHeight());
    window->setRenderTargetActive(false);
    glViewport(window->getOffsetX(), window->getOffsetY(), window->getActualWidth(), window->getActualHeight());
    if (window->hasBars()) {
        glScissor(window->getOffsetX(), window->getOffsetY(), window->getActualWidth(), window->getActualHeight());
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    window->setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
    popRenderTarget();
    resetDrawGLState();

    // Drawing resumes in the enclosing target, which pushes itself again.
    if (KGraphicGL *enclosing = popRenderTarget())
        enclosing->beginRenderToTarget();
}

void KGraphicGL::deleteRenderTarget()
{
    if (!m_framebuffer)
        return;
    // A target freed while drawing goes into it hands drawing back first, and
    // one waiting to be resumed is forgotten, so the stack never holds a freed target.
    if (currentRenderTarget() == this)
        endRenderToTarget();
    removeRenderTarget(this);
    const KGLEntryPoints &gl = glEntryPoints();
    gl.deleteFramebuffers(1, &m_framebuffer);
    m_framebuffer = 0;
    if (m_depthBuffer) {
        gl.deleteRenderbuffers(1, &m_depthBuffer);
        m_depthBuffer = 0;
    }
}
