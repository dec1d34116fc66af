/*
 * Passes the desktop size and window fit queries to the platform layer, and answers the adapter
 * name and texture limit without a device.
 */
#include "engine/window/d3d/KWindowUnopened.h"

#include "platform/video/display.h"

int KWindowUnopened::getDesktopWidth()
{
    return platform::desktopMode().width;
}

int KWindowUnopened::getDesktopHeight()
{
    return platform::desktopMode().height;
}

bool KWindowUnopened::isWindowSizeAvailable(int clientWidth, int clientHeight)
{
    return platform::captionedWindowFits(clientWidth, clientHeight);
}

void KWindowUnopened::getAdapterName(char *buffer, size_t size)
{
    // The terminator needs one byte, so a null buffer or zero size is left untouched.
    if (buffer && size > 0)
        buffer[0] = '\0';
}

bool KWindowUnopened::getMaxTextureSize(int &width, int &height)
{
    width = 0;
    height = 0;
    return true;
}

