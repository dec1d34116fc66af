#pragma once
// A named integer or text of the scripted scene logic. Scene files declare
// variables on objects; the same class carries the positional arguments of
// operations and effects and the value of condition constants. Every change is
// reported up the entry tree and to the play screen's hint cache.
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"

#include <string>

namespace QVGame {

class CVariable : public QVCommon::CProgressKeeper, public CNamedEntryBase {
public:
    enum Type { kTypeNone = 0, kTypeText = 1, kTypeInt = 2 };

    CVariable(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
        : CNamedEntryBase(fullName, parent, database)
    {
    }

    // Integer when the whole text is a decimal integer, otherwise text. The
    // other field stays empty: a number has no text and a text no integer.
    void Assign(const std::wstring &valueText);

    // None of the setters checks the type.
    void SetInt(int value);
    void SetString(const std::wstring &text);
    // "+" adds, "-" subtracts (both wrapping in 32 bits), anything else sets.
    void ChangeInt(int amount, const std::wstring &op);
    // "+" appends, anything else sets.
    void ChangeString(const std::wstring &text, const std::wstring &op);

    // The value under the variable's own name in an owner's "Variables" node;
    // a value of the other form is left alone.
    void Load(QVCommon::CDataContainer *node) override;
    // Only once changed: an integer variable as an integer, any other as text.
    void Save(QVCommon::CDataContainer *node) override;

    // The value as text: the decimal integer of an integer variable, else its text.
    std::wstring ValueText() const;

    int type = kTypeNone;
    int intValue = 0;
    std::wstring textValue;

private:
    // The changed flag and the notice up the tree.
    void ReportChange();
    void ReportIntToHints();
    void ReportTextToHints();
};

} // namespace QVGame
