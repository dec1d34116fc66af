#include "game/play/book/BookDialogMovieItem.h"

#include "framework/game/scene/CScene.h"

namespace Game {

BookDialogMovieItem::BookDialogMovieItem(const std::wstring &id, const std::wstring &image, const QVCommon::Rect &rect)
    : m_id(id), m_image(image), m_rect(rect)
{
    if (m_rect.width == 0 || m_rect.height == 0) {
        int width = 0, height = 0;
        QVGame::GetLogicalScreenSize(width, height);
        m_rect = QVCommon::Rect(0, 0, width, height);
    }
}

} // namespace Game
