#pragma once
// Walking the element tree of a scene file: an element's name and its child
// elements in document order (text, comments and other nodes are passed over).
#include "framework/common/xml/XMLDocument.h"

#include <string>

namespace QVGame {

inline std::wstring ElementName(const QVCommon::XmlNode *element)
{
    return std::wstring(element->name(), element->name_size());
}

inline std::wstring AttributeName(const rapidxml::xml_attribute<wchar_t> *attribute)
{
    return std::wstring(attribute->name(), attribute->name_size());
}

inline std::wstring AttributeValue(const rapidxml::xml_attribute<wchar_t> *attribute)
{
    return std::wstring(attribute->value(), attribute->value_size());
}

// Calls visit(child) for every child element.
template <typename Visit> void ForEachChildElement(const QVCommon::XmlNode *element, Visit visit)
{
    for (const QVCommon::XmlNode *child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            visit(child);
    }
}

// Calls visit(name, value) for every attribute in document order.
template <typename Visit> void ForEachAttribute(const QVCommon::XmlNode *element, Visit visit)
{
    for (const auto *attribute = element->first_attribute(); attribute; attribute = attribute->next_attribute())
        visit(AttributeName(attribute), AttributeValue(attribute));
}

} // namespace QVGame
