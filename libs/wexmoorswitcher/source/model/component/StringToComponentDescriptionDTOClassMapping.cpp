#include "model/component/StringToComponentDescriptionDTOClassMapping.h"

#include "model/component/AffectedByBoosterComponentDescriptionDTO.h"
#include "model/component/CollectibleComponentDescriptionDTO.h"
#include "model/component/CollectionPointComponentDescriptionDTO.h"
#include "model/component/CollectionScoreComponentDescriptionDTO.h"
#include "model/component/DestructibleComponentDescriptionDTO.h"
#include "model/component/EmptySpaceViewComponentDescriptionDTO.h"
#include "model/component/GravityComponentDescriptionDTO.h"
#include "model/component/InstanceIdComponentDescriptionDTO.h"
#include "model/component/MatchableComponentDescriptionDTO.h"
#include "model/component/PathBlockingComponentDescriptionDTO.h"
#include "model/component/RemovableComponentDescriptionDTO.h"
#include "model/component/SpawnerComponentDescriptionDTO.h"
#include "model/component/SwappableComponentDescriptionDTO.h"
#include "model/component/TileCoordinatesComponentDescriptionDTO.h"
#include "model/component/TileShareComponentDescriptionDTO.h"
#include "model/component/ViewComponentDescriptionDTO.h"
#include "model/component/TransformerComponentDescriptionDTO.h"

namespace GenericSwitcher
{
StringToComponentDescriptionDTOClassMapping::StringToComponentDescriptionDTOClassMapping()
{
    AddTypeMapping<AffectedByBoosterComponentDescriptionDTO>("affectedByBoosters");
    AddTypeMapping<CollectibleComponentDescriptionDTO>("collectible");
    AddTypeMapping<CollectionPointComponentDescriptionDTO>("collectionPoint");
    AddTypeMapping<CollectionScoreComponentDescriptionDTO>("collectionScore");
    AddTypeMapping<DestructibleComponentDescriptionDTO>("destructible");
    AddTypeMapping<EmptySpaceViewComponentDescriptionDTO>("emptySpaceView");
    AddTypeMapping<GravityComponentDescriptionDTO>("gravity");
    AddTypeMapping<InstanceIdComponentDescriptionDTO>("instanceId");
    AddTypeMapping<MatchableComponentDescriptionDTO>("matchable");
    AddTypeMapping<PathBlockingComponentDescriptionDTO>("pathBlocking");
    AddTypeMapping<RemovableComponentDescriptionDTO>("removable");
    AddTypeMapping<SpawnerComponentDescriptionDTO>("spawner");
    AddTypeMapping<SwappableComponentDescriptionDTO>("swappable");
    AddTypeMapping<TileCoordinatesComponentDescriptionDTO>("tileCoordinates");
    AddTypeMapping<TileShareComponentDescriptionDTO>("tileShare");
    AddTypeMapping<ViewComponentDescriptionDTO>("view");
    AddTypeMapping<TransformerComponentDescriptionDTO>("transformer");
}
} // namespace GenericSwitcher
