#pragma once
// A board object with effects on removal.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/RemovableComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class RemovableFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit RemovableFacet(const SP<Entity>& entity);

    // A board object with a RemovableComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    bool HasRemoveEffectClasses() const;
    const CVector<CString>& GetRemoveEffectClassNames() const;

private:
    RemovableComponent* removableComponent = nullptr;
};
} // namespace GenericSwitcher
