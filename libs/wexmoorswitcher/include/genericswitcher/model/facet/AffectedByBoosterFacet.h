#pragma once
// A board object that boosters act on.

#include "genericswitcher/model/component/AffectedByBoosterComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class AffectedByBoosterFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit AffectedByBoosterFacet(const SP<Entity>& entity);

    // A board object with a AffectedByBoosterComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    // True when the id fits in 32 bits and is one of the type's booster ids.
    bool isAffectedByBooster(unsigned long long boosterId) const;

private:
    AffectedByBoosterComponent* affectedByBoosterComponent = nullptr;
};
} // namespace GenericSwitcher
