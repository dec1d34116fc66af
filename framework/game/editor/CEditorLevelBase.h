#pragma once
// The editor of one scene file: it finds the file that holds the scene being
// edited (a close-up lives in its top scene's file), keeps the file's text,
// rewrites object states' attributes in it, and writes it back on "Save".
// The text is kept only when it was read faithfully (scene_text_file.h);
// otherwise it stays empty, rewrites find nothing and Save refuses.
#include "framework/game/editor/CEditorBase.h"
#include "framework/game/editor/CEditorOperationBase.h"

#include <string>

namespace QVGame {

class CScene;

class CEditorLevelBase : public CEditorBase {
public:
    explicit CEditorLevelBase(CGameContainer *container) : CEditorBase(container) {}

    virtual void LoadSceneText();
    // Whether the text reached the file.
    virtual bool SaveSceneText();
    // Null changes nothing.
    virtual void SetScene(CScene *scene);
    // The play screen's top-most active scene.
    virtual void SetTopScene();
    void OnSaveButton() override { SaveSceneText(); }

    // Rewrites one attribute of the state at the dotted path; an element not
    // found leaves the text as it is (logged).
    void SetStateAttribute(const std::wstring &path, const std::wstring &name, const std::wstring &value);

    // The scene file as the game description names it, and the file read.
    const std::wstring &GetPath() const { return m_path; }
    const std::wstring &GetReadPath() const { return m_readPath; }
    const std::wstring &GetText() const { return m_text; }
    CScene *GetScene() const { return m_scene; }

protected:
    std::wstring m_path;
    std::wstring m_readPath; // empty unless the text was read faithfully
    std::wstring m_text;
    CScene *m_scene = nullptr; // not owned
};

// One attribute of a state in the scene text, changed from an old value to a
// new one.
class CEditorLevelOperationChangeAttribute : public CEditorOperationBase {
public:
    explicit CEditorLevelOperationChangeAttribute(CEditorBase *editor) : m_editor(editor) {}

    virtual void SetData(const std::wstring &path, const std::wstring &name, const std::wstring &oldValue,
                         const std::wstring &newValue);
    void Apply() override;
    void Revert() override;

    const std::wstring &GetPath() const { return m_path; }
    const std::wstring &GetName() const { return m_name; }
    const std::wstring &GetOldValue() const { return m_oldValue; }
    const std::wstring &GetNewValue() const { return m_newValue; }

private:
    CEditorBase *m_editor; // not owned; a CEditorLevelBase
    std::wstring m_path;
    std::wstring m_name;
    std::wstring m_oldValue;
    std::wstring m_newValue;
};

} // namespace QVGame
