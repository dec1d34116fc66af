// The document holder over arbitrary text: parse errors and deep nesting must
// end in a (possibly empty) document, and the attribute helpers must read
// whatever nodes came out.
#include "engine/text/text_encoding.h"
#include "framework/common/xml/XMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Walk(const QVCommon::XmlNode *node)
{
    for (const QVCommon::XmlNode *child = node->first_node(); child; child = child->next_sibling()) {
        QVCommon::GetXmlAttributeString(child, nullptr, L"");
        QVCommon::GetXmlAttributeInt(child, L"ss:Index", 1);
        Walk(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::wstring text;
    long position = 0;
    while (int c = decodeCharacter(K_ENCODING_UTF8, data, size, position, true))
        text.push_back(static_cast<wchar_t>(c));
    QVCommon::XMLDocument document;
    Walk(document.LoadText(text, "fuzz"));
    return 0;
}
