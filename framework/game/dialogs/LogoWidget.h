#pragma once
// The start-up splash sequence: a full-screen widget that shows its items
// (pictures, texts, videos) one after the other over black, passes the
// mouse to the item shown, and pops its own stage, with a fade, once every
// item has finished. Keys do nothing here.
#include "framework/common/ui/WidgetWrapper.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class LogoItemBase;

class LogoWidget : public QVCommon::WidgetWrapper {
public:
    static constexpr int kSplashNumbers = 8;

    // imageShowTime: how long each picture added with AddImage stays.
    explicit LogoWidget(int imageShowTime);
    ~LogoWidget() override;

    using QVCommon::WidgetWrapper::Update;
    // Starts the next item when the current one has finished, runs it, and
    // pops the stage once after the last.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void KeyDown(int) override {}
    // Deletes the items.
    void OnRemovedFromManager() override;

    virtual void AddImage(const std::wstring &name, bool isResourceId);
    // The second argument is not used.
    virtual void AddVideo(const std::wstring &clip, int unused);
    // Takes the item over; null is ignored.
    virtual void AddItem(LogoItemBase *item);
    // For n = 1..8, "SplashScr/<n>.jpg" then "SplashScr/<n>.ogv", each when
    // asked for and present.
    virtual void AddSplashFiles(bool images, bool videos);

    const std::vector<std::unique_ptr<LogoItemBase>> &GetItems() const { return m_items; }
    LogoItemBase *GetCurrent() const { return m_current; }
    bool HasPopped() const { return m_popped; }

private:
    int m_imageShowTime;
    std::vector<std::unique_ptr<LogoItemBase>> m_items;
    LogoItemBase *m_current = nullptr;
    bool m_popped = false;
};

} // namespace QVGame
