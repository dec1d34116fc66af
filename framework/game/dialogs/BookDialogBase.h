#pragma once
// The diary dialog ("Book") over the play screen: the open book with its
// current page or spread, a close button and two page arrows. It owns the
// diary, so it carries the diary's part of the saved game, and scripts add
// entries through it. The game container keeps it for the whole game, hands
// it the play time every update and shows the unread count on the HUD. Pages
// turn with the arrows or a click on the book's left or right half; a click
// beside the book closes the diary. The game's diary lays out the time and
// page texts the base only keeps.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>

namespace QVGame {

class CBook;
class CGameContainer;

class BookDialogBase : public CGameDialogBase {
public:
    enum Button { kClose = 0, kPreviousPage = 1, kNextPage = 2 };

    // The diary comes from the screen factory.
    explicit BookDialogBase(IGameDialogListener *listener);
    ~BookDialogBase() override;

    // An arrow shows only where the book can turn.
    virtual void UpdatePageButtons();
    // Set before the dialog is first shown.
    virtual void SetGameContainer(CGameContainer *container) { m_container = container; }
    // One more unread entry when the book takes it.
    virtual void AddBookRecord(const std::wstring &section, const std::wstring &id);
    // Nothing unread any more; fades out and lets the tutorial go on.
    virtual void CloseBook();
    virtual void SetTimeText(const std::wstring &text) { m_timeText = text; }
    virtual int GetUnreadCount();

    using CGameDialogBase::Update;
    void Update(int ms) override;
    // Fades in on the last page or spread; the tutorial waits meanwhile.
    void OnAddedToManager() override;
    // Backdrop, book, pages, buttons.
    void Draw(QVCommon::Graphics *g) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void OnButtonPressed(int id) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    CBook *GetBook() const { return m_book.get(); }
    CGameContainer *GetGameContainer() const { return m_container; }
    const std::wstring &GetTimeText() const { return m_timeText; }
    const std::wstring &GetPageText() const { return m_pageText; }

protected:
    // Whether the tutorial waits while the diary is open.
    void SetTutorialWaits(bool waits);
    QVCommon::UIButton *Button(int id) const;

    std::unique_ptr<CBook> m_book;
    std::wstring m_timeText = L"00:00";
    std::wstring m_pageText;
    CGameContainer *m_container = nullptr;
};

} // namespace QVGame
