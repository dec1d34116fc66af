#pragma once
// The game's diary book: a section shows only the latest record added to it,
// so adding a record first empties the section (its title stays).
#include "framework/game/play/book/CBook.h"

namespace Game {

class CBookEwk3 : public QVGame::CBook {
public:
    using CBook::CBook;
    ~CBookEwk3() override = default;

    // False when the book knows no record of that id; the section is then empty.
    bool AddRecord(const std::wstring &section, const std::wstring &id) override;
};

} // namespace Game
