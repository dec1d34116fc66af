#include "framework/game/play/GameWidget.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

namespace {

// The profile-level node that keeps the difficulty mode.
const wchar_t *const kGameModeNode = L"GameMode";
const wchar_t *const kGameModeKey = L"Mode";

} // namespace

GameWidget::GameWidget(const std::wstring &chapter, const std::wstring &savePath, bool newGame, int gameMode)
    : m_chapter(chapter), m_savePath(savePath)
{
    deleteOnRemove = false;
    if (!savePath.empty() && QVCommon::FileExists(savePath)) {
        m_tree = QVCommon::CDataContainer::Load(savePath);
        if (!m_tree) {
            logMessage("[GameWidget::GameWidget] Save file %ls cannot be read; it is kept and not written.",
                       savePath.c_str());
            m_saveRefused = true;
        }
    }
    if (!m_tree)
        m_tree = std::make_unique<QVCommon::CDataContainer>(L"Root");
    if (newGame)
        m_tree->RemoveContainer(chapter);
    m_tree->SetString(L"LastSelectedChapter", chapter);
    QVCommon::CDataContainer *mode = m_tree->AddContainer(kGameModeNode);
    if (gameMode >= 0)
        mode->SetInt(kGameModeKey, gameMode);
    m_container = std::make_unique<CGameContainer>(chapter, mode->GetInt(kGameModeKey, 1));
}

GameWidget::~GameWidget() = default;

bool GameWidget::SaveGame()
{
    return SaveGameAs(m_savePath);
}

bool GameWidget::SaveGameAs(const std::wstring &path)
{
    if (path.empty())
        return false;
    if (m_saveRefused && path == m_savePath) {
        logMessage("[GameWidget::SaveGame] Not writing over the unreadable save file %ls.", path.c_str());
        return false;
    }
    if (!m_chapter.empty())
        m_tree->AddContainer(m_chapter);
    if (!ProfilesManager::SaveGuardedTree(*m_tree, path)) {
        logMessage("[GameWidget::SaveGame] Cannot write the save file %ls; the previous one stays.", path.c_str());
        return false;
    }
    return true;
}

void GameWidget::SendMessage(int, int, int, int, const std::wstring *, QVCommon::ISendMessageResult *)
{
}

} // namespace QVGame
