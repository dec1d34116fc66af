#pragma once
// The factory through which the framework makes the parts the game may
// replace with its own classes: the video players of object states, the frame
// of close-up scenes, the item-received window and custom scene entries.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {
class ISpriteVideoListener;
}

namespace QVGame {

class CEntryBase;
class CGameContainer;
class CSceneDatabase;
class CVideoPlayerBase;
class CZoomBorderBase;
class GetInventoryItemWindowBase;

class CGameStaffCreatorBase {
public:
    // Entry kinds asked of CreateCustomEntry.
    enum EntryKind { kEntryEffect = 2, kEntryOperation = 6, kEntryTask = 8, kEntryTaskItem = 9 };

    virtual ~CGameStaffCreatorBase() = default;

    // The caller owns what these return.
    virtual GetInventoryItemWindowBase *CreateGetInventoryItemWindow(CGameContainer *container);
    virtual CVideoPlayerBase *CreateVideoPlayer(const std::wstring &id, const std::wstring &file, bool looped,
                                                const QVCommon::Rect &rect, QVCommon::ISpriteVideoListener *listener);
    virtual CZoomBorderBase *CreateZoomBorder(int width, int height);
    // A scene entry of a kind the game may provide: the base makes a plain
    // operation for kind 6 and nothing for the other kinds.
    virtual CEntryBase *CreateCustomEntry(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database,
                                          int kind, int value, const std::wstring &typeName);
};

} // namespace QVGame
