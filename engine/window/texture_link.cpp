/*
 * Passes the window layer's requests on to the texture and batch classes, so the window code needs
 * only forward declarations of them. Besides forwarding, it handles the life of cursor images, the
 * release of GL objects and a trial render target.
 */
#include "engine/window/texture_link.h"

#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/texture/gl_draw_state.h"
#include "engine/texture/texture_pool.h"
#include "engine/window/KBatchGL.h"

KGraphic *loadCursorImage(const unsigned char *png, size_t size)
{
    KGraphic *image = createKGraphic();
    if (!image)
        return nullptr;
    image->setSmoothFiltering(true);
    // A failed load deletes the new image here; after a success the caller owns it and hands it
    // back through deleteCursorImage.
    if (!image->loadImageMemory(".png", png, static_cast<int32_t>(size), true, true, false)) {
        delete image;
        return nullptr;
    }
    return image;
}

void drawCursorImage(KGraphic *image, float x, float y)
{
    if (image)
        image->drawImageBlendedF(0, 0, image->getWidth(), image->getHeight(), x, y, false, false);
}

void deleteCursorImage(KGraphic *image)
{
    delete image;
}

void glAttachTextureWindow(KWindowGL *window)
{
    KGraphicGL::attachWindow(window);
}

void glEndTextureFrame()
{
    KGraphicGL::endFrame();
}

void glSetScreenHeight(float height)
{
    glDrawState().screenHeight = height;
}

void glFillRectAlpha(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    KGraphicGL::fillRectAlpha(x1, y1, x2, y2, r, g, b, a);
}

void glReleaseTextureObjects()
{
    // Both loops read next() after the free, so freeVertices and freeImage must leave the object
    // alive and on its list. The GL context must still be current.
    for (KObjectListable *link = KBatchGL::liveList().head; link; link = link->next())
        static_cast<KBatchGL *>(link)->freeVertices();
    for (KObjectListable *link = KGraphicGL::liveList().head; link; link = link->next())
        static_cast<KGraphicGL *>(link)->freeImage();
    glTexturePool().clear();
    // Textures that outlive the window draw nothing and make no targets until another window attaches.
    KGraphicGL::attachWindow(nullptr);
}

bool glTestRenderTarget()
{
    KGraphic *test = createKGraphic();
    // The test object is deleted on success and failure alike, and deleting null does nothing.
    const bool made = test && test->makeRenderTarget(256, 256, true, true, false);
    delete test;
    return made;
}
