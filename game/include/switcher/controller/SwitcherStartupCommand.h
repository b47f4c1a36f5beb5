#pragma once
// The level's first step: load the match patterns, then the entity descriptions. The game is
// prepared once both report their data loaded.

#include "robotlegs/Command.h"

class EntityDescriptionLoaderService;
class MatchPatternsLoaderService;

class SwitcherStartupCommand : public Robotlegs::Command
{
public:
    explicit SwitcherStartupCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    MatchPatternsLoaderService* matchPatternsLoader;
    EntityDescriptionLoaderService* entityDescriptionLoader;
};
