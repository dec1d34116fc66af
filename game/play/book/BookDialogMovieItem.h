#pragma once
// One movie of the diary's movie list: its id (the key of its seen flag),
// thumbnail, playback rectangle and clips. No screen plays it yet.
#include "framework/common/graphics/geometry.h"
#include "framework/game/dialogs/IGameDialogListener.h"

#include <string>
#include <vector>

namespace Game {

class BookDialogMovieItem final : public QVGame::IGameDialogListener {
public:
    // A rectangle without width or height is the whole screen.
    BookDialogMovieItem(const std::wstring &id, const std::wstring &image, const QVCommon::Rect &rect);

    void AddClip(const std::wstring &clipId) { m_clips.push_back(clipId); }
    void OnDialogResult(const std::wstring &, int, const std::wstring &) override {}

    const std::wstring &GetId() const { return m_id; }
    const std::wstring &GetImage() const { return m_image; }
    const QVCommon::Rect &GetRect() const { return m_rect; }
    const std::vector<std::wstring> &GetClips() const { return m_clips; }
    bool seen = false;

private:
    std::wstring m_id;
    std::wstring m_image;
    QVCommon::Rect m_rect;
    std::vector<std::wstring> m_clips;
};

} // namespace Game
