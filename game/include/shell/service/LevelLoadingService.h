#pragma once
// Builds the shell's levels once the game services exist: one level per star-level definition
// (at most MAX_LEVELS, in id order) with the player's progress, the cached toplist, its episode
// and its description; then the episodes' unlock flags, then LOADING_COMPLETE. Descriptions
// replaced later (a kept level file that passed its check) are copied into the levels again.

#include "derar/starlevel/CStarLevel.h"
#include "robotlegs/Actor.h"
#include "wexmoorcommon/flash/Event.h"

class IDerarService;
class ILevelsModel;
class Level;
class LevelDTO;

class LevelLoadingServiceEvent : public Flash::Event
{
public:
    static constexpr CStringId LOADING_COMPLETE{"LevelLoadingServiceEvent::LOADING_COMPLETE"};

    explicit LevelLoadingServiceEvent(const CStringId& type) : Flash::Event(type) {}
};

class LevelLoadingService : public Robotlegs::Actor
{
public:
    static constexpr int MAX_LEVELS = 160;

    explicit LevelLoadingService(Robotlegs::ServiceLocator& locator);
    ~LevelLoadingService() override;
    LevelLoadingService(const LevelLoadingService&) = delete;
    LevelLoadingService& operator=(const LevelLoadingService&) = delete;

    void LoadLevels();

    // Copies a description into a level: the game mode named by no mode leaves the level
    // without mode and configuration.
    static void InjectLevelDTO(Level& level, const LevelDTO& dto);

private:
    void CreateLevels();
    CVector<bool> CalculateIsEpisodeUnlocked();
    void InjectLevelData() const;
    // A level the star levels do not know is unlocked and unplayed.
    Derar::CStarLevel GetStarLevel(unsigned int levelId) const;

    IDerarService* derarService;
    ILevelsModel* levelsModel;
    unsigned long replacedListener = 0;
};
