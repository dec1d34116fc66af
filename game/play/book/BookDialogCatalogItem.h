#pragma once
// One character of the diary's catalog: its pictures (kept for a catalog
// screen), its clue stones, and its progress: whether it has appeared, how
// many stones are revealed and unread, and whether its arrow shows.
#include "framework/common/graphics/geometry.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>
#include <vector>

namespace Game {

// A picture of the catalog: an image id at a place (an empty id: none).
struct CatalogPicture {
    std::wstring image;
    QVCommon::Point at;
    bool additive = false;
};

class BookDialogCatalogItem final : public QVCommon::CProgressKeeper {
public:
    enum State { kNotAppeared = 0, kAppeared = 1, kLastState = 2 };
    static constexpr const wchar_t *kStoneImage = L"IMAGE_BOOK_INFO_STONE";
    static constexpr const wchar_t *kStoneGlowImage = L"IMAGE_BOOK_INFO_STONE_NEW_ADD";
    static constexpr int kStoneGlowX = -9;
    static constexpr int kStoneGlowY = -12;

    explicit BookDialogCatalogItem(const std::wstring &name) : m_name(name) {}

    void AddStone(const QVCommon::Point &at);
    // Appeared, the next stone revealed and unread, the arrow shown when there is one.
    void Advance();

    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    const std::wstring &GetName() const { return m_name; }
    int GetState() const { return m_state; }
    int GetStateTime() const { return m_stateTime; }
    int GetStateFullTime() const { return m_stateFullTime; }
    int GetRevealedStones() const { return m_revealedStones; }
    int GetUnreadStones() const { return m_unreadStones; }
    int GetStoneCount() const { return static_cast<int>(m_stones.size()); }
    bool IsArrowShown() const { return m_arrowShown; }
    int GetSide() const { return side; }
    const std::vector<CatalogPicture> &GetStones() const { return m_stones; }

    // Set by the catalog's reader.
    CatalogPicture portrait, hover, arrow;
    int side = 0; // 0 left, 1 right

private:
    // A saved count outside 0 .. stones is cut into it, with a log line.
    int StoneCountFrom(const QVCommon::CDataContainer *node, const wchar_t *key) const;

    std::wstring m_name;
    std::vector<CatalogPicture> m_stones; // the stone pictures; each glow lies at its offset
    int m_state = kNotAppeared;
    int m_stateTime = 0;
    int m_stateFullTime = 0;
    int m_revealedStones = 0;
    int m_unreadStones = 0;
    bool m_arrowShown = false;
};

} // namespace Game
