#pragma once
// Once the match patterns and the entity descriptions are both loaded, prepares the game and
// announces it prepared. Later reports of a load find the game prepared and do nothing.

#include "robotlegs/Command.h"

class EntityDescriptionLoaderService;
class LevelFlowModel;
class MatchPatternsLoaderService;

class PrepareGameIfAllDataHasBeenLoadedCommand : public Robotlegs::Command
{
public:
    explicit PrepareGameIfAllDataHasBeenLoadedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;
    bool HasAllDataBeenLoaded() const;

private:
    MatchPatternsLoaderService* matchPatternsLoader;
    EntityDescriptionLoaderService* entityDescriptionLoader;
    LevelFlowModel* levelFlow;
};
