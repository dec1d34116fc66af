// Bytes as "book.xml", then every record added to a book, the pages turned
// and the book saved and loaded again: no crash, and every section comes back
// with its entries and their read marks. Every record also flies as a page.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/book/CBook.h"
#include "framework/game/play/book/CBookFlying.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::wstring, bool>>;

std::map<std::wstring, Entries> Contents(const QVGame::CBook &book)
{
    // Keyed by section name, so comparing two books ignores the order of sections but not the
    // order of entries within one. Sections that share a name run together into one list.
    std::map<std::wstring, Entries> contents;
    for (const auto &section : book.GetSections()) {
        Entries &entries = contents[section->Name];
        for (const auto &record : section->GetRecords())
            entries.emplace_back(record->GetId(), record->IsRead());
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVGame::CBook book(QVGame::ReadBookDescription(data, size));
    book.AddAllRecords();
    if (const QVGame::CBookDescription *description = book.GetDescription())
        for (const QVGame::CBookRecordDescription &record : description->records)
            book.AddRecord(record.Group, record.Id);
    // Gives 0, 1 or 2, so a spread of no pages is tried as well.
    book.SetPagesPerSpread(static_cast<int>(size % 3));
    // The page count bounds the turns, so the loop ends even if CanTurnForward never turns false.
    for (int turns = book.GetPageCount(); turns > 0 && book.CanTurnForward(); --turns)
        book.NextPage();
    book.PrevPage();
    book.GoToLastPage();
    if (book.GetPageCount() > 0 && (book.GetCurrentPage() < 0 || book.GetCurrentPage() >= book.GetPageCount()))
        abort();

    QVCommon::CDataContainer root(L"Root");
    book.Save(&root);
    // Built from the same bytes rather than from the first book, so the saved tree is all that
    // passes between the two.
    QVGame::CBook restored(QVGame::ReadBookDescription(data, size));
    restored.Load(&root);
    if (Contents(restored) != Contents(book))
        abort();

    QVGame::CBookFlying layer(QVGame::ReadBookDescription(data, size));
    if (const QVGame::CBookDescription *description = book.GetDescription())
        for (const QVGame::CBookRecordDescription &record : description->records) {
            // The parity of the record's X picks the flag, which lets the input reach both values.
            if (!layer.ShowRecord(record.Id, record.X % 2 == 0))
                abort();
            // Each round advances 400 ms and closes the last page. A page still there after eight
            // rounds, 3200 ms in all, counts as a failure.
            for (int step = 0; step < 8 && !layer.GetPages().empty(); ++step) {
                layer.Update(400);
                if (QVGame::CBookFlyingPage *page = layer.GetLastPage())
                    page->Close();
            }
            if (!layer.GetPages().empty())
                abort();
        }
    return 0;
}
