#pragma once
// A reference to a scene entry by its dotted path, resolved through the scene
// database on first use and kept from then on; a constant is a reference that
// holds its own variable and never asks the database.
#include "framework/game/scene/CEntryPath.h"

#include <memory>
#include <string>

namespace QVGame {

class CEntryBase;
class CSceneDatabase;
class CVariable;

class CLogicPointer {
public:
    // kind: the database's lookup kind (1 object, 2 action, 3 variable, ...).
    CLogicPointer(const std::wstring &pathText, int kind, CSceneDatabase *database);
    virtual ~CLogicPointer();
    CLogicPointer(const CLogicPointer &) = delete;
    CLogicPointer &operator=(const CLogicPointer &) = delete;

    // The entry, looked up until it is found once; null while it is not found.
    virtual CEntryBase *Get();
    // Whether the entry has been found, so that Get asks the database no more.
    bool IsResolved() const { return m_entry != nullptr; }

    const CEntryPath &GetPath() const { return *m_path; }
    int GetKind() const { return m_kind; }

protected:
    std::unique_ptr<CEntryPath> m_path;
    CEntryBase *m_entry = nullptr;
    CSceneDatabase *m_database;
    int m_kind;
};

class CLogicConstant : public CLogicPointer {
public:
    // The value is the operand text's last dotted part: "$" an empty text,
    // "$str_x" the text x, "$int_n" the integer n (no value when n is not a
    // number), "$v" the integer v when v is a number, else the text v.
    CLogicConstant(const std::wstring &operandText, CSceneDatabase *database);
    ~CLogicConstant() override;

    CEntryBase *Get() override;
    CVariable *GetVariable() const { return m_variable.get(); }

private:
    std::unique_ptr<CVariable> m_variable;
};

} // namespace QVGame
