#pragma once
// The diary's content as data: "book.xml" lists records (diary entries) made
// of items (pictures and texts placed on a page), grouped by the elements
// directly inside "Book", and where the two pages of a spread lie. The diary
// and the flying page each read their own copy.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

struct CBookItemDescription {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    float Rotation = 0.0f; // degrees
    std::wstring Text;      // text id
    std::wstring Font;      // font id
    std::wstring Image;     // image id
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    int CR = 0;
    int CG = 0;
    int CB = 0;
    int CA = 255;
};

struct CBookRecordDescription {
    std::wstring Id;
    std::wstring Group = L"root";
    std::vector<CBookItemDescription> Items;
    int X = 0;
    int Y = 0;
};

struct CBookDescription {
    std::vector<CBookRecordDescription> records; // in file order
    int LeftPageX = 0;
    int LeftPageY = 0;
    int RightPageX = 0;
    int RightPageY = 0;

    // The first record of that id (exact, case-sensitive); null when none.
    const CBookRecordDescription *FindRecord(const std::wstring &id) const;
};

// Null when the file cannot be opened. A reading error keeps what was read
// before it, with a log line.
std::unique_ptr<CBookDescription> LoadBookDescription(const std::wstring &path);
// The same on the bytes of a file.
std::unique_ptr<CBookDescription> ReadBookDescription(const unsigned char *bytes, size_t count);
// "book.xml" of the current language, else the invariant one.
std::wstring BookFilePath();

} // namespace QVGame
