#pragma once
// The save tree: a named node holding named integers, named strings and named
// child nodes. All progress of the game lives in such trees, stored as XML in
// the current format (marked by the comment "QVL_XML_DATA_V2": a node is an
// element, a value an attribute) or in the older one (generic "Container",
// "Int" and "Str" elements). Maps are ordered by name, which is the order of
// writing, so a tree always saves to the same bytes.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class XMLWriter;

class CDataContainer {
public:
    using IntMap = std::map<std::wstring, int>;
    using StringMap = std::map<std::wstring, std::wstring>;
    using ChildMap = std::map<std::wstring, std::unique_ptr<CDataContainer>>;

    explicit CDataContainer(const std::wstring &name);
    ~CDataContainer();
    CDataContainer(const CDataContainer &) = delete;
    CDataContainer &operator=(const CDataContainer &) = delete;

    const std::wstring &GetName() const { return m_name; }

    // Deletes every child and empties all three maps; the name stays.
    void Clear();

    CDataContainer *GetContainer(const std::wstring &name) const;
    // The child of that name, created when missing; with replace an existing
    // child is deleted and a new empty one takes its place.
    CDataContainer *AddContainer(const std::wstring &name, bool replace = false);
    void RemoveContainer(const std::wstring &name);

    bool HasInt(const std::wstring &name) const;
    bool HasString(const std::wstring &name) const;
    int GetInt(const std::wstring &name, int defaultValue = 0) const;
    std::wstring GetString(const std::wstring &name, const std::wstring &defaultValue = L"") const;
    void SetInt(const std::wstring &name, int value);
    void SetString(const std::wstring &name, const std::wstring &value);
    void RemoveInt(const std::wstring &name);
    void RemoveString(const std::wstring &name);

    // Direct access to the maps, for keepers that walk or index them.
    IntMap &Ints() { return m_ints; }
    const IntMap &Ints() const { return m_ints; }
    StringMap &Strings() { return m_strings; }
    const StringMap &Strings() const { return m_strings; }
    const ChildMap &Children() const { return m_children; }

    // Merges the source's values into the target (same names replaced, the
    // target's other values kept) and, recursively, each source child into the
    // target's child of that name. Nothing when either is missing.
    static void Copy(const CDataContainer *source, CDataContainer *target);

    // Reads a file in either format. None for a missing or empty file (a new
    // player has none yet) and, with a log line, for a file that holds no
    // complete tree; the file itself is never touched.
    static std::unique_ptr<CDataContainer> Load(const std::wstring &path);
    // The same on the bytes of a file; the source names them in the log line.
    static std::unique_ptr<CDataContainer> LoadFromBytes(const unsigned char *bytes, size_t size,
                                                         const std::string &source);

    // Write the tree in the current and in the older format. The old file is
    // replaced only by a complete new one; false when nothing was written.
    // Every name and value comes back from Load as it was (texts holding "%"
    // macros excepted: the reader expands them); a tree that could not, one
    // holding characters beyond Unicode or nested deeper than Load reads, is
    // refused with a log line.
    bool Save(const std::wstring &path) const;
    bool SaveV1(const std::wstring &path) const;

private:
    bool SaveFormat(const std::wstring &path, bool current) const;
    // Why this node (at that depth, the root being 1) cannot be saved; empty when it can.
    std::wstring FindUnsavable(size_t depth) const;
    void WriteV2(XMLWriter &writer) const;
    void WriteV1(XMLWriter &writer) const;

    std::wstring m_name;
    IntMap m_ints;
    StringMap m_strings;
    ChildMap m_children;
};

} // namespace QVCommon
