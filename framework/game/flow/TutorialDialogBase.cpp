/*
 * Runs tutorial steps from request to closing click. QueueTutorial filters a request and stores
 * it, UpdateQueue counts down the first one that fits the top scene and hands its id to the
 * container, and ShowTutorial makes a step current. While currentStep is set, the mouse handlers
 * and DrawMask work from it and UpdateQueue stays idle; Close and OnRemovedFromManager clear it so
 * that the queue can go on. The sets of shown and forbidden ids decide what may still be queued,
 * and they are saved together with the queue and the scope.
 */
#include "framework/game/flow/TutorialDialogBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/hud/panel_settings.h"

#include <algorithm>

namespace QVGame {

namespace {

QVCommon::CSpriteImage *Picture(const wchar_t *id)
{
    QVCommon::SpriteManager *manager = QVCommon::GetSpriteManager();
    return manager ? manager->GetImageSprite(id, true, true) : nullptr;
}

// The steps that hold the panel open while the player looks at it.
bool HoldsPanel(const std::wstring &id)
{
    return id == L"3_take_harpoon" || id == L"3_take_anchor";
}

bool InsideRect(const QVCommon::Rect &r, int x, int y)
{
    // Both borders count as inside: a rectangle at x 10 with width 5 accepts 10 to 15.
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

} // namespace

TutorialDialogBase::TutorialDialogBase(IGameDialogListener *listener)
    : TutorialDialogBase(listener, ReadTutorialFile(TutorialFilePath(IsWideScreenNow())))
{
}

TutorialDialogBase::TutorialDialogBase(IGameDialogListener *listener,
                                       std::optional<std::vector<TutorialStep>> fileSteps)
    : CGameDialogBase(L"Tutorial", listener, false)
{
    if (fileSteps)
        steps = std::move(*fileSteps);
    backImage = Picture(L"IMAGE_UI_TUTORIAL_BACK");
    arrowImage = Picture(L"IMAGE_UI_TUTORIAL_ARROW");
    shadowImage = Picture(L"IMAGE_UI_TUTORIAL_SHADOW");
    // The corner pixel of the shadow picture gives the color of the flat areas that DrawMask fills
    // around that picture.
    if (shadowImage)
        shadeColor = shadowImage->GetPixel(0, 0);
    auto *skip = new QVCommon::UIButton(kSkipButton, this);
    skip->SetSounds(L"global_menu_click", L"global_menu_toggle");
    skip->SetPosition(0, 0);
    skip->SetImages(L"IMAGE_UI_TUTORIAL_BTN_SKIP");
    // SkipButton() takes the front of m_buttons, so no other button may be put before this one.
    m_buttons.push_back(skip);
}

TutorialDialogBase::~TutorialDialogBase() = default;

void TutorialDialogBase::QueueTutorial(const std::wstring &id, int delayMs)
{
    if (IsTutorialForbidden(id) || IsTutorialShown(id))
        return;
    const TutorialStep *step = FindStep(steps, id);
    if (!step || (step->isSpecial == 0 && scope == 2))
        return;
    TutorialRequest request{delayMs, step->sceneName, id};
    // Urgent requests go in ahead of those already waiting, so the last one queued is served
    // first: A and then B, both with delay 0, leave the queue as B, A.
    if (delayMs <= 0)
        queue.insert(queue.begin(), std::move(request));
    else
        queue.push_back(std::move(request));
}

void TutorialDialogBase::ForbidTutorial(const std::wstring &id)
{
    if (!forbidden.insert(id).second)
        return;
    const auto waiting =
        std::find_if(queue.begin(), queue.end(), [&](const TutorialRequest &request) { return request.id == id; });
    if (waiting != queue.end())
        queue.erase(waiting);
}

bool TutorialDialogBase::ShowTutorial(const std::wstring &id)
{
    // A repeated id returns here and leaves currentStep as it was, whereas a new id without a step
    // sets currentStep to null below.
    if (!shown.insert(id).second)
        return false;
    currentStep = FindStep(steps, id);
    if (!currentStep)
        return false;
    if (container && HoldsPanel(id))
        if (CHudBase *hud = container->GetHud())
            hud->ShowPanelFor(kHeldPanelTime);
    PlaceArrows(currentStep);
    return true;
}

void TutorialDialogBase::UpdateQueue(int ms)
{
    // Delays stand still while a step is current, the dialog is active or the book is open.
    if (currentStep || IsActive() || bookOpen)
        return;
    const std::wstring top = container ? container->GetTopSceneName() : std::wstring();
    // Only the first fitting request is counted down; a later one for the same scene starts its
    // own delay after this one has left the queue. Requests for other scenes are passed over and
    // keep their delay.
    const auto request = std::find_if(queue.begin(), queue.end(), [&](const TutorialRequest &waiting) {
        return waiting.sceneName.empty() || waiting.sceneName == top;
    });
    if (request == queue.end())
        return;
    // A delay of 500 with 200 ms per call goes to 300, 100 and -100, so the step is due on the
    // third call. A request that starts at 0 or less is due at once.
    if (request->delay > 0)
        request->delay -= ms;
    if (request->delay > 0)
        return;
    // The id is copied because the erase destroys the request. The erase comes before the call
    // because a tutorial queued during ShowTutorial would make the iterator invalid.
    const std::wstring id = request->id;
    queue.erase(request);
    if (container)
        container->ShowTutorial(id);
}

void TutorialDialogBase::SetScope(int answer)
{
    // Any other answer leaves both the scope and tutorialsOff unchanged.
    if (answer < 0 || answer > 2)
        return;
    scope = answer;
    tutorialsOff = answer == 0;
}

void TutorialDialogBase::PlaceArrows(TutorialStep *step)
{
    if (!container || !step)
        return;
    const bool taskPanel = container->GetActiveTask() != nullptr;
    for (TutorialArrow &arrow : step->arrows) {
        QVCommon::Rect item;
        // An arrow without a target, or whose item the container can't locate, keeps the points it
        // had.
        if (arrow.target.empty() || !container->GetPanelItemRect(arrow.target, item.x, item.y, item.width, item.height))
            continue;
        const int centre = item.x + item.width / 2;
        // The start lies one pixel right of the tip and one above it, which gives the arrow its
        // direction. With a task active the height follows the item: x 100, width 50 and y 600
        // give the start (126, 572) and the tip (125, 573). Without a task the height is fixed and
        // only x follows the item.
        if (taskPanel) {
            arrow.start = {centre + 1, item.y - 28};
            arrow.end = {centre, item.y - 27};
        } else {
            arrow.start = {centre + 1, 715};
            arrow.end = {centre, 716};
        }
        // The points have changed, so the values derived from them have to be worked out again.
        arrow.ComputeGeometry();
    }
}

bool TutorialDialogBase::IsInsideMask(int x, int y) const
{
    if (!currentStep)
        return false;
    // The mask picture is tested in its own coordinates, so its place on the screen is subtracted
    // first. When there is a picture, maskRect isn't looked at.
    if (maskSprite)
        return maskSprite->HitTest(x - currentStep->maskLocation.x, y - currentStep->maskLocation.y, 0);
    const QVCommon::Rect &mask = currentStep->maskRect;
    // No highlighted area: the whole screen is the mask, for moves and for
    // clicks alike (otherwise a step that needs a click could not be closed).
    if (mask.width == 0 && mask.height == 0)
        return true;
    return InsideRect(mask, x, y);
}

bool TutorialDialogBase::OnSkipButton(int x, int y) const
{
    QVCommon::UIButton *skip = SkipButton();
    return skip && skip->HitTest(x, y);
}

void TutorialDialogBase::MouseMove(int x, int y)
{
    CGameDialogBase::MouseMove(x, y);
    if (!currentStep)
        return;
    if (IsInsideMask(x, y)) {
        if (currentStep->passMoves && container)
            container->MouseMove(x, y);
    } else if (CursorImplBase *cursor = GetGameCursor()) {
        cursor->SetCursorKind(CursorImplBase::kPointer);
    }
}

void TutorialDialogBase::MouseDown(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseDown(x, y, button, clicks);
    if (!IsShown() || !currentStep || OnSkipButton(x, y))
        return;
    // With requireClick only presses inside the mask reach the scene; without it a press anywhere
    // does. MouseUp applies the same rule, so press and release should be changed together.
    const bool pass = currentStep->passClicks && (!currentStep->requireClick || IsInsideMask(x, y));
    if (pass && container)
        container->MouseDown(x, y, button, clicks);
}

void TutorialDialogBase::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    if (!IsShown() || !currentStep)
        return;
    if (QVCommon::UIButton *skip = SkipButton(); skip && skip->HitTest(x, y)) {
        skip->state = skip->state == QVCommon::UIButton::kHeld ? QVCommon::UIButton::kNormal
                                                               : QVCommon::UIButton::kHeld;
        tutorialsOff = true;
        return;
    }
    // A release outside the mask leaves a requireClick step open; other steps close on a release
    // anywhere but on the skip button.
    if (currentStep->requireClick && !IsInsideMask(x, y))
        return;
    // The flag is read before Close, which sets currentStep to null.
    const bool pass = currentStep->passClicks;
    Close(true);
    if (pass && container)
        container->MouseUp(x, y, button, clicks);
}

void TutorialDialogBase::OnRemovedFromManager()
{
    currentStep = nullptr;
    CGameDialogBase::OnRemovedFromManager();
}

void TutorialDialogBase::Close(bool immediately)
{
    currentStep = nullptr;
    CGameDialogBase::Close(immediately);
}

void TutorialDialogBase::DrawMask(QVCommon::Graphics *g, int alpha)
{
    if (!g || !currentStep || !currentStep->hasShadow)
        return;
    const int sx = currentStep->shadowLocation.x, sy = currentStep->shadowLocation.y;
    const int sw = shadowImage ? shadowImage->GetWidth() : 0, sh = shadowImage ? shadowImage->GetHeight() : 0;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const int w = application ? application->GetScreenWidth() : 0;
    const int h = application ? application->GetScreenHeight() : 0;
    // The fade scales the shade's own alpha: 200 at alpha 128 gives 100.
    g->SetColor({shadeColor.r, shadeColor.g, shadeColor.b, shadeColor.a * alpha / 255});
    // Left and right bands run the full height, while top and bottom ones are only as wide as the
    // picture, so no pixel is shaded twice. On a 1000 by 700 screen, a 400 by 300 picture at (300,
    // 200) leaves side bands 300 wide and bands 200 high above and below it. Without a picture the
    // side bands meet at sx and cover the whole screen.
    g->FillRect(0, 0, sx, h);
    g->FillRect(sx + sw, 0, w - sx - sw, h);
    g->FillRect(sx, 0, sw, sy);
    g->FillRect(sx, sy + sh, sw, h - sy - sh);
    if (!shadowImage)
        return;
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, alpha});
    shadowImage->DrawXY(g, sx, sy);
    g->SetColorizeImages(false);
}

void TutorialDialogBase::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *tutorial = node->AddContainer(L"Tutorial", true);
    if (tutorialsOff)
        tutorial->SetInt(L"Skip", 1);
    tutorial->SetInt(L"Scope", scope);
    QVCommon::CDataContainer *forbiddenNode = tutorial->AddContainer(L"Forbidden");
    for (const std::wstring &id : forbidden)
        forbiddenNode->SetInt(id, 1);
    QVCommon::CDataContainer *shownNode = tutorial->AddContainer(L"Shown");
    for (const std::wstring &id : shown)
        shownNode->SetInt(id, 1);
    QVCommon::CDataContainer *queuedNode = tutorial->AddContainer(L"Queued");
    // Only the id and the remaining delay are written; Load gets the scene name back from the step
    // through QueueTutorial.
    for (const TutorialRequest &request : queue)
        queuedNode->SetInt(request.id, request.delay);
}

void TutorialDialogBase::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *tutorial = node ? node->GetContainer(L"Tutorial") : nullptr;
    if (!tutorial)
        return;
    tutorialsOff = tutorial->GetInt(L"Skip") == 1;
    scope = tutorial->GetInt(L"Scope");
    if (const QVCommon::CDataContainer *ids = tutorial->GetContainer(L"Forbidden"))
        for (const auto &[id, value] : ids->Ints())
            forbidden.insert(id);
    if (const QVCommon::CDataContainer *ids = tutorial->GetContainer(L"Shown"))
        for (const auto &[id, value] : ids->Ints())
            shown.insert(id);
    // The queue has to come last, because QueueTutorial checks each request against the forbidden
    // ids, the shown ids and the scope restored above. Saved ids that no longer have a step are
    // dropped there.
    if (const QVCommon::CDataContainer *ids = tutorial->GetContainer(L"Queued"))
        for (const auto &[id, delay] : ids->Ints())
            QueueTutorial(id, delay);
    SetLoaded(true);
}

} // namespace QVGame
