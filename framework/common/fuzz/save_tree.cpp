// The save-tree loader over arbitrary bytes: a damaged save gives no tree or a
// tree, never a crash; a tree that loads survives a save and a reload unchanged
// in both formats, within what each format can hold.
#include "framework/common/xml/CDataContainer.h"
#include "platform/fs/PathResolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::wstring Dump(const QVCommon::CDataContainer &node)
{
    std::wstring out = L"<" + node.GetName() + L">";
    for (const auto &[name, value] : node.Ints())
        out += L"i" + name + L"=" + std::to_wstring(value) + L";";
    for (const auto &[name, value] : node.Strings())
        out += L"s" + name + L"=" + value + L";";
    for (const auto &[name, child] : node.Children())
        out += Dump(*child);
    return out + L"</>";
}

// The current format keeps values as attributes of one element, so an integer
// and a string of the same name cannot both survive it; the older format skips
// entries without a name.
bool Holds(const QVCommon::CDataContainer &node, bool current)
{
    for (const auto &[name, value] : node.Ints())
        if (current ? node.HasString(name) : name.empty())
            return false;
    for (const auto &[name, value] : node.Strings())
        if (!current && name.empty())
            return false;
    for (const auto &[name, child] : node.Children())
        if ((!current && name.empty()) || !Holds(*child, current))
            return false;
    return true;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto tree = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz input");
    if (!tree)
        return 0;
    std::wstring path(ScratchFile().begin(), ScratchFile().end());
    for (bool current : {true, false}) {
        if (!(current ? tree->Save(path) : tree->SaveV1(path)))
            abort();
        auto again = QVCommon::CDataContainer::Load(path);
        bool holds = Holds(*tree, current) && (current || !tree->GetName().empty());
        if (holds && (!again || Dump(*again) != Dump(*tree)))
            abort();
    }
    return 0;
}
