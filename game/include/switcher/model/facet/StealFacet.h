#pragma once
// The steal creature on the board: its settings and its knocked-out counter.

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/component/StealComponent.h"

class StealFacet : public GenericSwitcher::BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit StealFacet(const SP<GenericSwitcher::Entity>& entity);

    // A board object with a StealComponent.
    static bool EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity);

    const SP<StealComponent>& GetStealComponent() const { return stealComponent; }

private:
    SP<StealComponent> stealComponent;
};
