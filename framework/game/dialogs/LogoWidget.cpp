/*
 * Plays a queue of splash items. The Add methods append to the list, Update starts and runs the
 * items in that order and pops the widget at the end, and drawing and mouse input go only to the
 * current item. That item is a bare pointer into the owning list, so the two must be cleared
 * together.
 */
#include "framework/game/dialogs/LogoWidget.h"

#include "framework/common/ui/Stage.h"
#include "framework/common/util/file_helpers.h"
#include "framework/game/dialogs/LogoItemImage.h"
#include "framework/game/dialogs/LogoItemVideo.h"
#include "framework/game/flow/CGameAppBase.h"

#include <algorithm>

namespace QVGame {

LogoWidget::LogoWidget(int imageShowTime) : m_imageShowTime(imageShowTime)
{
    deleteOnRemove = true;
    fullScreen = true;
}

// Defaulted here because the header only forward-declares the item type, and unique_ptr needs the
// complete type to delete it.
LogoWidget::~LogoWidget() = default;

void LogoWidget::AddImage(const std::wstring &name, bool isResourceId)
{
    AddItem(new LogoItemImage(name, isResourceId, m_imageShowTime));
}

void LogoWidget::AddVideo(const std::wstring &clip, int)
{
    AddItem(new LogoItemVideo(clip));
}

void LogoWidget::AddItem(LogoItemBase *item)
{
    if (item)
        m_items.emplace_back(item);
}

void LogoWidget::AddSplashFiles(bool images, bool videos)
{
    // A missing number does not end the search: with 1.jpg, 1.ogv and 3.jpg present and both flags
    // set, those three are queued in that order.
    for (int n = 1; n <= kSplashNumbers; ++n) {
        const std::wstring base = L"SplashScr/" + std::to_wstring(n);
        if (images && QVCommon::FileExists(base + L".jpg"))
            AddImage(base + L".jpg", false);
        if (videos && QVCommon::FileExists(base + L".ogv"))
            AddVideo(base + L".ogv", 0);
    }
}

void LogoWidget::Update(int ms)
{
    if (!m_popped && (!m_current || m_current->IsFinished())) {
        auto next = std::find_if(m_items.begin(), m_items.end(), [](const auto &item) { return !item->IsStarted(); });
        if (next != m_items.end()) {
            m_current = next->get();
            m_current->Start();
        }
    }
    if (m_current)
        m_current->Update(ms);
    // True for an empty list too, so a widget without items pops on its first update.
    const bool allFinished =
        std::all_of(m_items.begin(), m_items.end(), [](const auto &item) { return item->IsFinished(); });
    if (allFinished && !m_popped) {
        if (QVCommon::Stage *stage = GetStage())
            stage->PopActorByWidget(this, 0, -1);
        m_current = nullptr;
        m_popped = true;
    }
}

void LogoWidget::Draw(QVCommon::Graphics *g)
{
    if (m_current)
        m_current->Draw(g, GetRect().width, GetRect().height);
}

void LogoWidget::MouseMove(int x, int y)
{
    if (m_current)
        m_current->MouseMove(x, y);
}

void LogoWidget::MouseDown(int x, int y, int button, int clicks)
{
    if (m_current)
        m_current->MouseDown(x, y, button, clicks);
}

void LogoWidget::MouseUp(int x, int y, int button, int clicks)
{
    if (m_current)
        m_current->MouseUp(x, y, button, clicks);
}

void LogoWidget::MouseDrag(int x, int y)
{
    if (m_current)
        m_current->MouseDrag(x, y);
}

void LogoWidget::OnRemovedFromManager()
{
    // Cleared first, so that it never points at a destroyed item.
    m_current = nullptr;
    m_items.clear();
}

} // namespace QVGame
