/*
 * Holds a drawing context's state and passes it to the engine shortly before something is drawn.
 * Calls that change the clip, translation or transform stack mostly touch fields only;
 * PrepareTarget then binds the render target and sends clip and matrix to the window, so it has to
 * run before the engine draws. The bound target is shared by all contexts, which is why
 * PrepareTarget compares it with its own target and the destructor ends it when it belongs to the
 * dying context.
 */
#include "framework/common/graphics/Graphics.h"

#include "engine/core/factory.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/media/QvImageDidor.h"

namespace QVCommon {

namespace {

constexpr int kBatchVertices = 500;
constexpr int kBatchDynamicArrays = 1;

// The engine renders into this target; shared by every context, since
// drawing through one context may leave the engine inside another's target.
CImageBase *g_currentRenderTarget = nullptr;

bool g_screenPixelsSkipped = false;

KWindow *applicationWindow()
{
    QvAppBaseDidor *app = GetAppBase();
    return app ? app->GetWindow() : nullptr;
}

Rect screenBounds()
{
    QvAppBaseDidor *app = GetAppBase();
    return app ? Rect(0, 0, app->GetScreenWidth(), app->GetScreenHeight()) : Rect();
}

const KMatrix4 &identityMatrix()
{
    static const KMatrix4 identity = [] {
        KMatrix4 matrix;
        matrix.identity();
        return matrix;
    }();
    return identity;
}

// An entry that the stack does not free: the caller's own transform.
std::shared_ptr<QvTransform> borrowed(QvTransform *transform)
{
    return std::shared_ptr<QvTransform>(transform, [](QvTransform *) {});
}

} // namespace

// An image with an engine texture stays the caller's and must outlive the context. Otherwise the
// context allocates a drawImage of its own, which the destructor deletes.
Graphics::Graphics(CImageBase *targetImage)
{
    QvImageDidor *image = ToImageDidor(targetImage);
    KGraphic *texture = image ? image->GetGraphic() : nullptr;
    if (texture) {
        target = drawImage = image;
        // A lost texture is made again at the image's size before any drawing, and marked for
        // clearing because its former content is gone.
        if (texture->isRenderTargetLost()) {
            texture->makeRenderTarget(image->GetWidth(), image->GetHeight(), true, false, false);
            texture->markForClear();
        }
    } else {
        drawImage = new QvImageDidor;
        m_ownsDrawImage = true;
    }
    m_batch = createKBatch();
    if (m_batch)
        m_batch->allocateVertices(kBatchVertices, kBatchDynamicArrays);
    clip = screenBounds();
}

Graphics::~Graphics()
{
    // The shared current target must not outlive this context's image: the
    // next context to draw would end rendering into a freed image.
    if (target && target == g_currentRenderTarget)
        EndCurrentTarget();
    if (m_batch) {
        m_batch->freeVertices();
        delete m_batch;
    }
    if (m_ownsDrawImage)
        delete drawImage;
    transforms.clear();
}

Graphics *CreateGraphics(CImageBase *target)
{
    return new Graphics(target);
}

KGraphic *EngineTextureOf(CImageBase *image)
{
    QvImageDidor *didor = ToImageDidor(image);
    return didor ? didor->GetGraphic() : nullptr;
}

KGraphic *Graphics::TextureOf(CImageBase *image)
{
    return EngineTextureOf(image);
}

CImageBase *Graphics::GetCurrentRenderTarget()
{
    return g_currentRenderTarget;
}

void Graphics::EndCurrentTarget()
{
    if (KGraphic *texture = TextureOf(g_currentRenderTarget))
        texture->endRenderToTarget();
    g_currentRenderTarget = nullptr;
}

// Switching on only records the wish, since whether pixels may be dropped depends on the target
// and is decided in PrepareTarget. Switching off reaches the window at once.
void Graphics::SetScreenPixelsSkipped(bool skipped)
{
    g_screenPixelsSkipped = skipped;
    KWindow *window = applicationWindow();
    if (!skipped && window)
        window->setPixelsDiscarded(false);
}

void Graphics::PushState()
{
    // The cast copies just the GraphicsState part, so the batch, its open flag and the ownership
    // of drawImage are untouched by a save and restore.
    m_savedStates.push_back(static_cast<const GraphicsState &>(*this));
}

void Graphics::PopState()
{
    // A pop without a matching push leaves the state as it is.
    if (m_savedStates.empty())
        return;
    static_cast<GraphicsState &>(*this) = std::move(m_savedStates.back());
    m_savedStates.pop_back();
}

// The stack borrows the transform, so the caller must keep it alive for as long as the entry
// stays.
void Graphics::SetTransform(QvTransform *transform)
{
    ClearTransforms();
    transforms.push_back(borrowed(transform));
}

void Graphics::ClearTransforms()
{
    transforms.clear();
    if (KWindow *window = applicationWindow())
        window->applyWorldMatrix(identityMatrix());
}

void Graphics::PushTransform(QvTransform *transform)
{
    if (transforms.empty()) {
        transforms.push_back(borrowed(transform));
        return;
    }
    auto *top = dynamic_cast<QvTransformDidor *>(transforms.back().get());
    auto *next = dynamic_cast<QvTransformDidor *>(transform);
    // A composed entry is owned by the stack, unlike the borrowed first one, and already includes
    // everything below it. The top entry alone is therefore enough for drawing.
    if (top && next)
        transforms.push_back(std::make_shared<QvTransformDidor>(QvTransformDidor::Compose(*top, *next)));
}

// Returns the depth that is left. The window keeps its old matrix until the next PrepareTarget,
// whereas ClearTransforms resets it immediately.
int Graphics::PopTransform()
{
    if (!transforms.empty())
        transforms.pop_back();
    return static_cast<int>(transforms.size());
}

QvTransform *Graphics::GetTransform()
{
    return transforms.empty() ? nullptr : transforms.back().get();
}

void Graphics::Translate(int dx, int dy)
{
    translateX += static_cast<float>(dx);
    translateY += static_cast<float>(dy);
}

void Graphics::TranslateF(float dx, float dy)
{
    translateX += dx;
    translateY += dy;
}

Rect Graphics::TargetBounds()
{
    if (KGraphic *texture = TextureOf(target))
        return Rect(0, 0, static_cast<int>(texture->getWidth()), static_cast<int>(texture->getHeight()));
    return screenBounds();
}

void Graphics::ClearClipRect()
{
    clip = TargetBounds();
}

void Graphics::SetClipRectR(const Rect &rect, bool ignoreTransform)
{
    SetClipRect(rect.x, rect.y, rect.width, rect.height, ignoreTransform);
}

void Graphics::SetClipRect(int x, int y, int width, int height, bool ignoreTransform)
{
    Rect mapped(x, y, width, height);
    auto *top = transforms.empty() ? nullptr : dynamic_cast<QvTransformDidor *>(transforms.back().get());
    if (!ignoreTransform && top) {
        // Scale and translation only: a clip rectangle cannot turn.
        const float *m = top->GetEngineMatrix().m;
        // The offset is applied before the scale: with m[0] = 2 and m[12] = 10, x = 5 and width =
        // 20 become 30 and 40. The vertical offset is subtracted instead of added.
        mapped = Rect(TruncateToInt((x + m[12]) * m[0]), TruncateToInt((y - m[13]) * m[5]), TruncateToInt(width * m[0]),
                      TruncateToInt(height * m[5]));
    }
    mapped.x += TruncateToInt(translateX);
    mapped.y += TruncateToInt(translateY);
    // The previous clip plays no part here, so this can widen the clip again; ClipRect intersects
    // with it and can only narrow it.
    clip = Rect::Intersect(mapped, TargetBounds());
}

bool Graphics::ColumnsMayShow(float left, float right) const
{
    if (!transforms.empty())
        return true;
    // Both comparisons are strict, so a span that merely touches an edge does not count: with a
    // clip from 0 to 100, a left of 100 is outside.
    return left + translateX < static_cast<float>(clip.x + clip.width) && right + translateX > static_cast<float>(clip.x);
}

void Graphics::ClipRectR(const Rect &rect)
{
    ClipRect(rect.x, rect.y, rect.width, rect.height);
}

// Only the translation is applied; the transform stack is not consulted, unlike in SetClipRect.
void Graphics::ClipRect(int x, int y, int width, int height)
{
    Rect translated(x + TruncateToInt(translateX), y + TruncateToInt(translateY), width, height);
    clip = Rect::Intersect(translated, clip);
}

void Graphics::PrepareTarget()
{
    KWindow *window = applicationWindow();
    // Before the target is bound: binding a target may clear it. Ending the
    // skipping switched the discard off, so play never comes here.
    if (g_screenPixelsSkipped && window)
        window->setPixelsDiscarded(!target || target == g_renderBufferImage);
    if (!target) {
        if (g_currentRenderTarget)
            EndCurrentTarget();
    } else if (target == g_currentRenderTarget) {
        // The target is already bound, so it is bound again only if its texture was lost
        // meanwhile.
        KGraphic *texture = TextureOf(target);
        if (texture && texture->isRenderTargetLost())
            texture->beginRenderToTarget();
    } else {
        // Rendering into the old target must end before the new one begins, because the shared
        // pointer remembers just one.
        if (g_currentRenderTarget)
            EndCurrentTarget();
        g_currentRenderTarget = target;
        if (KGraphic *texture = TextureOf(target))
            texture->beginRenderToTarget();
    }

    if (!window)
        return;
    // A plain QvTransform on top leaves the window's matrix as it is.
    const KMatrix4 *world = &identityMatrix();
    if (!transforms.empty()) {
        auto *top = dynamic_cast<QvTransformDidor *>(transforms.back().get());
        world = top ? &top->GetEngineMatrix() : nullptr;
    }
    // The window takes edges, not sizes: x = 10 with width 50 is sent as 10 and 60.
    window->setClipAndWorldMatrix(static_cast<float>(clip.x), static_cast<float>(clip.y),
                                  static_cast<float>(clip.x + clip.width), static_cast<float>(clip.y + clip.height),
                                  world);
}

int Graphics::EngineAlphaMode(int mode)
{
    switch (mode) {
    case 1:
        return 0; // additive
    case 2:
        return 2; // premultiplied
    case 3:
        return 3; // erases by the source's alpha
    case 4:
        return 5; // multiplies
    default:
        return 1; // normal
    }
}

float Graphics::EngineChannel(int channel)
{
    // The factor is about 1/255, so 255 gives roughly 1.0.
    return static_cast<float>(channel) * 0.003921569f;
}

} // namespace QVCommon
