// Plays seeded headless games between computer levels and prints how they ended.
// Usage: dorim_simulate [--players N] [--strong K] [--games G] [--seed S] [--stock uniform|shuffle]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/QuietStdout.h"
#include "game/SimulatedGame.h"

namespace {
struct Options {
    int32_t nPlayers = 2;
    int32_t nStrong = 1;
    int32_t nGames = 10000;
    uint64_t nSeed = 1;
    StockSource source = StockSource::Uniform;
};

// Reads the arguments as name and value pairs over the defaults in options; a repeated name takes
// its last value. Returns false for an unknown name, a bad stock word or a number out of range.
// The ranges are checked after the loop because the limit on strong seats depends on the number of
// players, which may come later.
bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* szValue = argv[i + 1];
        if (name == "--players") {
            options.nPlayers = std::atoi(szValue);
        } else if (name == "--strong") {
            options.nStrong = std::atoi(szValue);
        } else if (name == "--games") {
            options.nGames = std::atoi(szValue);
        } else if (name == "--seed") {
            options.nSeed = std::strtoull(szValue, nullptr, 10);
        } else if (name == "--stock" &&
                   (std::strcmp(szValue, "uniform") == 0 || std::strcmp(szValue, "shuffle") == 0)) {
            options.source =
                std::strcmp(szValue, "shuffle") == 0 ? StockSource::Shuffle : StockSource::Uniform;
        } else {
            return false;
        }
    }
    // The program name plus whole pairs makes an odd argc. With "--games 5 --seed" argc is 4: the
    // loop never looks at the lone --seed, and this test rejects it.
    return argc % 2 == 1 && options.nPlayers >= 2 && options.nPlayers <= 4 && options.nStrong >= 0 &&
           options.nStrong <= options.nPlayers && options.nGames > 0;
}

// A percentage that is 0 when the whole is 0, so a run in which no game was won prints 0.0 instead
// of dividing by zero. The leading 100.0 makes the division floating point: 1 of 3 gives 33.3.
double Share(int32_t nPart, int32_t nWhole)
{
    return nWhole > 0 ? 100.0 * nPart / nWhole : 0.0;
}
}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s [--players 2..4] [--strong K] [--games G] [--seed S] [--stock uniform|shuffle]\n",
            argv[0]);
        return 2;
    }
    MatchTally tally;
    {
        QuietStdout quiet;  // the computers' "User" lines
        tally = PlayMatch(options.nPlayers, options.nStrong, options.nGames, options.nSeed, options.source);
    }
    std::printf("players %d, strong seats %d, games %d, seed %llu, stock %s\n", options.nPlayers,
                options.nStrong, tally.nGames, static_cast<unsigned long long>(options.nSeed),
                options.source == StockSource::Shuffle ? "shuffle" : "uniform");
    std::printf("won %d, stock ran out %d (%.1f%% of games)\n", tally.Won(), tally.nStockOuts,
                Share(tally.nStockOuts, tally.nGames));
    // Strong wins and the seat wins below are shares of the won games, whereas the stock-outs
    // above are a share of all games.
    std::printf("strong wins %d (%.1f%% of won games)\n", tally.nStrongWins,
                Share(tally.nStrongWins, tally.Won()));
    for (int32_t p = 0; p < options.nPlayers; ++p) {
        std::printf("seat %d wins %d (%.1f%%)\n", p, tally.anSeatWins[static_cast<size_t>(p)],
                    Share(tally.anSeatWins[static_cast<size_t>(p)], tally.Won()));
    }
    return 0;
}
