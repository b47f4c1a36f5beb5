#pragma once
// Gives the library's match patterns the game's scores and match effects, and announces when
// done. The patterns are process-wide; every level start sets them again, to the same values.

#include "genericswitcher/model/MatchPatternEnum.h"
#include "robotlegs/Actor.h"
#include "wexmoorcommon/utils/TypeMapping.h"

namespace GenericSwitcher
{
class IMatchEffect;
}

class MatchPatternsLoaderService : public Robotlegs::Actor
{
public:
    // The level's match effects by the FNV hash of their class name.
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IMatchEffect, unsigned long> MatchEffectMapping;

    explicit MatchPatternsLoaderService(Robotlegs::ServiceLocator& locator);
    ~MatchPatternsLoaderService() override;

    // Replaces each pattern's effects and score, then announces LOAD_COMPLETE.
    void Load();
    bool HasDataBeenLoaded() const { return loaded; }

    // A factory that makes the named effect from the level's match-effect mapping when a match
    // of the pattern is applied; a class nobody registered is logged once and makes nothing.
    static GenericSwitcher::MatchPatternEnum::EffectFactory MakeEffectFactory(const char* className);

private:
    bool loaded;
};
