#pragma once
// The game's small data files that are read by element names only (the
// diary catalog, the map files): every start element in file order, nesting
// free. A file that cannot be opened gives nothing; one that breaks off
// keeps what came before the damage. Both are logged under the reader's name.
#include "framework/common/xml/XMLElement.h"

#include <functional>
#include <string>

namespace Game {

using StartElementVisitor = std::function<void(const QVCommon::XMLElement &)>;

// The file of that name in the language's properties folder, else the
// invariant one.
std::wstring GamePropertyPath(const std::wstring &file);
// False when the file could not be opened.
bool VisitStartElements(const std::wstring &path, const char *reader, const StartElementVisitor &visit);
// The same over bytes already in memory (fuzzing and tests).
bool VisitStartElements(const unsigned char *bytes, size_t count, const char *reader,
                        const StartElementVisitor &visit);

} // namespace Game
