#pragma once
// A board object that turns objects into others.

#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class TransformerFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit TransformerFacet(const SP<Entity>& entity);

    // A board object with a TransformerComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    // The transformation map is read through the component's description.
    const SP<TransformerComponent>& GetTransformerComponent() const { return transformerComponent; }

private:
    SP<TransformerComponent> transformerComponent;
};
} // namespace GenericSwitcher
