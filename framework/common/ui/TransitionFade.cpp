/*
 * Covers the screen with a colour that grows opaque, tells the listener, then lets the colour fade
 * out again. Update drives the states from covering through revealing to done, and Draw turns the
 * current level into an alpha. The widget removes itself from its parent at the end and queues its
 * own deletion, so nobody else has to own it.
 */
#include "framework/common/ui/TransitionFade.h"

#include "framework/common/graphics/Graphics.h"

#include <algorithm>

namespace QVCommon {

namespace {

constexpr int kTicksPerStep = 5;
constexpr int kOpaque = 255;
// How far the fade reaches past the screen's sides (wide windows show more).
constexpr int kSideMargin = 100;

} // namespace

TransitionWidget *CreateTransitionFade(TransitionListener *listener)
{
    return new TransitionFade(listener);
}

TransitionFade::TransitionFade(TransitionListener *middleListener) : listener(middleListener)
{
    clip = false;
}

void TransitionFade::AddedToManager(WidgetManager *manager)
{
    Widget::AddedToManager(manager);
    ResizeToScreen();
    hasAlpha = true;
}

void TransitionFade::RemovedFromManager(WidgetManager *manager)
{
    Widget::RemovedFromManager(manager);
    // Deletion is queued because Update removes the widget from inside itself and still calls
    // MarkDirty afterwards.
    QueueSafeDelete(this);
}

void TransitionFade::Update()
{
    ++updateCount;
    // The level moves on every fifth update only: with a step of 15, going from 0 to 255 takes 17
    // steps, or 85 updates.
    if (updateCount % kTicksPerStep != 0)
        return;
    MarkDirty();
    switch (state) {
    case kCovering:
        level += step;
        if (level >= kOpaque) {
            level = kOpaque;
            MarkDirty();
            // The state turns to revealing before the listener runs, so the stage changes its
            // widgets while the level is at full.
            StartReveal(parameter);
            if (listener)
                listener->OnTransitionMiddle();
        }
        break;
    case kRevealing:
        level -= step;
        if (level <= 0) {
            level = 0;
            state = kDone;
        }
        break;
    default:
        if (WidgetContainer *parent = GetParent())
            parent->RemoveWidget(this);
        break;
    }
    MarkDirty();
}

void TransitionFade::Draw(Graphics *g)
{
    // Draws one step ahead of the level, capped at 255, and scales by the colour's own alpha: at
    // the cap, an alpha of 128 stays 128.
    const int alpha = color.a * std::min(level + step, kOpaque) / kOpaque;
    g->SetColor(Color(color.r, color.g, color.b, alpha));
    g->FillRect(-kSideMargin, 0, width + 2 * kSideMargin, height);
}

void TransitionFade::StartCover(int startParameter)
{
    parameter = startParameter;
    level = 0;
    state = kCovering;
}

void TransitionFade::StartReveal(int startParameter)
{
    parameter = startParameter;
    level = kOpaque;
    state = kRevealing;
}

} // namespace QVCommon
