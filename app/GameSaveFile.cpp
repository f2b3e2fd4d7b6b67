#include "app/GameSaveFile.h"

#include <cstdio>

#include "core/AtomicFile.h"
#include "core/FilePaths.h"
#include "core/RegularFile.h"

namespace {
constexpr size_t kMaxSaveBytes = 64 * 1024;  // a save is about 1.5 KB
}

GameSaveFile::GameSaveFile(std::string sFolder, const std::string& sFileName)
    : m_sPath(sFolder.empty() ? std::string() : JoinPath(sFolder, sFileName))
{
    if (!sFolder.empty()) {
        RemoveStaleTemporaries(sFolder, FileNameOf(m_sPath));  // left by a kill during a save
    }
}

bool GameSaveFile::Load(SavedGame* pGame)
{
    if (m_sPath.empty() || !PathExists(m_sPath)) {
        return false;  // no game in progress
    }
    std::string sText;
    std::string sWhy;
    if (Failed(ReadRegularFile(m_sPath, &sText, &sWhy, kMaxSaveBytes))) {
        SetAside(sWhy);
        return false;
    }
    if (!ParseSavedGame(sText, pGame, &sWhy)) {
        SetAside(sWhy);
        return false;
    }
    m_sWritten = sText;
    return true;
}

void GameSaveFile::SetAside(const std::string& sWhy)
{
    std::string sKeepWhy;
    const std::string sKept = KeepAside(m_sPath, std::string(), false, &sKeepWhy);
    std::string sRemoveWhy;
    if (!sKept.empty()) {
        RemoveFile(m_sPath, &sRemoveWhy);  // kept under the new name: the next start deals afresh
    }
    const std::string sWhere =
        sKept.empty() ? "it could not be set aside (" + sKeepWhy + ")" : "set aside as " + sKept;
    std::fprintf(stderr, "Dorim: saved game %s cannot be resumed (%s); %s; a new game is dealt\n",
                 m_sPath.c_str(), sWhy.c_str(), sWhere.c_str());
}

void GameSaveFile::Write(const SavedGame& game)
{
    if (m_sPath.empty()) {
        RememberLast(game);
        return;
    }
    std::string sText = FormatSavedGame(game);
    if (sText == m_sWritten) {
        RememberLast(game);
        return;
    }
    std::string sWhy;
    if (Failed(WriteFileAtomically(m_sPath, sText, &sWhy))) {
        if (!m_bWriteFailed) {  // once, not at every quiet point
            std::fprintf(stderr, "Dorim: cannot save the game to %s (%s)\n", m_sPath.c_str(), sWhy.c_str());
        }
        m_bWriteFailed = true;
        return;
    }
    m_bWriteFailed = false;
    m_sWritten = std::move(sText);
    RememberLast(game);
}

// Only a game that is on disk (or needs no disk) is remembered, so a failed write is tried again
// at the next quiet point even when nothing has changed.
void GameSaveFile::RememberLast(const SavedGame& game)
{
    m_Last = game;
    m_bHaveLast = true;
}

void GameSaveFile::Remove()
{
    m_sWritten.clear();
    m_bHaveLast = false;
    std::string sWhy;
    if (!m_sPath.empty() && !RemoveFile(m_sPath, &sWhy)) {
        std::fprintf(stderr, "Dorim: cannot remove the finished game's save %s (%s)\n", m_sPath.c_str(),
                     sWhy.c_str());
    }
}
