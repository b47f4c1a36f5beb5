/*
 * Makes cell components that start from this description; Init takes nothing from its settings.
 */
#include "genericswitcher/model/component/TileCoordinatesComponentDescription.h"

#include "genericswitcher/model/component/TileCoordinatesComponent.h"

namespace GenericSwitcher
{
void TileCoordinatesComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

// self must be the handle of this very description, as the new component keeps it and the cast
// relies on its type.
SP<AbstractComponent> TileCoordinatesComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(
        MakeSP<TileCoordinatesComponent>(SP<TileCoordinatesComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
