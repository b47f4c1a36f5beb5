#pragma once
// Plays levels to their end on the game's headless level host: an agent taps one of the board's
// possible swaps at every new turn, chosen by its own generator from the seed; now and then it
// uses one of the level's boosters instead: an instant one at once, a selectable one on the
// proposed tile or a tapped one, accepted once the booster has its tile (else put back). The
// level's random numbers follow the same seed, so one seed plays one game. The level screen is
// stood in for where play needs it: the goal banner finishes one frame after the game starts,
// and the extra-moves offer is declined.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "switcher/host/HeadlessLevelHost.h"

#include <string>

class GrellSwitcherLevelDTO;

namespace GenericSwitcher
{
class SwitcherBoosterDTO;
}

struct SLevelSimulationResult
{
    unsigned int levelId = 0;
    // Whether the level reported its end; false when it ran out of frames first.
    bool ended = false;
    bool completed = false;
    unsigned int score = 0;
    unsigned int stars = 0;
    // The reported result's name ("finished_success", ...), empty without one.
    std::string result;
    unsigned int movesUsed = 0;
    unsigned int movesAllowed = 0;
    // The move during which every item target was first met; 0 when they never were.
    unsigned int targetsMetAtMove = 0;
    // Passes with matches after the first of each move, summed over the level.
    unsigned int cascades = 0;
    unsigned int frames = 0;
    bool heroMode = false;
    unsigned int boostersUsed = 0;
    unsigned int steals = 0;
    unsigned int knockedOut = 0;
    // Announcements of the game's match, swap, removal and booster effects.
    unsigned int effects = 0;
};

class LevelSimulation
{
public:
    // The entity descriptions are read from the bundle folder that is set.
    LevelSimulation();

    // Plays the level to its end, or for at most maxFrames frames of 1/60 s, with the boosters
    // given, each usable as often as its amount says.
    SLevelSimulationResult Play(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
                                const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters =
                                    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>(),
                                unsigned int maxFrames = 100000);

    // Of so many turns, the agent tries a booster at one.
    static const int BOOSTER_CHANCE = 6;

private:
    HeadlessLevelHost host;
};
