/*
 * Copies the tile sharing flags out of a parsed DTO and makes components that refer to this
 * description.
 */
#include "genericswitcher/model/component/TileShareComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/TileShareComponent.h"
#include "genericswitcher/model/component/TileShareComponentDescriptionDTO.h"

namespace GenericSwitcher
{
TileShareComponentDescription::TileShareComponentDescription() {}

void TileShareComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    // The cast yields null for a null dto as well as for another kind; either way the error is
    // logged and the present settings stay.
    const TileShareComponentDescriptionDTO* settings = dynamic_cast<const TileShareComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("TileShareComponentDescription: given settings of another component kind");
        return;
    }
    // The qualified call assigns only the TileShareSettings part, which both classes have in
    // common.
    TileShareSettings::operator=(*settings);
}

SP<AbstractComponent> TileShareComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<TileShareComponent>(SP<TileShareComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
