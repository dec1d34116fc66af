/*
 * Lets a CBookFlying layer show a record and ties the dialog's life to its page: Update copies the
 * page's opacity and hides the dialog once the layer has no page. ShowRecord has to succeed before
 * the dialog is shown, as one with an empty layer goes at its next Update.
 */
#include "framework/game/dialogs/BookFlyingDialogBase.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/game/play/book/CBookFlying.h"
#include "framework/game/play/book/book_sound.h"
#include "framework/game/play/scene_sound.h"

namespace QVGame {

BookFlyingDialogBase::BookFlyingDialogBase(IGameDialogListener *listener)
    : CGameDialogBase(L"BookFlying", listener, false), m_layer(std::make_unique<CBookFlying>())
{
}

BookFlyingDialogBase::~BookFlyingDialogBase() = default;

bool BookFlyingDialogBase::ShowRecord(const std::wstring &id, bool fly)
{
    m_fly = fly;
    return m_layer->ShowRecord(id, fly);
}

void BookFlyingDialogBase::Hide()
{
    // A page left in the layer would refuse every later page.
    m_layer->Clear();
    // A dialog still fading in is shown first, as hiding starts from there.
    if (m_state == kAppearing)
        SetState(kShown);
    // On a dialog that is already hidden this does nothing, so only the layer is cleared.
    SetState(kHidden);
}

void BookFlyingDialogBase::Update(int ms)
{
    CGameDialogBase::Update(ms);
    m_layer->Update(ms);
    CBookFlyingPage *page = m_layer->GetLastPage();
    // Replaces what the base Update has just worked out from its own fade, so it must come after
    // that call. The backdrop follows: a page alpha of 127 gives a visibility of about 0.498 and a
    // shade alpha of 63.
    m_alpha = page ? page->GetAlpha() : 0;
    m_visibility = static_cast<float>(m_alpha) / 255.0f;
    if (!page)
        Hide();
}

void BookFlyingDialogBase::OnAddedToManager()
{
    PlaySceneSound(L"global_paper_open", kBookSoundX);
    CGameDialogBase::OnAddedToManager();
}

void BookFlyingDialogBase::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(m_visibility * 255.0f)));
    m_layer->Draw(g);
    g->SetColorizeImages(false);
    DrawButtons(g);
}

void BookFlyingDialogBase::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (CBookFlyingPage *page = m_layer->GetLastPage())
        page->Close();
}

} // namespace QVGame
