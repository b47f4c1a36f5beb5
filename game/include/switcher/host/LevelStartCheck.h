#pragma once
// Whether a level's description can start and be won, asked of the game's own board: past the
// description's rules (LevelDTO::IsPlayable), the level is started headless as the map starts it,
// with a few first seeds, and its board must be made every time, with enough of each target's
// pieces that do not come. The board module is built on the first level that gets this far and
// kept for the next. A level described exactly as one found playable before (or as the bundle
// describes it, see TrustFile) is not started again: a run's first download stays one frame long.
//
//     LevelStartCheck check;
//     std::string why;
//     if (!check.Check(levelNode, why)) ...

#include "core/base/SP.h"

#include <memory>
#include <string>
#include <unordered_set>

class HeadlessLevelHost;

namespace Json
{
class CJsonNode;
}

class LevelStartCheck
{
public:
    // The first seeds a level is started with; a board that cannot be made with one of them
    // could fail a player.
    static constexpr unsigned int NUMBER_OF_SEEDS = 3;

    LevelStartCheck();
    ~LevelStartCheck();
    LevelStartCheck(const LevelStartCheck&) = delete;
    LevelStartCheck& operator=(const LevelStartCheck&) = delete;

    // False, with the first reason in why, when the level cannot start or cannot be won.
    bool Check(const Json::CJsonNode& level, std::string& why);
    // Takes every level of the level file at path as playable as described; the bundle's own
    // file ships with the game and is tested with it. False when it cannot be read.
    bool TrustFile(const char* path);
    // How many boards the check has started, one per seed: a level taken as playable before
    // starts none.
    unsigned int GetStarts() const { return starts; }

private:
    std::unique_ptr<HeadlessLevelHost> host;
    // The descriptions, as compact JSON, found or taken as playable.
    std::unordered_set<std::string> playable;
    unsigned int starts = 0;
};
