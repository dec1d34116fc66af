/*
 * Turns the update, draw, input and focus calls a widget receives into lines of text in a log
 * owned by the test. Several widgets can write to one log, which then shows the order of calls
 * between them. The log is held by reference, so it must outlive the widgets. Update, KeyDown and
 * the two focus calls also run the base class's behaviour; the other overrides only record.
 */
#pragma once
// A widget that writes every call it receives into a shared log, as
// "<name> <call> <arguments>", so that tests compare whole sequences.
#include "framework/common/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

class RecordingWidget : public QVCommon::Widget {
public:
    RecordingWidget(std::string widgetName, CallLog &callLog, QVCommon::Rect rect = {})
        : name(std::move(widgetName)), log(callLog)
    {
        x = rect.x;
        y = rect.y;
        width = rect.width;
        height = rect.height;
    }

    void Update() override
    {
        Widget::Update();
        Record("update");
        // The entry is already written, so anything the callback logs follows it. An unset
        // std::function throws when called, hence the check.
        if (onUpdate)
            onUpdate();
    }
    void Draw(QVCommon::Graphics *) override { Record("draw"); }
    void MouseEnter() override { Record("enter"); }
    void MouseLeave() override { Record("leave"); }
    void MouseMove(int px, int py) override { Record("move " + At(px, py)); }
    void MouseDrag(int px, int py) override { Record("drag " + At(px, py)); }
    void MouseDown(int px, int py, int button, int clicks) override { Record("down " + Click(px, py, button, clicks)); }
    void MouseUp(int px, int py, int button, int clicks) override { Record("up " + Click(px, py, button, clicks)); }
    void MouseWheel(int steps) override { Record("wheel " + std::to_string(steps)); }
    void KeyDown(int key) override
    {
        // Recorded before the base class handles the key, so calls caused by that handling come
        // later in the log. The focus calls record after the base class instead.
        Record("keydown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Record("keyup " + std::to_string(key)); }
    // Logged as a number, so 'A' gives "char 65".
    void KeyChar(wchar_t c) override { Record("char " + std::to_string(static_cast<int>(c))); }
    void GotFocus() override
    {
        Widget::GotFocus();
        Record("focus");
    }
    void LostFocus() override
    {
        Widget::LostFocus();
        Record("blur");
    }

    std::string name;
    CallLog &log;
    std::function<void()> onUpdate;

private:
    void Record(const std::string &call) { log.push_back(name + " " + call); }
    static std::string At(int px, int py) { return std::to_string(px) + "," + std::to_string(py); }
    // Button 1 with 2 clicks at 30,40 gives "1 2 @30,40".
    static std::string Click(int px, int py, int button, int clicks)
    {
        return std::to_string(button) + " " + std::to_string(clicks) + " @" + At(px, py);
    }
};
