// The save tree over arbitrary bytes, two ways. As a file: a damaged save
// gives no tree or a tree, never a crash. As a recipe for a tree of any names
// and values: whatever Save and SaveV1 accept comes back from Load equal, and
// they refuse only trees holding characters beyond Unicode or nested deeper
// than Load reads.
#include "framework/common/xml/CDataContainer.h"
#include "platform/fs/PathResolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using QVCommon::CDataContainer;

constexpr size_t kMaxDepth = 256;

bool SameTree(const CDataContainer &a, const CDataContainer &b)
{
    if (a.GetName() != b.GetName() || a.Ints() != b.Ints() || a.Strings() != b.Strings() ||
        a.Children().size() != b.Children().size())
        return false;
    for (auto i = a.Children().begin(), j = b.Children().begin(); i != a.Children().end(); ++i, ++j)
        if (i->first != j->first || !SameTree(*i->second, *j->second))
            return false;
    return true;
}

bool Storable(const std::wstring &text)
{
    for (wchar_t c : text)
        if (c < 0 || c > 0x10FFFF)
            return false;
    return true;
}

bool Storable(const CDataContainer &node, size_t depth)
{
    if (depth > kMaxDepth || !Storable(node.GetName()))
        return false;
    for (const auto &[name, value] : node.Ints())
        if (!Storable(name))
            return false;
    for (const auto &[name, value] : node.Strings())
        if (!Storable(name) || !Storable(value))
            return false;
    for (const auto &[name, child] : node.Children())
        if (!Storable(*child, depth + 1))
            return false;
    return true;
}

// Reads the recipe: a byte below 0x80 is that character; 0xFF and four bytes
// are any 32-bit value; another byte and the two after it a value up to
// 0x7FFFFF, so characters beyond Unicode, surrogates and controls all occur.
class Recipe {
public:
    Recipe(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    uint8_t byte() { return more() ? m_data[m_at++] : 0; }
    std::wstring text()
    {
        std::wstring out;
        for (size_t length = byte() % 8; length > 0 && more(); --length) {
            uint32_t c = byte();
            if (c == 0xFF) {
                c = 0;
                for (int i = 0; i < 4; ++i)
                    c = c << 8 | byte();
            } else if (c >= 0x80) {
                c = (c & 0x7F) << 16 | static_cast<uint32_t>(byte()) << 8;
                c |= byte();
            }
            out += static_cast<wchar_t>(c);
        }
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

std::unique_ptr<CDataContainer> BuildTree(const uint8_t *data, size_t size)
{
    Recipe recipe(data, size);
    auto root = std::make_unique<CDataContainer>(recipe.text());
    std::vector<CDataContainer *> open{root.get()};
    while (recipe.more()) {
        switch (recipe.byte() % 4) {
        case 0: {
            std::wstring name = recipe.text();
            uint32_t high = recipe.byte();
            open.back()->SetInt(name, static_cast<int>(high << 24 | recipe.byte()));
            break;
        }
        case 1: {
            std::wstring name = recipe.text();
            open.back()->SetString(name, recipe.text());
            break;
        }
        case 2:
            if (open.size() <= kMaxDepth)
                open.push_back(open.back()->AddContainer(recipe.text()));
            break;
        default:
            if (open.size() > 1)
                open.pop_back();
        }
    }
    return root;
}

const std::string &ScratchFile()
{
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz-save-tree-XXXXXX";
        if (!mkdtemp(folder))
            abort();
        platform::fs::dataPathResolver().addRoot(folder);
        return std::string(folder) + "/save.xml";
    }();
    return path;
}

void CheckRoundTrips(const CDataContainer &tree)
{
    std::wstring path(ScratchFile().begin(), ScratchFile().end());
    const bool storable = Storable(tree, 1);
    for (bool current : {true, false}) {
        bool saved = current ? tree.Save(path) : tree.SaveV1(path);
        if (saved != storable)
            abort();
        if (!saved)
            continue;
        auto again = CDataContainer::Load(path);
        if (!again || !SameTree(*again, tree))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (auto loaded = CDataContainer::LoadFromBytes(data, size, "fuzz input"))
        CheckRoundTrips(*loaded);
    CheckRoundTrips(*BuildTree(data, size));
    return 0;
}
