#include "app/GameApp.h"

#include <cstring>
#include <iterator>

#include "core/DataFiles.h"
#include "core/Trace.h"
#include "game/GameCapture.h"
#include "game/TurnThreads.h"

namespace {
constexpr uint32_t kAmbientGrey = 0x000F0F0F;  // alpha 0, red, green and blue 15

Material RedMaterial()
{
    Material material;
    material.diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
    material.ambient = {1.0f, 0.0f, 0.0f, 1.0f};
    return material;
}
}  // namespace

FontDescription OverlayFont(float fScale)
{
    FontDescription font;
    font.nHeight = static_cast<int32_t>(20.0f * fScale);
    font.nWidth = 0;
    font.nWeight = 700;
    font.bAntiAliased = true;
    std::strncpy(font.szFaceName, "TimesRoman", sizeof(font.szFaceName) - 1);
    return font;
}

// The faces and the pictures the meshes name: every picture the first LoadDeviceObjects decodes.
std::vector<std::string> GameApp::PicturesToReadAhead() const
{
    std::vector<std::string> aFiles(std::begin(DataFiles::kFaces), std::end(DataFiles::kFaces));
    aFiles.insert(aFiles.end(), std::begin(DataFiles::kScenePictures), std::end(DataFiles::kScenePictures));
    return aFiles;
}

Status GameApp::LoadDeviceObjects()
{
    Device* pDevice = m_pDevice;
    const bool bReplacing = HasGame();
    SavedGame kept;
    bool bKeep = false;
    if (bReplacing) {
        // A change of device. A game in progress goes on from where it stands, read while its
        // threads still show whose turn it is, or from its last quiet point when a player is
        // half-way through a move. The old game's threads must not work on what is rebuilt below.
        // A win no frame has seen yet is noticed first, and one that came while the threads
        // stopped after them: the game is over and counted, not taken back to a quiet point.
        WinCheckStep();
        bKeep = IsGameInProgress() && GameToKeep(&kept);
        StopGameThreads();
        bKeep = !WinCheckStep() && bKeep;
        m_bLoading = 1;
        m_nWinner = -1;
    }
    // Every picture of the table in an array texture of its shape: the scene's draws then all
    // sample arrays, and the first table frame needs one program instead of two.
    pDevice->PrefetchTextureFiles(PicturesToReadAhead());
    m_MeshReadAhead.Load(m_TableModel, pDevice, DataFiles::kTableMesh);
    m_MeshReadAhead.Load(m_Hand, pDevice, DataFiles::kHandMesh);
    // Placed, not moved: a hand loaded again after a change of device starts over its board too.
    m_Hand.SetPosition({});
    m_Hand.MoveY(105.0f);
    m_Hand.MoveZ(-57.0f);
    m_Hand.m_nPiece = -1;  // the new stock holds every piece again
    m_Hand.m_pPiece = nullptr;
    m_bTakePending = false;
    m_bHumanWinPending = false;
    m_PutDownMoves.Clear();
    m_Table = GameTable(pDevice);
    m_bGameOver = false;
    // The first device resumes a game left in progress, a change of device the game it kept;
    // otherwise the game starts with a deal.
    if (bKeep) {
        ResumeGame(kept);
        return S_OK;
    }
    if (!bReplacing && ResumeSavedGame()) {
        return S_OK;
    }
    m_Table.Prepare();
    m_TableWatch.Reset(m_Table);
    m_nGame = m_Statistics.NextGame();
    // The count the player chose last, here and after a change of device; 3 until one was chosen.
    m_nPlayers = m_Preferences.Get(kPreferPlayers);
    m_nMenuPlayers = m_nPlayers;
    m_nHuman = 0;
    SetTable(&m_Table);
    SetPlayerCount(m_nPlayers);
    MakeBoards(m_nPlayers);
    m_pBoards[m_nHuman].SetCreateFlags(kCreateAtOnce);
    return S_OK;
}

// The same start as a new game with the deal skipped: the saved stock, rows and boards are laid
// out and the table reports the deal ended, so the next frame starts the turn threads at the
// saved step. Without the deal there is no loading notice.
bool GameApp::ResumeSavedGame()
{
    SavedGame saved;
    if (!m_SaveFile.Load(&saved)) {
        return false;
    }
    // A game whose end was counted just before the process died, before its save could go: it is
    // over, and the save is removed now.
    if (saved.m_nGame != 0 && saved.m_nGame <= m_Statistics.LastCounted()) {
        m_SaveFile.Remove();
        return false;
    }
    ResumeGame(saved);
    // The save carries the number the game is counted under from now on: a save of an earlier
    // build, or one a kill left, is written again with it at once.
    if (saved.m_nGame != m_nGame) {
        SavedGame numbered = saved;
        numbered.m_nGame = m_nGame;
        m_SaveFile.Write(numbered);
    }
    return true;
}

void GameApp::ResumeGame(const SavedGame& saved)
{
    // A save of an earlier build has no number: the game takes the next one.
    m_nGame = saved.m_nGame > m_Statistics.LastCounted() ? saved.m_nGame : m_Statistics.NextGame();
    m_nPlayers = saved.m_nPlayers;
    m_nMenuPlayers = saved.m_nPlayers;
    m_nHuman = 0;
    SetTable(&m_Table);
    SetPlayerCount(m_nPlayers);
    MakeBoards(m_nPlayers);
    RestoreSavedGame(saved, m_Table, m_pBoards.get());
    m_nHints = saved.m_nHints;
    m_PutDownMoves.Follow(m_Table, 0.0, 0.0);  // the rows lie in place at once, without their moves
    // The rows laid out are no news: the watch learns them without a sound.
    m_TableWatch = TableWatch();
    m_TableWatch.Update(m_Table, m_nPlayers);
    m_bLoading = 0;
}

// Fresh boards begin a game: no hint is shown on them or counted yet.
void GameApp::MakeBoards(int32_t nPlayers)
{
    m_sHint.clear();
    m_nHints = 0;
    m_pBoards = std::make_unique<PlayerBoard[]>(static_cast<size_t>(nPlayers));
    for (int32_t i = 0; i < nPlayers; ++i) {
        m_pBoards[i] = PlayerBoard(m_pDevice, i);
    }
}

Status GameApp::SetUpDeviceState()
{
    Device* pDevice = m_pDevice;
    pDevice->SetMaterial(RedMaterial());
    pDevice->SetTextureStageState(0, TextureStageState::ColourOperation,
                                  static_cast<uint32_t>(TextureOperation::Modulate));
    pDevice->SetTextureStageState(0, TextureStageState::ColourArgument1,
                                  static_cast<uint32_t>(TextureArgument::Texture));
    pDevice->SetTextureStageState(0, TextureStageState::ColourArgument2,
                                  static_cast<uint32_t>(TextureArgument::Diffuse));
    pDevice->SetTextureStageState(0, TextureStageState::MinFilter,
                                  static_cast<uint32_t>(TextureFilter::Linear));
    pDevice->SetTextureStageState(0, TextureStageState::MagFilter,
                                  static_cast<uint32_t>(TextureFilter::Linear));
    pDevice->SetRenderState(RenderState::Dither, 0);
    pDevice->SetRenderState(RenderState::Specular, 0);
    pDevice->SetRenderState(RenderState::DepthEnable, 1);
    pDevice->SetRenderState(RenderState::Ambient, kAmbientGrey);
    pDevice->SetRenderState(RenderState::Lighting, 0);
    StoreDisplayWhenChanged();
    const Status hr = pDevice->CreateTextFont(OverlayFont(), &m_pFont);
    if (Failed(hr)) {
        m_pFont.reset();
        // The name the game has always traced for the font, kept so existing logs stay comparable.
        TRACE_FAILURE(hr, "D3DXCreateFont");
        return hr;
    }
    return S_OK;
}

Status GameApp::DropDeviceState()
{
    m_pFont.reset();
    for (size_t i = 0; i < std::size(m_apLargerFonts); ++i) {
        m_apLargerFonts[i].reset();
        m_abLargerFontFailed[i] = false;
    }
    return S_OK;
}

Status GameApp::FreeDeviceObjects()
{
    m_TableModel.ReleaseMesh();
    ReleaseGameMeshes();
    return S_OK;
}

// The hand, the pieces and the boards are loaded again with the next device; nothing of the
// released device is kept, so nothing drawn later can use it.
void GameApp::ReleaseGameMeshes()
{
    m_Hand.ReleaseMesh();
    for (Piece& piece : m_Table.m_aPieces) {
        piece.ReleaseMesh();
    }
    if (!HasGame()) {
        return;
    }
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        std::lock_guard<std::recursive_mutex> lock(m_pBoards[i].GetMutex());
        m_pBoards[i].m_BoardModel.ReleaseMesh();
        m_pBoards[i].m_Marker.ReleaseMesh();
    }
}
