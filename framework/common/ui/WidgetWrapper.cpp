/*
 * Ties a widget's joining, leaving and ticking to the application object: without one, nothing is
 * resized or queued for deletion, and ticks count as not paused.
 */
#include "framework/common/ui/WidgetWrapper.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/Stage.h"

namespace QVCommon {

void QueueSafeDelete(CSafeDeletable *object)
{
    if (QvAppBaseDidor *application = GetAppBase())
        application->AddToSafeDeleteList(object);
}

void WidgetWrapper::ResizeToScreen()
{
    if (QvAppBaseDidor *application = GetAppBase())
        Resize(0, 0, application->GetScreenWidth(), application->GetScreenHeight());
}

void WidgetWrapper::AddedToManager(WidgetManager *manager)
{
    Widget::AddedToManager(manager);
    if (fullScreen)
        ResizeToScreen();
    OnAddedToManager();
}

void WidgetWrapper::RemovedFromManager(WidgetManager *manager)
{
    Widget::RemovedFromManager(manager);
    OnRemovedFromManager();
    // The parent is still known here, because RemoveWidget clears it only after this call.
    auto *stage = dynamic_cast<Stage *>(GetParent());
    if (deleteOnRemove && !(stage && stage->HasActorWidget(this)))
        QueueSafeDelete(this);
}

void WidgetWrapper::Update()
{
    Widget::Update();
    QvAppBaseDidor *application = GetAppBase();
    const bool paused = application && application->IsAudioPaused();
    if (!paused || runWhilePaused) {
        ++tickCount;
        // Ticks 2, 4 and 6 run the step; paused ticks are not counted, so the rhythm resumes where
        // it stopped.
        if (tickCount % 2 == 0)
            Update(kStepMs);
    }
    MarkDirty();
}

} // namespace QVCommon
