#include "app/GameSaveFile.h"

#include <cstdio>

#include "core/AtomicFile.h"
#include "core/FilePaths.h"
#include "core/RegularFile.h"
#include "core/WriteTarget.h"

namespace {
constexpr size_t kMaxSaveBytes = 64 * 1024;  // a save is about 1.5 KB
}

GameSaveFile::GameSaveFile(std::string sFolder, const std::string& sFileName)
    : m_sPath(sFolder.empty() ? std::string() : JoinPath(sFolder, sFileName))
{
    if (!sFolder.empty()) {
        RemoveStaleTemporariesOf(m_sPath);  // left by a kill during a save
    }
}

bool GameSaveFile::Load(SavedGame* pGame)
{
    if (m_sPath.empty()) {
        return false;
    }
    std::string sTarget;
    std::string sLinkWhy;
    if (!FindWriteTarget(m_sPath, &sTarget, &sLinkWhy)) {
        m_bMayWrite = false;  // the player's link stays as it is
        std::fprintf(stderr, "Dorim: saved game %s %s; it is left alone and no game is saved this run\n",
                     m_sPath.c_str(), sLinkWhy.c_str());
        return false;
    }
    if (!PathExists(sTarget)) {
        return false;  // no game in progress
    }
    std::string sText;
    std::string sWhy;
    if (Failed(ReadRegularFile(m_sPath, &sText, &sWhy, kMaxSaveBytes))) {
        SetAside(sTarget, sWhy);
        return false;
    }
    if (!ParseSavedGame(sText, pGame, &sWhy)) {
        SetAside(sTarget, sWhy);
        return false;
    }
    m_sWritten = sText;
    return true;
}

// A save that could not be kept under another name stays where it is, untouched: nothing is
// written over it, and the game ends without removing it, so the player can still look at it.
void GameSaveFile::SetAside(const std::string& sTarget, const std::string& sWhy)
{
    std::string sKeepWhy;
    const std::string sKept = KeepAside(m_sPath, std::string(), false, &sKeepWhy);
    if (sKept.empty()) {
        m_bMayWrite = false;
        std::fprintf(
            stderr,
            "Dorim: saved game %s cannot be resumed (%s); it could not be set aside (%s), so it is kept "
            "as it is and no game is saved this run; a new game is dealt\n",
            m_sPath.c_str(), sWhy.c_str(), sKeepWhy.c_str());
        return;
    }
    // Kept under the new name: the next start deals afresh. Through a link, the file it names
    // goes and the link stays for the next save.
    std::string sRemoveWhy;
    RemoveFile(sTarget, &sRemoveWhy);
    std::fprintf(stderr,
                 "Dorim: saved game %s cannot be resumed (%s); set aside as %s; a new game is dealt\n",
                 m_sPath.c_str(), sWhy.c_str(), sKept.c_str());
}

void GameSaveFile::Write(const SavedGame& game)
{
    if (m_sPath.empty() || !m_bMayWrite) {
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

// Only a save that is there is removed, and only one this run may touch. Through a link, the file
// it names goes and the link stays, ready for the next game's save.
void GameSaveFile::Remove()
{
    m_sWritten.clear();
    m_bHaveLast = false;
    std::string sTarget;
    std::string sWhy;
    if (m_sPath.empty() || !m_bMayWrite || !FindWriteTarget(m_sPath, &sTarget, &sWhy)) {
        return;
    }
    if (!PathExists(sTarget)) {
        return;  // no save to remove
    }
    if (!RemoveFile(sTarget, &sWhy)) {
        std::fprintf(stderr, "Dorim: cannot remove the finished game's save %s (%s)\n", m_sPath.c_str(),
                     sWhy.c_str());
    }
}
