#pragma once
// The game in progress on disk: "saved-game.txt" in the settings store's folder, replaced
// atomically at every quiet point, removed when the game ends. A file that cannot be used is set
// aside as "saved-game.txt.bad" (never deleted) with one stderr line naming it; one that cannot be
// set aside stays as it is, and no game is saved that run. A save that is a symbolic link is
// written through to the file it names; a link that leads nowhere is named and left alone.
#include <string>

#include "game/SavedGame.h"

class GameSaveFile {
public:
    // sFolder "" keeps nothing on disk.
    explicit GameSaveFile(std::string sFolder, const std::string& sFileName = "saved-game.txt");

    // True with *pGame filled when a save of a game in progress exists and checks whole.
    bool Load(SavedGame* pGame);
    // Writes the game unless the file already holds exactly this text.
    void Write(const SavedGame& game);
    void Remove();
    // The game last written (or, with no folder, last given), nullptr before the first or after
    // Remove: the frame skips checking and writing a capture equal to it.
    const SavedGame* LastWritten() const { return m_bHaveLast ? &m_Last : nullptr; }

private:
    // sTarget: the file m_sPath is, or the one it links to.
    void SetAside(const std::string& sTarget, const std::string& sWhy);
    void RememberLast(const SavedGame& game);

    std::string m_sPath;
    std::string m_sWritten;  // the text last written, so an unchanged game is not written again
    bool m_bWriteFailed = false;
    bool m_bMayWrite = true;  // false when a save that could not be used could not be kept either
    SavedGame m_Last;
    bool m_bHaveLast = false;
};
