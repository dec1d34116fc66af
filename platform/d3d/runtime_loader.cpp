/*
 * Stands in for the system's library loading, with two global offers in place of files on disk.
 * Opening a name copies the matching offer into a new handle, and the entry point is then looked
 * up in that copy. Handles already open thus keep working after an offer is replaced or withdrawn.
 */
#include "platform/d3d/runtime_loader.h"

#include <cwctype>
#include <optional>

namespace platform::d3d {

// An opened handle. Whether direct3D8 is set decides which of the two records the functions below
// read.
struct LoadedLibrary {
    Direct3D9Library direct3D9;
    // Set when the library opened is "d3d8.dll".
    std::optional<Direct3D8Library> direct3D8;
};

namespace {

std::optional<Direct3D9Library> g_offeredDirect3D9;
std::optional<Direct3D8Library> g_offeredDirect3D8;

bool sameNameIgnoringCase(const wchar_t *name, const wchar_t *expected)
{
    for (; *name && *expected; ++name, ++expected)
        if (std::towlower(static_cast<wint_t>(*name)) != std::towlower(static_cast<wint_t>(*expected)))
            return false;
    // Equal only if both ended together: "d3d9" against "d3d9.dll" stops at the null and the dot,
    // and fails.
    return *name == *expected;
}

} // namespace

bool parseRendererChoice(const std::string &text, RendererChoice &choice)
{
    if (text == "gl")
        choice = RendererChoice::OpenGL;
    else if (text == "d3d9")
        choice = RendererChoice::Direct3D9;
    else if (text == "d3d8")
        choice = RendererChoice::Direct3D8;
    else
        return false;
    // The choice is written only on success, so an unknown text leaves the caller's value alone.
    return true;
}

void offerDirect3D9(const Direct3D9Library &library)
{
    g_offeredDirect3D9 = library;
}

void offerDirect3D8(const Direct3D8Library &library)
{
    g_offeredDirect3D8 = library;
}

void withdrawDirect3D()
{
    g_offeredDirect3D9.reset();
    g_offeredDirect3D8.reset();
}

LoadedLibrary *LoadLibraryW(const wchar_t *name)
{
    if (name && g_offeredDirect3D8 && sameNameIgnoringCase(name, L"d3d8.dll"))
        return new LoadedLibrary{{}, *g_offeredDirect3D8};
    if (!name || !g_offeredDirect3D9 || !sameNameIgnoringCase(name, L"d3d9.dll"))
        return nullptr;
    return new LoadedLibrary{*g_offeredDirect3D9, std::nullopt};
}

ProcAddress GetProcAddress(LoadedLibrary *library, const char *name)
{
    // A Direct3D 8 handle is settled in this branch, so it cannot hand out the Direct3D 9 entry
    // point.
    if (library && library->direct3D8) {
        const Direct3D8Library &direct3D8 = *library->direct3D8;
        if (!name || !direct3D8.exportsEntryPoint || !direct3D8.create || std::string(name) != "Direct3DCreate8")
            return nullptr;
        return reinterpret_cast<ProcAddress>(direct3D8.create);
    }
    if (!library || !name || !library->direct3D9.exportsEntryPoint || !library->direct3D9.create ||
        std::string(name) != "Direct3DCreate9")
        return nullptr;
    return reinterpret_cast<ProcAddress>(library->direct3D9.create);
}

void FreeLibrary(LoadedLibrary *library)
{
    // Null is accepted, as delete ignores it.
    delete library;
}

bool libraryDrawsThroughGL(const LoadedLibrary *library)
{
    if (!library)
        return false;
    return library->direct3D8 ? library->direct3D8->drawsThroughGL : library->direct3D9.drawsThroughGL;
}

} // namespace platform::d3d
