#pragma once
// Gives the library's match patterns the game's scores and match effects, and announces when
// done. The patterns are process-wide; every level start sets them again, to the same values.

#include "genericswitcher/model/MatchPatternEnum.h"
#include "robotlegs/Actor.h"

class MatchPatternsLoaderService : public Robotlegs::Actor
{
public:
    explicit MatchPatternsLoaderService(Robotlegs::ServiceLocator& locator);
    ~MatchPatternsLoaderService() override;

    // Replaces each pattern's effects and score, then announces LOAD_COMPLETE.
    void Load();
    bool HasDataBeenLoaded() const { return loaded; }

private:
    bool loaded;
};
