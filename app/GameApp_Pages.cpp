// The pages over the game and the order they come in. One page at a time stands in front; this
// file alone puts one there or takes it away, and keeps the game's own flags m_bMenu and m_bHelp
// true to it. The order, from the first to read a frame's keys:
//   the display page   F2 over the bare game; it has the frame's keys before the game reads one,
//                      and the game goes on beneath it without them
//   the question       New Game or F5 while a game is in progress; it replaces any other page
//   the menu           Esc over the bare game; Help and Statistics put their page in its place
//   help, rules, statistics  from the menu
// Whatever page stands in front, its Beneath() says what the game does meanwhile, and its
// StatusLine() where the status line goes.
#include "app/GameApp.h"

#include <cstdio>

void GameApp::ShowPage(Page* pPage)
{
    m_pFrontPage = pPage;
    m_bMenu = pPage == &m_Menu ? 1 : 0;
    m_bHelp = pPage == &m_HelpPage ? 1 : 0;
}

GameBeneath GameApp::FrontBeneath() const
{
    return m_pFrontPage != nullptr ? m_pFrontPage->Beneath() : GameBeneath::Goes;
}

bool GameApp::StepFrontPage(const PageKeys& keys)
{
    Page* pPage = m_pFrontPage;
    if (pPage->Step(keys)) {
        return true;
    }
    if (m_pFrontPage == pPage) {
        ShowPage(nullptr);
    }
    return false;
}

bool GameApp::UnheardPageStep()
{
    if (m_DisplayKey.Pressed(m_Input.keyF2 != 0) && m_pFrontPage == nullptr) {
        m_DisplayPage.Open(m_Input);
        ShowPage(&m_DisplayPage);
    }
    if (FrontBeneath() != GameBeneath::GoesUnheard) {
        return false;
    }
    StepFrontPage(PageKeys{m_Input});
    return true;
}

bool GameApp::EscapeStep()
{
    const bool bPressed = m_EscKey.Pressed(m_Input.escape != 0);
    if (m_Input.escape) {
        std::printf("Menu\n");  // every frame the key is down
        std::fflush(stdout);
    }
    return bPressed;
}

PageKeys GameApp::FramePageKeys()
{
    PageKeys keys{m_Input};
    keys.bEscape = EscapeStep();
    keys.bEnter = m_bEnterPressed;
    keys.bDelete = m_bDeletePressed;
    return keys;
}

// Esc opens the menu over the bare game, and the menu reads the rest of that frame's keys. The
// frame in which Esc closes a page is the first without it; a page whose game Waits holds the
// rest of every other frame it reads keys in, even one whose choice closed it.
bool GameApp::PageKeysStep()
{
    PageKeys keys = FramePageKeys();
    keys.bNewGame = m_NewGameKey.Pressed(m_Input.keyF5 != 0);
    if (m_pFrontPage == nullptr && keys.bEscape) {
        OpenMenu();
        keys.bEscape = false;  // the press that opened it
    }
    const Page* pStepped = m_pFrontPage;
    const bool bGone = pStepped != nullptr && !StepFrontPage(keys);
    if (keys.bNewGame) {
        RequestNewGame(m_nPlayers, false);
        return true;
    }
    return pStepped != nullptr && pStepped->Beneath() == GameBeneath::Waits && !(bGone && keys.bEscape);
}

// The game goes on by itself (its turn threads untouched, a win or an empty stock noticed, its
// quiet points saved) and only the page reads keys. Presses of the player's one-shot keys are used
// up here, so none of them acts once the page has gone.
void GameApp::GamePlaysItselfFrame()
{
    m_OrderKey.Pressed(m_Input.keyO != 0);
    m_HomeKey.Pressed(m_Input.keyM != 0);
    m_NewGameKey.Pressed(m_Input.keyF5 != 0);
    UseUpRackKeys();
    if (!WinCheckStep()) {
        QuietPointStep();
    }
    if (!IsGameInProgress()) {
        ShowPage(nullptr);  // the game ended by itself: the page about it has nothing left to ask
        return;
    }
    StepFrontPage(FramePageKeys());
}

// A win is noticed and counted, the players start when the deal ends, the put-downs sound and
// the quiet points are saved, as with no page; the keys are the page's.
void GameApp::GameGoesUnheardFrame()
{
    // A press made on the page acts on the page alone, also once the page has gone.
    m_EnterKey.Pressed(m_Input.enter != 0);
    m_DeleteKey.Pressed(m_Input.keyDelete != 0);
    m_EscKey.Pressed(m_Input.escape != 0);
    m_OrderKey.Pressed(m_Input.keyO != 0);
    m_HomeKey.Pressed(m_Input.keyM != 0);
    m_NewGameKey.Pressed(m_Input.keyF5 != 0);
    m_HintKey.Pressed(m_Input.keyH != 0);
    m_WinLayoutKey.Pressed(m_Input.keyW != 0);
    FollowTableStep();
    ExpireHintStep();
    if (!WinCheckStep()) {
        QuietPointStep();
    }
    DealingEndedStep();
}

void GameApp::OpenMenu()
{
    m_Menu.Open(m_nPlayers);
    ShowPage(&m_Menu);
}

void GameApp::MenuChosen(MenuChoice choice)
{
    switch (choice) {
        case MenuChoice::NewGame:
            RequestNewGame(m_nMenuPlayers, true);
            break;
        case MenuChoice::Help:
            ShowPage(&m_HelpPage);
            break;
        case MenuChoice::Rules:
            ShowPage(&m_RulesPage);
            break;
        case MenuChoice::Statistics:
            m_StatisticsPage.Open();
            ShowPage(&m_StatisticsPage);
            break;
        case MenuChoice::Exit:
            m_bQuit = 1;  // the next window message shuts down
            break;
        case MenuChoice::None:
            break;
    }
}
