#pragma once
// Text rules shared by the XML reader and writer: the entity set both sides
// agree on, the strict name test the writer warns with, and the reversible
// encoding of element and attribute names that are not XML names.
#include <string>

namespace QVCommon {

// Replaces "&name;" by its character (lt gt amp quot apos nbsp cr); an unknown
// name gives a lone "&". Each "&" pairs with the next ";" however far it is;
// a "&" with no ";" after it stays. No numeric character references.
std::wstring DecodeXmlEntities(const std::wstring &text);
// The same in place; a text without "&" is left as it is, untouched.
void DecodeXmlEntitiesInPlace(std::wstring &text);

// True when every character is an ASCII letter, digit or "_" (the empty name too).
bool IsValidXmlName(const std::wstring &name);

// Save trees take their element and attribute names from game data ("500",
// "0_menu.ini", a player's text), so the writer turns every character that an
// XML name cannot hold at its place into "_xHHHH_" (eight digits above
// U+FFFF), and a "_" that would start such a sequence into "_x005F_". Names
// that are already XML names come out unchanged; the empty name becomes
// "_x0000_", so a name of one U+0000 takes the long form "_x00000000_".
std::wstring EncodeXmlName(const std::wstring &name);
// Whether EncodeXmlName gives the name back as it is.
bool IsStableXmlName(const std::wstring &name);

// Inverse of EncodeXmlName. Text without escape sequences, such as every name
// in files written before names were encoded, comes back unchanged.
std::wstring DecodeXmlName(const std::wstring &name);

// Whether a value can stand in an attribute as it is: every character is one
// that XML 1.0 carries and the reader keeps (not U+FEFF, which it drops).
bool IsPlainXmlText(const std::wstring &text);
// Values the save tree stores may hold any character (a U+0000 would end the
// file for the reader); the characters IsPlainXmlText refuses are written in
// the "_xHHHH_" form of EncodeXmlName, and a "_" that would start such a
// sequence as "_x005F_". DecodeStoredText reverses it exactly.
std::wstring EncodeStoredText(const std::wstring &text);
std::wstring DecodeStoredText(const std::wstring &text);

// Whether every character is a Unicode code point (0 to U+10FFFF), so that
// the escapes above can carry it.
bool IsUnicodeText(const std::wstring &text);

} // namespace QVCommon
