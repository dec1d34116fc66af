/*
 * Builds robot steps and turns them into text and back. Serialize and Parse handle the same six
 * pieces in the same order, so a change to one needs the same change in the other.
 */
#include "framework/game/play/robot/CBenderPlayerStep.h"

#include "framework/common/util/string_helpers.h"
#include "framework/game/play/hints/HintKind.h"

#include <vector>

namespace QVGame {

namespace {

// "#" stands for an empty text, so that the piece is not lost when the text
// is split at its semicolons.
std::wstring TextPiece(const std::wstring &text)
{
    return text.empty() ? std::wstring(L"#") : text;
}

std::wstring FromTextPiece(const std::wstring &piece)
{
    // The sign is reserved: a text that is exactly "#" also reads back as empty.
    return piece == L"#" ? std::wstring() : piece;
}

int IntPiece(const std::wstring &piece)
{
    // Set beforehand so that the result is defined even if the conversion writes nothing; its
    // outcome is not checked.
    int value = 0;
    QVCommon::StringToInt(piece, value);
    return value;
}

} // namespace

// Halves are cut towards zero: x 10 with width 5 aims at 12.
CBenderPlayerStep::CBenderPlayerStep(int kind, const std::wstring &object, int x, int y, int w, int h)
    : kind(kind), x(x + w / 2), y(y + h / 2), object(object)
{
}

CBenderPlayerStep CBenderPlayerStep::Wait()
{
    CBenderPlayerStep step;
    step.kind = WAIT;
    return step;
}

CBenderPlayerStep CBenderPlayerStep::Scroll(const std::wstring &object)
{
    CBenderPlayerStep step;
    step.kind = SCROLL;
    step.object = object;
    return step;
}

CBenderPlayerStep CBenderPlayerStep::Parse(const std::wstring &text)
{
    std::vector<std::wstring> pieces = QVCommon::SplitString(text, L";");
    CBenderPlayerStep step;
    // Tested before any field is written, so a malformed text cannot leave a half-filled step.
    if (pieces.size() != 6)
        return step;
    step.kind = IntPiece(pieces[0]);
    step.x = IntPiece(pieces[1]);
    step.y = IntPiece(pieces[2]);
    step.object = FromTextPiece(pieces[3]);
    step.targetType = IntPiece(pieces[4]);
    step.argument = FromTextPiece(pieces[5]);
    return step;
}

std::wstring CBenderPlayerStep::Serialize() const
{
    using QVCommon::IntToString;
    // A click on "door" at (120, 80) without target or argument gives ";3;120;80;door;-1;#;".
    return L";" + IntToString(kind) + L";" + IntToString(x) + L";" + IntToString(y) + L";" + TextPiece(object) + L";" +
           IntToString(targetType) + L";" + TextPiece(argument) + L";";
}

std::wstring CBenderPlayerStep::LogText() const
{
    // Returning here keeps a negative type from reaching HintKindName.
    if (targetType < 0)
        return std::wstring();
    return std::wstring(HintKindName(targetType)) + L":" + object + L":" + argument;
}

} // namespace QVGame
