#pragma once
// Whether a level's description can start and be won, asked of the game's own board: past the
// description's rules (LevelDTO::IsPlayable), the level is started headless as the map starts it,
// with a few first seeds, and its board must be made every time, with enough of each target's
// pieces that do not come. The board module is built on the first level that gets this far and
// kept for the next.
//
//     LevelStartCheck check;
//     std::string why;
//     if (!check.Check(levelNode, why)) ...

#include "core/base/SP.h"

#include <memory>
#include <string>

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
    static const unsigned int NUMBER_OF_SEEDS = 3;

    LevelStartCheck();
    ~LevelStartCheck();
    LevelStartCheck(const LevelStartCheck&) = delete;
    LevelStartCheck& operator=(const LevelStartCheck&) = delete;

    // False, with the first reason in why, when the level cannot start or cannot be won.
    bool Check(const Json::CJsonNode& level, std::string& why);

private:
    std::unique_ptr<HeadlessLevelHost> host;
};
