/*
 * Turns the raw answers of an OpenGL driver into a KGLDriver, reports its capabilities and checks
 * them against what the window demands. The answers come in as plain values and function pointers,
 * so nothing here calls OpenGL itself. readGLDriver settles the version first, because the
 * capability probe takes it along with the extension text and the loader. The checks are separate
 * calls that keep no state between them.
 */
#include "engine/window/gl/gl_driver.h"

#include "engine/core/log.h"
#include "engine/window/KWindow.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr int kAssumedMaxTextureSize = 1024;

// A null text becomes an empty string, so the searches in readGLDriver need no null check. The
// cast to unsigned char is needed because tolower is undefined for negative char values.
std::string lowerCase(const char *text)
{
    std::string out = text ? text : "";
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char *supported(bool yes)
{
    return yes ? "supported" : "NOT supported";
}

} // namespace

KGLDriver readGLDriver(const KGLDriverAnswers &answers, bool quiet)
{
    KGLDriver driver;
    // atof reads the leading number and stops at the first character that doesn't fit, so "3.3.0
    // Build 1" gives 3.3. A text that starts with no number gives 0.
    const double version = answers.version ? std::atof(answers.version) : 1.0;
    if (!quiet) {
        logMessage("OpenGL: system supports version %g", version);
        logMessage("OpenGL: display adapter is '%s' '%s'", answers.vendor ? answers.vendor : "",
                   answers.renderer ? answers.renderer : "");
    }
    // Both searches run on lower-cased text, so the driver's capitals don't matter. Only the
    // renderer name clears accelerated; a match on the vendor alone is logged and leaves it true.
    if (lowerCase(answers.renderer).find("gdi generic") != std::string::npos) {
        if (!quiet)
            logMessage("OpenGL: driver seems to do software rendering");
        driver.accelerated = false;
    } else if (lowerCase(answers.vendor).find("microsoft corporation") != std::string::npos) {
        if (!quiet)
            logMessage("OpenGL: driver seems to do software rendering");
    }
    driver.maxTextureSize = answers.maxTextureSize > 0 ? answers.maxTextureSize : kAssumedMaxTextureSize;
    if (!quiet)
        logMessage("OpenGL: display adapter supports %dx%d textures", driver.maxTextureSize, driver.maxTextureSize);
    // This runs for quiet calls as well, so a quiet probe also fills in the capabilities.
    driver.caps = probeGLCapabilities(answers.extensions, version, answers.swapControl, answers.loader);
    return driver;
}

void logGLCapabilities(const KGLCapabilities &caps)
{
    logMessage("OpenGL: non-square textures are %s", supported(caps.nonSquareTextures));
    logMessage("OpenGL: wait for vertical blank is %s", supported(caps.swapControl));
    logMessage("OpenGL: multitexturing is %s", supported(caps.multitexture));
    logMessage("OpenGL: clamp to edge is %s", supported(caps.clampToEdge != 0));
    logMessage("OpenGL: render targets are %s", supported(caps.renderTargets));
    logMessage("OpenGL: VBOs are %s", supported(caps.vertexBuffers));
    logMessage("OpenGL: pixel shaders are %s", supported(caps.fragmentPrograms));
}

bool checkGLRequirements(int maxTextureSize, int minTextureSize, uint32_t flags, bool (*renderTargetsWork)(),
                         const char *extensions)
{
    // A maximum of 0 or less counts as unknown and passes. With a minimum of 2048, a driver that
    // reports 1024 fails.
    if (maxTextureSize > 0 && maxTextureSize < minTextureSize) {
        logMessage("OpenGL: minimum requirement of %dx%d textures not met, ERROR", minTextureSize, minTextureSize);
        return false;
    }
    // The flag is tested first, so renderTargetsWork may be null only when flags don't ask for
    // render targets. The extension text is logged on failure to show what the driver offered.
    if ((flags & K_REQUIRE_RENDER_TARGETS) && !renderTargetsWork()) {
        logMessage("OpenGL: render target test failed");
        logMessage("OpenGL: GL extensions: %s", extensions ? extensions : "");
        logMessage("OpenGL: minimum requirement of render targets support not met, ERROR");
        return false;
    }
    return true;
}
