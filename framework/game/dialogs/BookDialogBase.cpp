/*
 * Shows the diary and passes input on to the CBook it owns, which keeps the entries and the
 * current page. Being added to the manager starts the fade, makes the tutorial wait and opens the
 * last page; page turns are followed by UpdatePageButtons so that the arrows match the new place.
 * To leave, the listener is told the result first, then CloseBook starts the fade out and lets the
 * tutorial go on without waiting for its end.
 */
#include "framework/game/dialogs/BookDialogBase.h"

#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/book/CBook.h"

namespace QVGame {

namespace {

QVCommon::UIButton *BookButton(int id, QVCommon::IUIButtonListener *listener, const wchar_t *images, int x, int y,
                               const wchar_t *click, const wchar_t *hover)
{
    // The caller takes ownership: the buttons go into m_buttons, which the base destructor hands
    // to DeleteButtons.
    auto *button = new QVCommon::UIButton(id, listener);
    button->SetImages(images);
    button->SetPosition(x, y);
    button->SetHitTestMode(1);
    button->SetSounds(click, hover);
    return button;
}

} // namespace

BookDialogBase::BookDialogBase(IGameDialogListener *listener) : CGameDialogBase(L"Book", listener, false)
{
    // Button looks buttons up by index, so they must be pushed in the order of the enum: 0, 1, 2.
    m_buttons.push_back(BookButton(kClose, this, L"IMAGE_BOOK_BTN_CLOSE", 1024, 19, L"global_exitbutton_click",
                                   L"global_exitbutton_toggle"));
    m_buttons.push_back(BookButton(kPreviousPage, this, L"IMAGE_BOOK_BTN_LEFT", 50, 50, L"global_diary_arrow_click",
                                   L"global_diary_arrow_toggle"));
    m_buttons.push_back(BookButton(kNextPage, this, L"IMAGE_BOOK_BTN_RIGHT", 350, 50, L"global_diary_arrow_click",
                                   L"global_diary_arrow_toggle"));
    m_book.reset(CurrentStaffCreator().CreateBook());
    if (!m_book)
        m_book = std::make_unique<CBook>();
    // Needs m_book, so it comes last. A virtual call in a constructor stays in this class: an
    // override in a derived dialog does not run here.
    UpdatePageButtons();
}

BookDialogBase::~BookDialogBase() = default;

QVCommon::UIButton *BookDialogBase::Button(int id) const
{
    // A negative id turns into a huge size_t and so gives null as well.
    return static_cast<size_t>(id) < m_buttons.size() ? m_buttons[static_cast<size_t>(id)] : nullptr;
}

void BookDialogBase::UpdatePageButtons()
{
    using QVCommon::UIButton;
    if (UIButton *previous = Button(kPreviousPage))
        previous->SetState(m_book->CanTurnBack() ? UIButton::kNormal : UIButton::kHidden);
    if (UIButton *next = Button(kNextPage))
        next->SetState(m_book->CanTurnForward() ? UIButton::kNormal : UIButton::kHidden);
}

void BookDialogBase::AddBookRecord(const std::wstring &section, const std::wstring &id)
{
    GetServiceTrace().Record(L"Book", L"AddBookRecord", {section, id});
    if (m_book->AddRecord(section, id))
        m_book->ResetUnread(false);
}

void BookDialogBase::SetTutorialWaits(bool waits)
{
    if (TutorialDialogBase *tutorial = m_container ? m_container->GetTutorialDialog() : nullptr)
        tutorial->bookOpen = waits;
}

void BookDialogBase::CloseBook()
{
    m_book->ResetUnread(true);
    SetState(kDisappearing);
    SetTutorialWaits(false);
}

int BookDialogBase::GetUnreadCount()
{
    return m_book->GetUnreadCount();
}

void BookDialogBase::Update(int ms)
{
    CGameDialogBase::Update(ms);
    m_book->Update(ms);
    m_pageText = m_book->GetPageNumberText();
}

void BookDialogBase::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    SetTutorialWaits(true);
    m_book->GoToLastPage();
    UpdatePageButtons();
}

void BookDialogBase::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    m_book->DrawBack(g, GetVisibility());
    m_book->Draw(g, GetVisibility());
    DrawButtons(g);
}

void BookDialogBase::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (m_book->IsPointOnBook(px, py)) {
        // The base call has already released the buttons; without this return, a click on an arrow
        // lying over the book would also turn a page here.
        if (HitTestButtons(px, py))
            return;
        if (px < width / 2)
            m_book->PrevPage();
        else
            m_book->NextPage();
        UpdatePageButtons();
    } else if (IsShown()) {
        // If the base call has just closed the diary through its button, the state is
        // kDisappearing and this branch is not taken, so the result is reported once.
        ReportResult(1, std::wstring());
        CloseBook();
    }
}

void BookDialogBase::OnButtonPressed(int id)
{
    if (id == kClose) {
        ReportResult(1, std::wstring());
        CloseBook();
    } else if (id == kPreviousPage) {
        m_book->PrevPage();
    } else if (id == kNextPage) {
        m_book->NextPage();
    }
    UpdatePageButtons();
}

void BookDialogBase::Load(QVCommon::CDataContainer *node)
{
    // The arrows are not refreshed here; OnAddedToManager does that when the dialog is next shown.
    m_book->Load(node);
}

void BookDialogBase::Save(QVCommon::CDataContainer *node)
{
    m_book->Save(node);
}

} // namespace QVGame
