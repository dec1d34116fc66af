#pragma once
// The table from string ids to the texts the player reads, filled from the
// localised string files: plain XML (one element per id, the text in its
// "Data" attribute) or a spreadsheet workbook with one column per language,
// where an empty cell of the current language falls back to the "ru" column.
// It also owns the subtitles library built from the language's subtitles file.
#include "framework/common/xml/CSubtitlesLibrary.h"
#include "framework/common/xml/XMLDocument.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {

class CTextLibrary {
public:
    // Reads the files in order (later files replace texts of the same id).
    // The language code names the workbook column to read; the application
    // layer chooses it.
    CTextLibrary(const std::vector<std::wstring> &files, const std::wstring &language);
    ~CTextLibrary();
    CTextLibrary(const CTextLibrary &) = delete;
    CTextLibrary &operator=(const CTextLibrary &) = delete;

    // Empties the table to "#empty#" = "<NO_STRING>" and reads every file again.
    void Reload();
    // Reads one string file, plain or workbook; false when it cannot be opened.
    bool LoadFile(const std::wstring &path);

    // The text of the id after the "@" text macros are expanded in it; the id
    // as given when there is no such text, so untranslated ids show by name.
    std::wstring GetText(const std::wstring &id) const;
    // Whether the id, taken literally, has a text.
    bool HasText(const std::wstring &id) const;

    void SetSubtitlesPath(const std::wstring &path) { m_subtitlesPath = path; }
    // Rebuilds the subtitles library from the subtitles path; none when the
    // path is empty.
    CSubtitlesLibrary *LoadSubtitles();
    CSubtitlesLibrary *GetSubtitles() const { return m_subtitles.get(); }

private:
    void LoadSpreadsheet(const std::wstring &path);
    void ReadSpreadsheetRow(const XmlNode *row);

    std::map<std::wstring, std::wstring> m_strings;
    std::vector<std::wstring> m_files;
    std::wstring m_language;
    std::unique_ptr<CSubtitlesLibrary> m_subtitles;
    std::wstring m_subtitlesPath;
    // Column numbers (from 1) while a worksheet is read; -1 until its header names them.
    int m_idColumn = -1;
    int m_languageColumn = -1;
    int m_fallbackColumn = -1;
};

} // namespace QVCommon
