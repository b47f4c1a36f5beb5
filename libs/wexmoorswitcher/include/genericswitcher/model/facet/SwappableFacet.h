#pragma once
// A board object the player can swap.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/SwappableComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class SwappableFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit SwappableFacet(const SP<Entity>& entity);

    // A board object with a SwappableComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    const CVector<CString>& GetSwapEffectClasses() const;
    bool HasSwapEffectClasses() const;
    CVector<unsigned int> GetValidSwapEffectIds() const;
    CVector<unsigned int> GetInvalidSwapEffectIds() const;
    bool HasValidSwapEffectIds() const;
    bool HasInvalidSwapEffectIds() const;

private:
    SwappableComponent* swappableComponent = nullptr;
};
} // namespace GenericSwitcher
