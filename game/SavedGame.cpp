/*
 * Turns a game in progress into "key: values" text and back, and decides whether such a game could
 * have come from play. Parsing first collects the lines by key, then takes each expected key out,
 * so whatever is left over is an error. The resulting value goes through CheckSavedGame, which a
 * captured game can also be given directly. Its checks build on one another: player count and
 * boards first, then the pieces, the stock, the holders and the turn. The first failure ends the
 * work and leaves its reason in *psWhy.
 */
#include "game/SavedGame.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "game/GameTable.h"

namespace {
// The trailing space belongs to the prefix: what follows it on the line is the version and nothing
// else.
constexpr const char* kFirstLine = "Dorim saved game ";
constexpr int32_t kHighestDealStack = 12;  // the turned-up piece's value, 0..12, picks the stack
// Taken as the upper limit for the pace; a Pace value above Quick would be refused until this is
// raised.
constexpr int32_t kMaxPace = static_cast<int32_t>(Pace::Quick);

// These words are part of the file format. StepFromName compares against them, so changing one
// makes existing files unreadable.
const char* StepName(SavedStep step)
{
    switch (step) {
        case SavedStep::HumanTake:
            return "take";
        case SavedStep::HumanPutDown:
            return "put-down";
        case SavedStep::Computer:
            return "computer";
    }
    return "";
}

bool StepFromName(const std::string& sName, SavedStep* pStep)
{
    // A new step must be added to this list as well, or it could be written but not read back.
    for (SavedStep step : {SavedStep::HumanTake, SavedStep::HumanPutDown, SavedStep::Computer}) {
        if (sName == StepName(step)) {
            *pStep = step;
            return true;
        }
    }
    return false;
}

bool LevelFromName(const std::string& sName, ComputerLevel* pLevel)
{
    // Like the steps, a level missing from this list could be written but not read back.
    for (ComputerLevel level : {ComputerLevel::Classic, ComputerLevel::Strong}) {
        if (sName == ComputerLevelName(level)) {
            *pLevel = level;
            return true;
        }
    }
    return false;
}

// An empty slot is written as its id, so a board always has its full number of entries. An empty
// list gives just "key:", which reads back as no values.
template <typename Ids>
void AppendIds(std::ostringstream& out, const char* szKey, const Ids& anIds)
{
    out << szKey << ":";
    for (int32_t nId : anIds) {
        out << ' ' << nId;
    }
    out << '\n';
}

// Always false, so that a check can give its reason and fail in one return statement. Callers that
// need no reason pass null.
bool Refuse(std::string* psWhy, const std::string& sWhy)
{
    if (psWhy != nullptr) {
        *psWhy = sWhy;
    }
    return false;
}

// Whitespace-separated integers, nothing else.
bool ParseInts(const std::string& sText, std::vector<int32_t>* pnValues)
{
    std::istringstream in(sText);
    std::string sToken;
    while (in >> sToken) {
        int32_t nValue = 0;
        const char* pEnd = sToken.data() + sToken.size();
        const auto result = std::from_chars(sToken.data(), pEnd, nValue);
        // Both tests are needed: a number too large for int32_t sets ec, while "12x" parses as 12
        // and only shows in ptr stopping short of the end.
        if (result.ec != std::errc() || result.ptr != pEnd) {
            return false;
        }
        pnValues->push_back(nValue);
    }
    return true;
}

// The "key: values" lines between the version line and "end".
class Lines {
public:
    bool Read(const std::string& sText, std::string* psWhy)
    {
        std::istringstream in(sText);
        std::string sLine;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (!std::getline(in, sLine) || sLine.rfind(kFirstLine, 0) != 0) {
            return Refuse(psWhy, "not a saved game (the first line is not \"Dorim saved game N\")");
        }
        const std::string sVersion = sLine.substr(std::string(kFirstLine).size());
        // Compared as text, so "01" or a carriage return after the number is refused too.
        if (sVersion != std::to_string(kSavedGameVersion)) {
            return Refuse(psWhy, "version " + sVersion + ", not " + std::to_string(kSavedGameVersion));
        }
        // A file cut short anywhere lacks its last line; that is said before what else is wrong.
        const size_t nLastLine = sText.rfind('\n', sText.size() >= 2 ? sText.size() - 2 : 0);
        // The search for the last line break starts before the final character, so the break that
        // ends "end" is not the one found. A text that stops at "end" without its line break
        // counts as truncated.
        if (sText.compare(nLastLine == std::string::npos ? 0 : nLastLine + 1, std::string::npos, "end\n") !=
            0) {
            return Refuse(psWhy, "truncated (the last line is not \"end\")");
        }
        while (std::getline(in, sLine)) {
            if (sLine == "end") {
                return true;
            }
            // The first colon splits the line, so a key may contain spaces, as "board 0" does. The
            // space after the colon stays in the value and is skipped when the value is read.
            const size_t nColon = sLine.find(':');
            if (nColon == std::string::npos) {
                return Refuse(psWhy, "a line without a key: \"" + sLine.substr(0, 40) + "\"");
            }
            const std::string sKey = sLine.substr(0, nColon);
            // emplace does not overwrite, so a repeated key is noticed here and does not silently
            // replace the first line.
            if (!m_Values.emplace(sKey, sLine.substr(nColon + 1)).second) {
                return Refuse(psWhy, "\"" + sKey + "\" given twice");
            }
        }
        return Refuse(psWhy, "truncated (the last line is not \"end\")");
    }
    // The values of a key, which is then used up; false when it is missing or not all integers.
    bool Ints(const std::string& sKey, std::vector<int32_t>* pnValues, std::string* psWhy)
    {
        const auto it = m_Values.find(sKey);
        if (it == m_Values.end()) {
            return Refuse(psWhy, "no \"" + sKey + "\" line");
        }
        const bool bOk = ParseInts(it->second, pnValues);
        // Removed whether or not it parsed, and only after parsing, which still reads the text
        // through the iterator. NoneLeft depends on every reader removing its key.
        m_Values.erase(it);
        return bOk || Refuse(psWhy, "\"" + sKey + "\" holds something other than whole numbers");
    }
    bool Int(const std::string& sKey, int32_t* pnValue, std::string* psWhy)
    {
        std::vector<int32_t> anValues;
        if (!Ints(sKey, &anValues, psWhy)) {
            return false;
        }
        if (anValues.size() != 1) {
            return Refuse(psWhy, "\"" + sKey + "\" needs one number");
        }
        *pnValue = anValues[0];
        return true;
    }
    template <size_t N>
    bool Array(const std::string& sKey, std::array<int32_t, N>* pnValues, std::string* psWhy)
    {
        std::vector<int32_t> anValues;
        if (!Ints(sKey, &anValues, psWhy)) {
            return false;
        }
        // The count must match exactly before anything is copied; a short line would leave entries
        // unset and a long one would write past the array.
        if (anValues.size() != N) {
            return Refuse(psWhy, "\"" + sKey + "\" holds " + std::to_string(anValues.size()) +
                                     " entries, not " + std::to_string(N));
        }
        std::copy(anValues.begin(), anValues.end(), pnValues->begin());
        return true;
    }
    bool Word(const std::string& sKey, std::string* psValue, std::string* psWhy)
    {
        const auto it = m_Values.find(sKey);
        if (it == m_Values.end()) {
            return Refuse(psWhy, "no \"" + sKey + "\" line");
        }
        std::istringstream in(it->second);
        in >> *psValue;
        m_Values.erase(it);
        return true;
    }
    // A line that files of earlier builds lack; false only when it is there and malformed.
    bool OptionalInt(const std::string& sKey, int32_t* pnValue, std::string* psWhy)
    {
        // When the line is missing, *pnValue keeps what the caller put there, so the caller's
        // starting value is the default.
        return m_Values.count(sKey) == 0 || Int(sKey, pnValue, psWhy);
    }
    bool OptionalWord(const std::string& sKey, std::string* psValue, std::string* psWhy)
    {
        return m_Values.count(sKey) == 0 || Word(sKey, psValue, psWhy);
    }
    // Every key must have been used.
    bool NoneLeft(std::string* psWhy) const
    {
        // The map is sorted, so the line named is the first unused key in alphabetical order, not
        // in file order.
        return m_Values.empty() || Refuse(psWhy, "unknown line \"" + m_Values.begin()->first + "\"");
    }

private:
    std::map<std::string, std::string> m_Values;
};

// "board" and 2 give "board 2". Writing and parsing both build their keys here, so they cannot
// drift apart.
std::string PlayerKey(const char* szWhat, int32_t nPlayer)
{
    return std::string(szWhat) + " " + std::to_string(nPlayer);
}

int32_t CountPieces(const std::array<int32_t, kSavedSlots>& anSlots)
{
    int32_t nCount = 0;
    for (int32_t nId : anSlots) {
        nCount += nId != kNoPiece ? 1 : 0;
    }
    return nCount;
}

// Every id in range and none twice; *pnCount is how many pieces the game holds in all.
bool CheckIds(const SavedGame& game, int32_t* pnCount, std::string* psWhy)
{
    std::array<bool, kPieceCount> abSeen{};
    *pnCount = 0;
    // Handles one entry: an empty one passes uncounted where the place may have gaps, and a piece
    // is counted once. The range test must come before abSeen is indexed with the id.
    auto see = [&](int32_t nId, bool bMayBeEmpty, const char* szWhere) {
        if (nId == kNoPiece && bMayBeEmpty) {
            return true;
        }
        if (!IsPieceId(nId)) {
            return Refuse(psWhy, "id " + std::to_string(nId) + " out of range in " + szWhere);
        }
        if (abSeen[nId]) {
            return Refuse(psWhy, "piece " + std::to_string(nId) + " twice (again in " + szWhere + ")");
        }
        abSeen[nId] = true;
        ++*pnCount;
        return true;
    };
    for (int32_t nId : game.m_anOrder) {
        if (!see(nId, true, "the stock")) {
            return false;
        }
    }
    // The frame checks a capture of the game every frame: each place's name is made once, not per id.
    for (size_t p = 0; p < game.m_aBoards.size(); ++p) {
        const std::string sWhere = PlayerKey("board", static_cast<int32_t>(p));
        for (int32_t nId : game.m_aBoards[p]) {
            if (!see(nId, true, sWhere.c_str())) {
                return false;
            }
        }
    }
    for (int32_t p = 0; p < kMaxPlayers; ++p) {
        const std::string sWhere = PlayerKey("rows", p);
        for (int32_t nId : game.m_aRows[static_cast<size_t>(p)]) {
            // Rows are plain lists without gaps, so an empty entry is an error here, unlike in the
            // stock, on a board or in the hand.
            if (!see(nId, false, sWhere.c_str())) {
                return false;
            }
        }
    }
    return see(game.m_nHand, true, "the hand");
}

bool CheckStock(const SavedGame& game, std::string* psWhy)
{
    // The extra slot lies outside the 105 entries that the loop below walks through, so it needs a
    // test of its own.
    if (game.m_anOrder[kExtraSlot] != kNoPiece) {
        return Refuse(psWhy, "the extra slot still holds a piece: the deal had not ended");
    }
    // Must hold before the loop below, where the take position is the base of an array index.
    if (game.m_nNextTake < 0 || game.m_nNextTake >= kStockEntries) {
        return Refuse(psWhy, "next-take " + std::to_string(game.m_nNextTake) + " is not a stock entry");
    }
    // Stack s begins at entry s * kStackHeight, so a valid start is a multiple of the height, up
    // to that of stack 12.
    if (game.m_nDealStart < 0 || game.m_nDealStart > kStackHeight * kHighestDealStack ||
        game.m_nDealStart % kStackHeight != 0) {
        return Refuse(psWhy,
                      "deal-start " + std::to_string(game.m_nDealStart) + " is not the top of stack 0..12");
    }
    if (game.m_nRemaining < 0 || game.m_nRemaining > kStockEntries) {
        return Refuse(psWhy, "remaining " + std::to_string(game.m_nRemaining) + " is out of range");
    }
    // Pieces are handed out in entry order from the take position, so what remains is the run of
    // m_nRemaining entries from there (wrapping after entry 104) and nothing else.
    for (int32_t i = 0; i < kStockEntries; ++i) {
        const int32_t nEntry = (game.m_nNextTake + i) % kStockEntries;
        const bool bHeld = game.m_anOrder[static_cast<size_t>(nEntry)] != kNoPiece;
        // With next-take 100 and remaining 7, entries 100..104, 0 and 1 must hold pieces and the
        // other 98 must be empty. A gap inside the run and a stray piece outside it both fail.
        if (bHeld != (i < game.m_nRemaining)) {
            return Refuse(psWhy, "the stock does not hold " + std::to_string(game.m_nRemaining) +
                                     " pieces in take order from entry " + std::to_string(game.m_nNextTake));
        }
    }
    return true;
}

bool CheckHolders(const SavedGame& game, std::string* psWhy)
{
    for (int32_t p = 0; p < game.m_nPlayers; ++p) {
        int32_t nHeld = CountPieces(game.m_aBoards[static_cast<size_t>(p)]);
        int32_t nWanted = kBoardPieces;
        // Only the human has a hand, and its piece counts with the board: 13 on the board and one
        // in hand make the 14 due before a take. The human holds 15 only at the put-down; while a
        // computer plays it is 14 again.
        if (p == 0) {
            nHeld += game.m_nHand != kNoPiece ? 1 : 0;
            nWanted = game.m_Step == SavedStep::HumanPutDown ? kTurnPieces : kBoardPieces;
        }
        if (nHeld != nWanted) {
            return Refuse(psWhy, "player " + std::to_string(p) + " holds " + std::to_string(nHeld) +
                                     " pieces, not " + std::to_string(nWanted));
        }
    }
    return true;
}

bool CheckTurn(const SavedGame& game, std::string* psWhy)
{
    const bool bComputer = game.m_Step == SavedStep::Computer;
    // The step and the turn must agree both ways: Computer goes with players 1 and up, the two
    // human steps with player 0.
    if (bComputer != (game.m_nTurn != 0) || game.m_nTurn < 0 || game.m_nTurn >= game.m_nPlayers) {
        return Refuse(psWhy, "step " + std::string(StepName(game.m_Step)) + " cannot be player " +
                                 std::to_string(game.m_nTurn) + "'s");
    }
    // A result of -1, for rows that no game could produce, fails here as well, since the turn is
    // known to be 0 or more.
    if (TurnFromRows(game) != game.m_nTurn) {
        return Refuse(psWhy, "the rows say it is not player " + std::to_string(game.m_nTurn) + "'s turn");
    }
    // The human opens the game with 15 pieces and puts one down without taking, so a take needs at
    // least one put-down before it.
    if (game.m_Step == SavedStep::HumanTake && game.m_aRows[0].empty()) {
        return Refuse(psWhy, "the human is due to take before the opening put-down");
    }
    // Only the human's take of the last piece leaves a turn to play with an empty stock.
    if (game.m_nRemaining == 0 && game.m_Step != SavedStep::HumanPutDown) {
        return Refuse(psWhy, "the stock is empty: the game is over");
    }
    return true;
}
}  // namespace

// The opening put-down is step 0. After one put-down the take is step 1 and the next put-down step
// 2; after two they are 3 and 4. No take comes before the opening, so asking for one with 0
// put-downs gives -1.
int32_t HintStep(int32_t nHumanPutDowns, bool bPutDown)
{
    return bPutDown ? 2 * nHumanPutDowns : 2 * nHumanPutDowns - 1;
}

// Steps count from 0, so the number of steps is the last one plus one. With three human put-downs
// that is 6 when a take is due (step 5), 7 when a put-down is due (step 6) and 5 while a computer
// plays (step 4).
int32_t MostHints(const SavedGame& game)
{
    const int32_t nPutDowns = static_cast<int32_t>(game.m_aRows[0].size());
    int32_t nLastStep = HintStep(nPutDowns - 1, true);  // a computer plays: the human put down last
    if (game.m_Step == SavedStep::HumanPutDown) {
        nLastStep = HintStep(nPutDowns, true);
    } else if (game.m_Step == SavedStep::HumanTake) {
        nLastStep = HintStep(nPutDowns, false);
    }
    // A Computer step with no human put-down gives -2 as the last step. CheckSavedGame calls this
    // before CheckTurn has refused such a game, so the result is held at 0.
    return std::max(0, nLastStep + 1);
}

// With three players, put-down counts 4, 3, 3 mean player 1 is due, 4, 4, 3 player 2 and 4, 4, 4
// the human. Counts 4, 3, 4 give -1, because player 2 cannot have played before player 1.
int32_t TurnFromRows(const SavedGame& game)
{
    if (game.m_nPlayers < 1 || game.m_nPlayers > kMaxPlayers) {
        return -1;
    }
    const size_t nHuman = game.m_aRows[0].size();
    int32_t nTurn = 0;
    for (int32_t p = 1; p < game.m_nPlayers; ++p) {
        const size_t nCount = game.m_aRows[static_cast<size_t>(p)].size();
        const bool bLevel = nCount == nHuman;
        // Adding on this side avoids subtracting from an unsigned count that may be 0.
        const bool bBehind = nCount + 1 == nHuman;
        if (!bLevel && !bBehind) {
            return -1;
        }
        // Here nTurn 0 means that nobody behind has been found yet. The first one found stays the
        // answer, and everyone after it must be behind too.
        if (bBehind && nTurn == 0) {
            nTurn = p;
        } else if (bLevel && nTurn != 0) {
            return -1;  // a player further on has played before this one
        }
    }
    return nTurn;
}

// Writes the value as it stands, without checking it. The order of the lines between the first and
// "end" is for the reader only, since parsing looks them up by key.
std::string FormatSavedGame(const SavedGame& game)
{
    std::ostringstream out;
    out << kFirstLine << kSavedGameVersion << '\n';
    out << "players: " << game.m_nPlayers << '\n';
    out << "turn: " << game.m_nTurn << '\n';
    out << "step: " << StepName(game.m_Step) << '\n';
    out << "hand: " << game.m_nHand << '\n';
    out << "pace: " << game.m_nPace << '\n';
    out << "computers: " << ComputerLevelName(game.m_Computers) << '\n';
    out << "hints: " << game.m_nHints << '\n';
    out << "game: " << game.m_nGame << '\n';
    out << "deal-start: " << game.m_nDealStart << '\n';
    out << "next-take: " << game.m_nNextTake << '\n';
    out << "remaining: " << game.m_nRemaining << '\n';
    AppendIds(out, "stock", game.m_anOrder);
    for (size_t p = 0; p < game.m_aBoards.size(); ++p) {
        AppendIds(out, PlayerKey("board", static_cast<int32_t>(p)).c_str(), game.m_aBoards[p]);
    }
    // The second condition keeps the index inside m_aRows, which has a fixed size, whatever
    // m_nPlayers says.
    for (int32_t p = 0; p < game.m_nPlayers && p < kMaxPlayers; ++p) {
        AppendIds(out, PlayerKey("rows", p).c_str(), game.m_aRows[static_cast<size_t>(p)]);
    }
    out << "end\n";
    return out.str();
}

bool ParseSavedGame(const std::string& sText, SavedGame* pGame, std::string* psWhy)
{
    Lines lines;
    if (!lines.Read(sText, psWhy)) {
        return false;
    }
    // Everything is read into this local value, so *pGame is untouched unless the whole text
    // passes.
    SavedGame game;
    std::string sStep;
    // The chain stops at the first failure, so *psWhy names the first bad line in this order and
    // is not overwritten by a later one.
    if (!lines.Int("players", &game.m_nPlayers, psWhy) || !lines.Int("turn", &game.m_nTurn, psWhy) ||
        !lines.Word("step", &sStep, psWhy) || !lines.Int("hand", &game.m_nHand, psWhy) ||
        !lines.Int("pace", &game.m_nPace, psWhy) || !lines.Int("deal-start", &game.m_nDealStart, psWhy) ||
        !lines.Int("next-take", &game.m_nNextTake, psWhy) ||
        !lines.Int("remaining", &game.m_nRemaining, psWhy) || !lines.Array("stock", &game.m_anOrder, psWhy)) {
        return false;
    }
    if (!StepFromName(sStep, &game.m_Step)) {
        return Refuse(psWhy, "unknown step \"" + sStep + "\"");
    }
    // Set beforehand so that a file without a "computers" line goes through LevelFromName like any
    // other.
    std::string sComputers = ComputerLevelName(ComputerLevel::Classic);
    if (!lines.OptionalWord("computers", &sComputers, psWhy) ||
        !lines.OptionalInt("hints", &game.m_nHints, psWhy) ||
        !lines.OptionalInt("game", &game.m_nGame, psWhy)) {
        return false;
    }
    if (!LevelFromName(sComputers, &game.m_Computers)) {
        return Refuse(psWhy, "unknown computers \"" + sComputers + "\"");
    }
    // Has to come before the boards are sized and the rows indexed by this number. CheckSavedGame
    // tests it again for values that were not parsed.
    if (game.m_nPlayers < 2 || game.m_nPlayers > kMaxPlayers) {
        return Refuse(psWhy, std::to_string(game.m_nPlayers) + " players");
    }
    game.m_aBoards.resize(static_cast<size_t>(game.m_nPlayers));
    for (int32_t p = 0; p < game.m_nPlayers; ++p) {
        std::vector<int32_t> anRow;
        if (!lines.Array(PlayerKey("board", p), &game.m_aBoards[static_cast<size_t>(p)], psWhy) ||
            !lines.Ints(PlayerKey("rows", p), &anRow, psWhy)) {
            return false;
        }
        game.m_aRows[static_cast<size_t>(p)] = anRow;
    }
    // Keys are asked for only up to the player count, so a "board 3" line in a game of three is
    // left over and refused as unknown.
    if (!lines.NoneLeft(psWhy) || !CheckSavedGame(game, psWhy)) {
        return false;
    }
    *pGame = std::move(game);
    return true;
}

bool CheckSavedGame(const SavedGame& game, std::string* psWhy)
{
    // The later checks index the boards by player number, so the two counts must agree before
    // anything else is looked at.
    if (game.m_nPlayers < 2 || game.m_nPlayers > kMaxPlayers ||
        game.m_aBoards.size() != static_cast<size_t>(game.m_nPlayers)) {
        return Refuse(psWhy, std::to_string(game.m_nPlayers) + " players with " +
                                 std::to_string(game.m_aBoards.size()) + " boards");
    }
    // m_aRows always has kMaxPlayers lists; those beyond the players must be empty, because
    // CheckIds counts the pieces in all of them.
    for (int32_t p = game.m_nPlayers; p < kMaxPlayers; ++p) {
        if (!game.m_aRows[static_cast<size_t>(p)].empty()) {
            return Refuse(psWhy, "put-downs of player " + std::to_string(p) + ", who does not play");
        }
    }
    if (game.m_nPace < 0 || game.m_nPace > kMaxPace) {
        return Refuse(psWhy, "pace " + std::to_string(game.m_nPace) + " is out of range");
    }
    if (game.m_nGame < 0) {
        return Refuse(psWhy, "game " + std::to_string(game.m_nGame) + " is out of range");
    }
    const int32_t nMostHints = MostHints(game);
    if (game.m_nHints < 0 || game.m_nHints > nMostHints) {
        return Refuse(psWhy, "hints " + std::to_string(game.m_nHints) + " is out of range (0.." +
                                 std::to_string(nMostHints) + " so far in this game)");
    }
    int32_t nCount = 0;
    if (!CheckIds(game, &nCount, psWhy)) {
        return false;
    }
    // CheckIds has already ruled out repeats and ids out of range, so a full count means that
    // every piece is in exactly one place.
    if (nCount != kPieceCount) {
        return Refuse(psWhy, std::to_string(nCount) + " pieces in stock, boards, hand and rows, not 106");
    }
    // CheckTurn comes last: its test for an empty stock trusts m_nRemaining, which CheckStock has
    // matched against the entries.
    return CheckStock(game, psWhy) && CheckHolders(game, psWhy) && CheckTurn(game, psWhy);
}
