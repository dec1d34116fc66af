/*
 * Lets recursive XML readers stop at a depth limit and step over an element without recursion.
 */
#include "framework/common/fx/xml_nesting.h"

#include "engine/core/log.h"
#include "framework/common/xml/XMLReader.h"

namespace QVCommon {

void SkipXmlElement(XMLReader &reader)
{
    XMLElement node;
    // Counts the element already entered. The loop also stops when the reader has no more nodes.
    int open = 1;
    while (open > 0 && reader.NextElement(node)) {
        if (node.kind == XMLElement::KindStartElement)
            ++open;
        else if (node.kind == XMLElement::KindEndElement)
            --open;
    }
}

bool RefuseXmlNesting(const char *reader, int depth)
{
    if (depth <= kMaxXmlNesting)
        return false;
    logMessage("[%s] Elements nested deeper than %d levels are not read.", reader, kMaxXmlNesting);
    return true;
}

} // namespace QVCommon
