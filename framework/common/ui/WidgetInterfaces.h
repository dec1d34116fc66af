#pragma once
// The small interfaces of everything that is updated, drawn or clicked
// without being a widget: scene objects, minigames, effects, sprites and the
// UI controls. A dialog widget owns such objects and calls them; nobody
// deletes them through these interfaces.
//
// Mouse buttons: 0 left, 1 right, 2 middle, with a click count. Keys are the
// engine's key codes (engine/window/KEvent.h).
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"

#include <string>

namespace QVCommon {

class Graphics;

class IDrawableAlpha {
public:
    // Draws with an opacity multiplier 0..1.
    virtual void Draw(Graphics *g, float alpha) = 0;

protected:
    ~IDrawableAlpha() = default;
};

class IMouseTarget {
public:
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseDown(int x, int y, int button, int clicks) = 0;
    virtual void MouseUp(int x, int y, int button, int clicks) = 0;
    virtual void MouseDrag(int x, int y) = 0;

protected:
    ~IMouseTarget() = default;
};

class IKeyTarget {
public:
    virtual void KeyDown(int key) = 0;
    virtual void KeyUp(int key) = 0;
    virtual void KeyChar(wchar_t) {}

protected:
    ~IKeyTarget() = default;
};

class ISendMessageResult {
public:
    // The answer to a message.
    virtual void OnMessageResult(int sender, int code, int value, const std::wstring *first,
                                 const std::wstring *second) = 0;

protected:
    ~ISendMessageResult() = default;
};

class ISendMessageTarget {
public:
    // A loosely typed message between parts of the game; reply may be null.
    virtual void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                             ISendMessageResult *reply) = 0;

protected:
    ~ISendMessageTarget() = default;
};

} // namespace QVCommon
