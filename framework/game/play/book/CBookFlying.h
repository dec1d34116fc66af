#pragma once
// The layer of loose diary pages in flight, with its own copy of the diary's
// records. It holds at most one page: a new one is refused while one shows.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/game/play/book/CBookDescription.h"
#include "framework/game/play/book/CBookFlyingPage.h"

#include <memory>
#include <vector>

namespace QVGame {

class CBookFlying : public QVCommon::IUpdateable, public QVCommon::IDrawable {
public:
    // Reads "book.xml"; without it every page is refused.
    CBookFlying();
    // Over a description read elsewhere (null: none).
    explicit CBookFlying(std::unique_ptr<CBookDescription> description);
    ~CBookFlying() override;

    // A page of the record starts fading in; false while a page is still in
    // the layer or for an id the layer does not know.
    bool ShowRecord(const std::wstring &id, bool fly);
    // Pages that finish are deleted in the same update.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // Every page goes at once.
    void Clear() { m_pages.clear(); }

    const std::vector<std::unique_ptr<CBookFlyingPage>> &GetPages() const { return m_pages; }
    CBookFlyingPage *GetLastPage() const { return m_pages.empty() ? nullptr : m_pages.back().get(); }

private:
    std::unique_ptr<CBookDescription> m_description;
    std::vector<std::unique_ptr<CBookFlyingPage>> m_pages;
};

} // namespace QVGame
