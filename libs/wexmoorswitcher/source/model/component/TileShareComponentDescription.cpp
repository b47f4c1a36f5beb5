#include "genericswitcher/model/component/TileShareComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/TileShareComponent.h"
#include "genericswitcher/model/component/TileShareComponentDescriptionDTO.h"

namespace GenericSwitcher
{
TileShareComponentDescription::TileShareComponentDescription()
    : lockObjectInTile(false), followObjectFromTile(false), preventsMatchesAtTile(false), preventsObjectRemoval(false)
{
}

void TileShareComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    const TileShareComponentDescriptionDTO* settings = dynamic_cast<const TileShareComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("TileShareComponentDescription: given settings of another component kind");
        return;
    }
    lockObjectInTile = settings->GetLockObjectInTile();
    followObjectFromTile = settings->GetFollowObjectFromTile();
    preventsMatchesAtTile = settings->GetPreventsMatchesAtTile();
    preventsObjectRemoval = settings->GetPreventsObjectRemoval();
}

SP<AbstractComponent> TileShareComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<TileShareComponent>(SP<TileShareComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
