/*
 * Runs a loose diary page from its record to its end: ShowRecord builds it, Update advances it and
 * removes it once it reports kFinished.
 */
#include "framework/game/play/book/CBookFlying.h"

#include <algorithm>

namespace QVGame {

CBookFlying::CBookFlying() : CBookFlying(LoadBookDescription(BookFilePath())) {}

CBookFlying::CBookFlying(std::unique_ptr<CBookDescription> description) : m_description(std::move(description)) {}

CBookFlying::~CBookFlying() = default;

bool CBookFlying::ShowRecord(const std::wstring &id, bool fly)
{
    // A request made while a page is present is refused, not queued, so the caller has to ask
    // again later.
    if (!m_pages.empty())
        return false;
    const CBookRecordDescription *record = m_description ? m_description->FindRecord(id) : nullptr;
    if (!record)
        return false;
    m_pages.push_back(std::make_unique<CBookFlyingPage>(*record, fly));
    m_pages.back()->Show();
    return true;
}

void CBookFlying::Update(int ms)
{
    for (const std::unique_ptr<CBookFlyingPage> &page : m_pages)
        page->Update(ms);
    // Finished pages are erased after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(m_pages, [](const std::unique_ptr<CBookFlyingPage> &page) {
        return page->GetState() == CBookFlyingPage::kFinished;
    });
}

void CBookFlying::Draw(QVCommon::Graphics *g)
{
    for (const std::unique_ptr<CBookFlyingPage> &page : m_pages)
        page->Draw(g);
}

} // namespace QVGame
