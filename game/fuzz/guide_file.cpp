// Bytes as the guide file: the guide reads them, shows every page and the
// contents, opens every contents entry and presses its buttons around both
// wraps. Whatever the bytes, no crash or hang, and the page stays within
// the contents page and the last page.
#include "game/play/guide/GuideDialog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Game::GuideDialog guide(L"Guide", nullptr);
    guide.LoadGuideBytes(data, size);
    for (int page = -1; page < guide.GetPageCount(); ++page) {
        guide.SetCurrentPage(page);
        guide.ShowPage();
    }
    for (size_t entry = 0; entry < guide.GetContentsEntries().size(); ++entry)
        guide.GoToContentsEntry(static_cast<int>(entry));
    for (int id : {Game::GuideDialog::kPrevious, Game::GuideDialog::kPrevious, Game::GuideDialog::kNext,
                   Game::GuideDialog::kNext, Game::GuideDialog::kNext, Game::GuideDialog::kContents}) {
        guide.OnButtonPressed(id);
        if (guide.GetCurrentPage() < Game::GuideDialog::kContentsPage || guide.GetCurrentPage() >= guide.GetPageCount())
            abort();
        guide.MouseMove(900, 250);
        guide.MouseUp(900, 250, 1, 1);
        guide.Update(600);
    }
    return 0;
}
