#pragma once
// A board object that takes hits until it is destroyed.

#include "core/strings/CString.h"
#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class DestructibleFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit DestructibleFacet(const SP<Entity>& entity);

    // A board object with a DestructibleComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    bool GetFromOutline() const;
    bool GetFromOwnCoordinates() const;
    void DecreaseCurrentHealth();
    bool IsDead() const;
    const CString& GetCurrentHealthStageAnimationName() const;
    bool HasHealthStageAnimationNames() const;

private:
    DestructibleComponent* destructibleComponent = nullptr;
};
} // namespace GenericSwitcher
