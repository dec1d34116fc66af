/*
 * Builds hint targets and searches their trees depth first. Results are copies, children included,
 * so they do not depend on the tree they came from.
 */
#include "framework/game/play/hints/CBenderPlayerTarget.h"

#include "framework/game/scene/CEntryPath.h"

namespace QVGame {

// The scene is worked out from the parameters, not from the members of the same names, so the
// member order does no harm.
CBenderPlayerTarget::CBenderPlayerTarget(int kind, const std::wstring &name, const std::wstring &argument)
    : kind(kind), scene(name.empty() ? argument : GetFirstPathPart(name)), name(name), argument(argument)
{
}

std::wstring CBenderPlayerTarget::Describe() const
{
    return name + L" - " + HintKindName(kind) + L" (" + argument + L")";
}

CBenderPlayerTarget CBenderPlayerTarget::FindByScene(const std::wstring &sceneName) const
{
    if (scene == sceneName)
        return *this;
    for (const CBenderPlayerTarget &child : children) {
        CBenderPlayerTarget found = child.FindByScene(sceneName);
        // A child found without a name is passed over and the search goes on with its siblings.
        if (found.kind != kHintNone && !found.name.empty())
            return found;
    }
    return CBenderPlayerTarget();
}

bool CBenderPlayerTarget::Equals(const CBenderPlayerTarget &other) const
{
    return kind == other.kind && name == other.name && argument == other.argument;
}

bool CBenderPlayerTarget::Contains(const CBenderPlayerTarget &other) const
{
    if (Equals(other))
        return true;
    for (const CBenderPlayerTarget &child : children) {
        if (child.Contains(other))
            return true;
    }
    return false;
}

} // namespace QVGame
