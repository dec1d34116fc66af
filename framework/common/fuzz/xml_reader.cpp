// The framework's pull parser over arbitrary bytes: every node and attribute
// reader must stay within bounds, and the reader must end on any input.
#include "framework/common/xml/XMLReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::XMLReader reader;
    reader.SetReturnComments(size > 0 && (data[0] & 1));
    if (!reader.OpenBytes(data, size))
        return 0;
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        for (const auto &[name, value] : element.attributes) {
            element.GetAttributeInt(name, 7);
            element.GetAttributeFloat(name, 1.0);
            element.GetAttributeBool(name, false);
        }
    }
    return 0;
}
