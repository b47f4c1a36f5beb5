// grell_simulate: plays every level of the bundle headless with a seeded agent and the boosters
// of the bundle's booster file, one use each, and prints, per level, how it ended and at which
// move its targets were met. The same seed plays the same games.
//
//     grell_simulate [--res DIR] [--seed N] [--thresholds A,B,C] [--check-replay]
//
// --check-replay plays each level twice and fails when the two games differ.

#include "LevelSimulation.h"
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifndef GRELL_RES_DIR
// Applies only when the build defines no directory, and is relative to the working directory.
#define GRELL_RES_DIR "res"
#endif

namespace
{
struct SOptions
{
    std::string resDirectory = GRELL_RES_DIR;
    unsigned int seed = 1;
    // Empty until ReadOptions puts in its default values.
    CVector<unsigned int> thresholds;
    bool checkReplay = false;
};

// Reads a comma-separated list: "50,75,100" is cut at each comma and gives 50, 75 and 100. On
// false the list may already be cleared or partly filled, so the caller has to give up.
bool ReadThresholds(const char* text, CVector<unsigned int>& thresholds)
{
    thresholds.Clear();
    std::string rest(text);
    while (!rest.empty())
    {
        const size_t comma = rest.find(',');
        // Without a comma, find returns npos and substr takes the whole rest, which is the last
        // number.
        const std::string number = rest.substr(0, comma);
        char* end = nullptr;
        const unsigned long value = std::strtoul(number.c_str(), &end, 10);
        // Turns down an empty piece, as in "50,,75", anything left over after the digits, as in
        // "50x", and values above 1000000. The limit also makes the narrowing to unsigned int
        // below lossless.
        if (number.empty() || end == nullptr || *end != '\0' || value > 1000000ul)
            return false;
        thresholds.PushBack(static_cast<unsigned int>(value));
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    // An empty argument never enters the loop and is refused here.
    return thresholds.GetSize() > 0;
}

bool ReadOptions(int argc, char** argv, SOptions& options)
{
    // The level files carry no star thresholds; the backend gives them. These stand in.
    options.thresholds.PushBack(50);
    options.thresholds.PushBack(75);
    options.thresholds.PushBack(100);
    for (int i = 1; i < argc; ++i)
    {
        // An option that needs a value but stands last fails its test, falls through to the final
        // else and so leads to the usage text.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--res") == 0 && hasValue)
            options.resDirectory = argv[++i];
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            options.seed = static_cast<unsigned int>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--thresholds") == 0 && hasValue)
        {
            // The list replaces the defaults instead of adding to them, because ReadThresholds
            // clears it first.
            if (!ReadThresholds(argv[++i], options.thresholds))
                return false;
        }
        else if (std::strcmp(argv[i], "--check-replay") == 0)
            options.checkReplay = true;
        else
            return false;
    }
    return true;
}

// Compares everything that play can change. The level id and the allowed moves are left out
// because they are copied from the level. A new result field has to be added here by hand, or a
// replay check will not notice it.
bool SameGame(const SLevelSimulationResult& first, const SLevelSimulationResult& second)
{
    return first.ended == second.ended && first.completed == second.completed && first.score == second.score &&
           first.stars == second.stars && first.result == second.result && first.movesUsed == second.movesUsed &&
           first.targetsMetAtMove == second.targetsMetAtMove && first.cascades == second.cascades &&
           first.frames == second.frames && first.heroMode == second.heroMode &&
           first.boostersUsed == second.boostersUsed && first.steals == second.steals &&
           first.knockedOut == second.knockedOut && first.effects == second.effects;
}

void Print(const std::string& fileName, const SLevelSimulationResult& result)
{
    std::cout << fileName << ": level " << result.levelId << " ";
    // Only the end events fill in score and stars, so a game that did not end prints both as 0.
    if (!result.ended)
        std::cout << "did not end";
    else
        std::cout << (result.completed ? "completed" : "failed") << " (" << result.result << ")";
    std::cout << ", stars " << result.stars << ", score " << result.score << ", moves " << result.movesUsed << "/"
              << result.movesAllowed << ", targets "
              << (result.targetsMetAtMove == 0 ? std::string("not met")
                                               : "met at move " + std::to_string(result.targetsMetAtMove))
              << ", cascades " << result.cascades << ", boosters " << result.boostersUsed << ", steals "
              << result.steals << " (knocked out " << result.knockedOut << "), effects " << result.effects
              << (result.heroMode ? ", hero mode" : "") << "\n";
}
} // namespace

// Exits with 2 for bad arguments, 1 when there are no levels or something failed, and 0 otherwise.
int main(int argc, char** argv)
{
    SOptions options;
    if (!ReadOptions(argc, argv, options))
    {
        std::cerr << "usage: grell_simulate [--res DIR] [--seed N] [--thresholds A,B,C] [--check-replay]\n";
        return 2;
    }
    // Must come before the simulation is created and the files are read, as both depend on the
    // bundle folder.
    CFileFolders::SetBundleDirectory(options.resDirectory.c_str());

    std::vector<std::string> fileNames;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and sets
    // error instead of throwing.
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(std::filesystem::path(options.resDirectory) / "levels", error))
    {
        if (entry.path().extension() == ".json")
            fileNames.push_back(entry.path().filename().string());
    }
    if (error || fileNames.empty())
    {
        std::cerr << "grell_simulate: no level files in " << options.resDirectory << "/levels\n";
        return 1;
    }
    // A directory is listed in no set order, and sorting by text would put level 10 before level
    // 2, so the ids in the names are compared.
    std::sort(fileNames.begin(), fileNames.end(),
              [](const std::string& a, const std::string& b)
              {
                  return GrellSwitcherLevelFile::LevelIdFromFileName(a.c_str()) <
                         GrellSwitcherLevelFile::LevelIdFromFileName(b.c_str());
              });

    // Without the file the levels are played without boosters.
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    GrellBoosterFile::Read("res/boosters.json", 1, boosters);

    // One simulation serves all levels, since each Play builds its game anew.
    LevelSimulation simulation;
    int failures = 0;
    for (const std::string& fileName : fileNames)
    {
        SP<GrellSwitcherLevelDTO> level;
        const std::string path = "res/levels/" + fileName;
        if (!GrellSwitcherLevelFile::Read(path.c_str(), GrellSwitcherLevelFile::LevelIdFromFileName(fileName.c_str()),
                                          options.thresholds, level))
        {
            std::cout << fileName << ": cannot be read\n";
            ++failures;
            continue;
        }
        const SLevelSimulationResult result = simulation.Play(level, options.seed, boosters);
        Print(fileName, result);
        // A lost game is a normal outcome; only one that ran out of frames counts as a failure.
        if (!result.ended)
            ++failures;
        // The second game is played only when asked for. It runs on the same simulation, so
        // anything carried over from the first game would show up as a difference too.
        if (options.checkReplay && !SameGame(result, simulation.Play(level, options.seed, boosters)))
        {
            std::cout << fileName << ": a second game with seed " << options.seed << " went differently\n";
            ++failures;
        }
    }
    // The count itself is not returned, because many systems keep only the low eight bits of an
    // exit status, and 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}
