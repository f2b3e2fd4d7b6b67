/*
 * Runs the menu as one page. Step lets the closing keys go first, then StepItems turns a new press
 * into a move, a changed value or a choice, and a choice is passed to the connected callback.
 * Preferences are read through a pointer and changed through a callback, so the menu holds no copy
 * of them; the player count is its own and is set by Open.
 */
#include "app/Menu.h"

#include <utility>

#include "app/OverlayCanvas.h"
#include "app/OverlayStyle.h"

namespace {
constexpr int32_t kMenuLeft = 360;
constexpr int32_t kMenuTop = 200;
constexpr int32_t kFewestPlayers = 2;
constexpr int32_t kMostPlayers = 4;
constexpr int32_t kPanelMargin = 10;
constexpr int32_t kPanelWidth = 230;

// The items that show a choice as "Name < Value >", by the choice's stored value.
struct ChoiceItem {
    MenuItem item;
    const char* szName;
    Preference preference;
    // Indexed directly by the stored value, so the order here must match the stored numbers. A
    // choice with two values leaves the third entry null.
    const char* aszValues[3];
};

constexpr ChoiceItem kChoices[] = {
    {kItemPace, "Pace", kPreferPace, {"Normal", "Relaxed", "Quick"}},
    {kItemSound, "Sound", kPreferSound, {"Off", "On"}},
    {kItemStatus, "Status", kPreferStatus, {"Off", "On"}},
    {kItemComputers, "Computers", kPreferComputers, {"Classic", "Strong"}},
    {kItemTextSize, "Text size", kPreferTextSize, {"Normal", "Large", "Largest"}},
};

// Null for an item without a row, which is how the callers tell the plain items apart.
const ChoiceItem* FindChoice(int32_t nItem)
{
    for (const ChoiceItem& choice : kChoices) {
        if (choice.item == nItem) {
            return &choice;
        }
    }
    return nullptr;
}

enum class MenuKey { Up, Down, Left, Right, Enter, None };

// The first key that applies, in the order up, down, left, right, enter.
MenuKey KeyOf(const InputState& input, bool bChangeable)
{
    if (input.up) {
        return MenuKey::Up;
    }
    if (input.down) {
        return MenuKey::Down;
    }
    // On an item without values Left and Right count as no key at all, so Enter held along with
    // them still gets through.
    if (input.left && bChangeable) {
        return MenuKey::Left;
    }
    if (input.right && bChangeable) {
        return MenuKey::Right;
    }
    if (input.enter) {
        return MenuKey::Enter;
    }
    return MenuKey::None;
}

// nValue moved by nStep within [nLowest, nHighest], past one end onto the other.
int32_t Wrapped(int32_t nValue, int32_t nStep, int32_t nLowest, int32_t nHighest)
{
    const int32_t nCount = nHighest - nLowest + 1;
    // The remainder of a negative number is negative in C++, hence the second addition. With 2 to
    // 4 players, 4 and a step of 1 give 0 and so 2; 2 and a step of -1 give -1, then 2, and so 4.
    return nLowest + ((nValue - nLowest + nStep) % nCount + nCount) % nCount;
}
}  // namespace

void Menu::Connect(const Preferences* pPreferences, SetPreferenceFn fnSetPreference, ChooseFn fnChoose)
{
    // The pointer is kept, so the preferences must outlive their use by the menu.
    m_pPreferences = pPreferences;
    m_fnSetPreference = std::move(fnSetPreference);
    m_fnChoose = std::move(fnChoose);
}

void Menu::Open(int32_t nPlayers)
{
    m_nPlayers = nPlayers;
    m_nItem = kItemNewGame;
}

bool Menu::Step(const PageKeys& keys)
{
    if (keys.bEscape || keys.bNewGame) {
        return false;
    }
    const MenuChoice choice = StepItems(keys.input);
    if (choice == MenuChoice::None) {
        return true;
    }
    // The callback runs before Step returns, so it may already have put another page in front.
    if (m_fnChoose) {
        m_fnChoose(choice);
    }
    // Every choice but Exit reports the menu as gone.
    return choice == MenuChoice::Exit;
}

MenuChoice Menu::StepItems(const InputState& input)
{
    const MenuKey key = KeyOf(input, IsChangeable(m_nItem));
    // Called even when no key is down, since that is what resets the counter. As all keys share
    // it, going from one held key straight to another is not a new press; a frame without a key
    // must come between.
    if (!m_KeyEdge.Pressed(key != MenuKey::None)) {
        return MenuChoice::None;
    }
    switch (key) {
        case MenuKey::Up:
            // Up from item 0 lands on the last one, Exit.
            m_nItem = Wrapped(m_nItem, -1, 0, kItemCount - 1);
            break;
        case MenuKey::Down:
            m_nItem = Wrapped(m_nItem, 1, 0, kItemCount - 1);
            break;
        case MenuKey::Left:
            Change(-1);
            break;
        case MenuKey::Right:
            Change(1);
            break;
        case MenuKey::Enter:
            return Choose();
        case MenuKey::None:
            break;
    }
    return MenuChoice::None;
}

bool Menu::IsChangeable(int32_t nItem)
{
    // The player count is not a Preference and has no row in the table, so it is named here.
    return nItem == kItemPlayers || FindChoice(nItem) != nullptr;
}

void Menu::Change(int32_t nStep)
{
    if (m_nItem == kItemPlayers) {
        m_nPlayers = Wrapped(m_nPlayers, nStep, kFewestPlayers, kMostPlayers);
        return;
    }
    const ChoiceItem* pChoice = FindChoice(m_nItem);
    // Before Connect the choices stay as they are.
    if (pChoice == nullptr || m_pPreferences == nullptr || !m_fnSetPreference) {
        return;
    }
    const Preference preference = pChoice->preference;
    // The new value is not kept here: Label reads it back from the preferences at the next
    // drawing.
    m_fnSetPreference(preference,
                      Wrapped(m_pPreferences->Get(preference), nStep, Preferences::LowestOf(preference),
                              Preferences::HighestOf(preference)));
}

MenuChoice Menu::Choose()
{
    switch (m_nItem) {
        case kItemNewGame:
            return MenuChoice::NewGame;
        case kItemHelp:
            return MenuChoice::Help;
        case kItemRules:
            return MenuChoice::Rules;
        case kItemStatistics:
            return MenuChoice::Statistics;
        case kItemExit:
            return MenuChoice::Exit;
        // Enter does nothing on the items that Left and Right change, and the menu stays up.
        default:
            return MenuChoice::None;
    }
}

std::string Menu::Label(int32_t nItem) const
{
    if (const ChoiceItem* pChoice = FindChoice(nItem)) {
        // An unconnected menu can still be drawn, with the default values.
        const int32_t nValue = m_pPreferences != nullptr ? m_pPreferences->Get(pChoice->preference)
                                                         : Preferences::DefaultOf(pChoice->preference);
        return std::string(pChoice->szName) + " < " + pChoice->aszValues[nValue] + " >";
    }
    switch (nItem) {
        case kItemNewGame:
            return "New Game";
        case kItemPlayers:
            return "Players < " + std::to_string(m_nPlayers) + " >";
        case kItemHelp:
            return "Help";
        case kItemRules:
            return "Rules";
        case kItemStatistics:
            return "Statistics";
        case kItemExit:
            return "Exit";
        default:
            return "";
    }
}

TextRect Menu::PanelRect()
{
    // The height follows kItemCount: 11 items of 20 from 200, plus the margin, end at 430.
    return TextRect{kMenuLeft - kPanelMargin, kMenuTop - kPanelMargin, kMenuLeft + kPanelWidth,
                    kMenuTop + overlay::kLineHeight * kItemCount + kPanelMargin};
}

void Menu::Draw(OverlayCanvas& canvas) const
{
    canvas.Panel(PanelRect());
    for (int32_t i = 0; i < kItemCount; ++i) {
        const uint32_t nColour = i == m_nItem ? overlay::kGreen : overlay::kRed;
        canvas.Text(Label(i).c_str(), kMenuLeft, kMenuTop + overlay::kLineHeight * i, nColour);
    }
}
