#pragma once
// An entity that can be drawn; it needs no cell, so it is not a board-object facet.

#include "genericswitcher/model/component/ViewComponent.h"
#include "genericswitcher/model/facet/Facet.h"

namespace GenericSwitcher
{
class ViewFacet : public Facet
{
public:
    // Takes the component without testing for it.
    explicit ViewFacet(const SP<Entity>& entity);

    // The entity has a ViewComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    const SP<ViewComponent>& GetViewComponent() const { return viewComponent; }

    // The component's scene object; an empty SP when the facet has no component.
    template <typename AssetSource>
    auto CreateSceneObject(AssetSource& assets) const -> decltype(assets.CreateSceneObject(CStringId()))
    {
        if (viewComponent.IsNull())
            return decltype(assets.CreateSceneObject(CStringId()))();
        return viewComponent->CreateSceneObject(assets);
    }

private:
    SP<ViewComponent> viewComponent;
};
} // namespace GenericSwitcher
