#pragma once
// The resource manifest of the generated data: one explicit Image, Font or
// Movie element per id (never the numbered "%d" range form, which registers
// one image more than its total and reuses the total as the cel count),
// grouped into sections by family.
#include "tools/assetgen/AssetDef.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct ManifestResource {
    std::string element; // "Image", "Font" or "Movie"
    std::string id;
    std::string section;
    std::vector<std::pair<std::string, std::string>> attributes; // after id, in order
};

class Manifest {
public:
    // An element for the id; its section comes from the entry's "section="
    // option or else the id's family. Attributes follow in the given order.
    ManifestResource &add(const std::string &element, const std::string &id, const AssetEntry &entry);
    // The element of an id added earlier, null when there is none.
    ManifestResource *find(const std::string &id);
    bool empty() const { return m_resources.empty(); }

    // The whole file: sections in a fixed order, resources in the order added.
    std::string text() const;

private:
    std::vector<ManifestResource> m_resources;
};

// "fonts" for FONT_, "movies" for VIDEO_, "scenes" for scene art (IMAGE_S<n>_),
// "mg" for minigame pictures, "extras" for the extras gallery, else "ui".
std::string sectionOf(const std::string &id);

} // namespace assetgen
