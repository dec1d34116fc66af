#pragma once
// The game container's handle on a profile's save tree: which chapter is being
// played, the chapter's own branch ("<chapter>/Root") and the part shared by
// all chapters, where the global scene keeps its state. Top scenes restore
// themselves from it as soon as their file has been read, and save into it.
#include "framework/common/xml/CDataContainer.h"

#include <memory>
#include <string>

namespace QVGame {

class CScene;

class CContainerState {
public:
    // A fresh tree "Root" for the chapter; the global scene's name comes from
    // the controller's game description.
    explicit CContainerState(const std::wstring &chapter);

    // Reads the tree from a save file. The chapter already set is kept (and
    // recorded as the last selected one), else the file's last selected
    // chapter is taken. A file that holds no tree changes nothing and gives
    // false: what becomes of the file is its owner's business.
    bool Load(const std::wstring &path);
    // A new game of the chapter: its branch starts empty; the global scene's
    // state and the rest of the tree stay.
    void ResetChapter();

    // Applies the saved state of a newly read top scene; nothing for a
    // sub-scene or without a chapter.
    void RestoreScene(CScene *scene);
    // Saves a top scene into the tree; nothing without a chapter.
    void SaveScene(CScene *scene);

    const std::wstring &GetChapter() const { return m_chapter; }
    const std::wstring &GetGlobalScene() const { return m_globalScene; }
    QVCommon::CDataContainer *GetTree() const { return m_tree.get(); }
    QVCommon::CDataContainer *GetChapterRoot() const { return m_chapterRoot; }

private:
    // The chapter's branch and its root, each made only when missing (or afresh).
    void AttachChapter(bool afresh);
    // Where a scene's state lives: the tree's root for the global scene, else the chapter root.
    QVCommon::CDataContainer *PlaceOf(const CScene *scene) const;

    std::wstring m_chapter;
    std::wstring m_globalScene;
    std::unique_ptr<QVCommon::CDataContainer> m_tree;
    QVCommon::CDataContainer *m_chapterRoot = nullptr;
};

} // namespace QVGame
