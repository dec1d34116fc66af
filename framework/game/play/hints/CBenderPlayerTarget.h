#pragma once
// A hint target as the hint cache hands it out and the play-through robot
// picks it: what to do (a hint kind), where (the entry path of the object to
// act on, and the scene it lies in), with what (the argument), and the
// targets grouped under it (those of a close-up under the mask that opens it).
#include "framework/game/play/hints/HintKind.h"

#include <string>
#include <vector>

namespace QVGame {

class CBenderPlayerTarget {
public:
    // The empty target.
    CBenderPlayerTarget() = default;
    // The scene is the first part of the name, or the argument when there is no name.
    CBenderPlayerTarget(int kind, const std::wstring &name, const std::wstring &argument);

    // "name - KIND (argument)".
    std::wstring Describe() const;
    // This target when it lies in the scene, else the first descendant (depth
    // first) whose own search gives a target with a kind and a name; else the
    // empty target.
    CBenderPlayerTarget FindByScene(const std::wstring &sceneName) const;
    // Same kind, name and argument; children are not compared.
    bool Equals(const CBenderPlayerTarget &other) const;
    // Equal, or a descendant is.
    bool Contains(const CBenderPlayerTarget &other) const;
    bool IsEmpty() const { return kind == kHintNone; }

    int kind = kHintNone;
    std::wstring scene;
    std::wstring name;
    std::wstring argument;
    std::vector<CBenderPlayerTarget> children;
};

} // namespace QVGame
