/*
 * Looks up dialog texts; without a library the id itself appears on screen, so callers always get
 * a string.
 */
#include "framework/game/dialogs/dialog_text.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/CTextLibrary.h"

namespace QVGame {

std::wstring GetLocalText(const std::wstring &id)
{
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    return texts ? texts->GetText(id) : id;
}

} // namespace QVGame
