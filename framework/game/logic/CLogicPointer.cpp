/*
 * Resolves dotted paths to scene entries and builds the constants that stand in for them. A plain
 * reference asks the database until it gets an entry and then keeps that pointer; a constant
 * parses its value from the operand text when constructed and answers with a variable it owns.
 */
#include "framework/game/logic/CLogicPointer.h"

#include "framework/game/logic/CVariable.h"
#include "framework/game/logic/decimal_text.h"
#include "framework/game/scene/CEntryBase.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace QVGame {

CLogicPointer::CLogicPointer(const std::wstring &pathText, int kind, CSceneDatabase *database)
    : m_path(std::make_unique<CEntryPath>(pathText)), m_database(database), m_kind(kind)
{
}

CLogicPointer::~CLogicPointer() = default;

CEntryBase *CLogicPointer::Get()
{
    // A miss is not remembered, so an entry that appears later is still found.
    if (!m_entry && m_database)
        m_entry = m_database->FindEntryByPath(m_path.get(), m_kind);
    return m_entry;
}

CLogicConstant::CLogicConstant(const std::wstring &operandText, CSceneDatabase *database)
    : CLogicPointer(operandText, kLookupVariable, database),
      m_variable(std::make_unique<CVariable>(L"", nullptr, nullptr))
{
    const std::wstring value = GetLastPathPart(operandText);
    CVariable &variable = *m_variable;
    int number = 0;
    // The prefixes are tested before the general form: "$str_12" stays the text 12, while "$12"
    // falls through to Assign and becomes the integer 12.
    if (value == L"$") {
        variable.type = CVariable::kTypeText;
    } else if (value.compare(0, 5, L"$str_") == 0) {
        variable.type = CVariable::kTypeText;
        variable.textValue = value.substr(5);
    } else if (value.compare(0, 5, L"$int_") == 0) {
        if (ParseDecimalInt(value.substr(5), number)) {
            variable.type = CVariable::kTypeInt;
            variable.intValue = number;
        }
    } else if (!value.empty() && value[0] == L'$') {
        variable.Assign(value.substr(1));
    }
    // Set so that IsResolved is true for a constant from the start.
    m_entry = m_variable.get();
}

CLogicConstant::~CLogicConstant() = default;

CEntryBase *CLogicConstant::Get()
{
    return m_variable.get();
}

} // namespace QVGame
