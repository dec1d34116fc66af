/*
 * Holds the loaded shaders in a map by name and the shaders in use on a stack, whose top is what
 * the window draws with. Each change of the stack ends in Activate, which keeps the window in
 * step. Entry pointers stay valid until Clear, so users may hold them but must not delete them.
 */
#include "framework/common/sprites/PixelShaderCache.h"

#include "engine/core/factory.h"
#include "engine/window/KPixelShader.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/string_helpers.h"

#include <map>
#include <memory>
#include <vector>

namespace QVCommon {

namespace {

std::map<std::wstring, std::unique_ptr<PixelShaderEntry>> &Entries()
{
    static std::map<std::wstring, std::unique_ptr<PixelShaderEntry>> entries;
    return entries;
}

std::vector<PixelShaderEntry *> &Stack()
{
    static std::vector<PixelShaderEntry *> stack;
    return stack;
}

// Without an application or a window nothing is switched, though the callers have already changed
// the stack.
void Activate(PixelShaderEntry *entry)
{
    QvAppBaseDidor *application = GetAppBase();
    KWindow *window = application ? application->GetWindow() : nullptr;
    if (window)
        window->setPixelShader(entry ? entry->shader : nullptr);
}

} // namespace

PixelShaderEntry *PixelShaderCache::Get(const std::wstring &name)
{
    auto found = Entries().find(name);
    if (found != Entries().end())
        return found->second.get();
    const std::wstring file = EndsWith(name, L".bin") ? name : name + L".bin";
    KPixelShader *shader = createKPixelShader();
    if (!shader)
        return nullptr;
    if (!shader->loadShader(WStringToString(file).c_str())) {
        delete shader;
        return nullptr;
    }
    auto entry = std::make_unique<PixelShaderEntry>();
    entry->shader = shader;
    // The key is the name as given, not the file: "glow" and "glow.bin" read the same file but
    // make two entries.
    return (Entries()[name] = std::move(entry)).get();
}

void PixelShaderCache::Clear()
{
    // An entry does not delete its shader, so this must happen before the map drops the entries.
    for (auto &[name, entry] : Entries()) {
        entry->shader->freeShader();
        delete entry->shader;
    }
    Entries().clear();
    // Entries still pushed would point at freed shaders.
    if (!Stack().empty()) {
        Stack().clear();
        Activate(nullptr);
    }
}

void PixelShaderStack::Push(PixelShaderEntry *entry)
{
    Stack().push_back(entry);
    Activate(entry);
}

void PixelShaderStack::Pop()
{
    if (!Stack().empty())
        Stack().pop_back();
    Activate(Stack().empty() ? nullptr : Stack().back());
}

size_t PixelShaderStack::Depth()
{
    return Stack().size();
}

} // namespace QVCommon
