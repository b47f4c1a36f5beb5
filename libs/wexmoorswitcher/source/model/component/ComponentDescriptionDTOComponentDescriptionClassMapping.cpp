#include "model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"

#include "model/component/AffectedByBoosterComponentDescription.h"
#include "model/component/AffectedByBoosterComponentDescriptionDTO.h"
#include "model/component/CollectibleComponentDescription.h"
#include "model/component/CollectibleComponentDescriptionDTO.h"
#include "model/component/CollectionPointComponentDescription.h"
#include "model/component/CollectionPointComponentDescriptionDTO.h"
#include "model/component/CollectionScoreComponentDescription.h"
#include "model/component/CollectionScoreComponentDescriptionDTO.h"
#include "model/component/DestructibleComponentDescription.h"
#include "model/component/DestructibleComponentDescriptionDTO.h"
#include "model/component/EmptySpaceViewComponentDescription.h"
#include "model/component/EmptySpaceViewComponentDescriptionDTO.h"
#include "model/component/GravityComponentDescription.h"
#include "model/component/GravityComponentDescriptionDTO.h"
#include "model/component/InstanceIdComponentDescription.h"
#include "model/component/InstanceIdComponentDescriptionDTO.h"
#include "model/component/MatchableComponentDescription.h"
#include "model/component/MatchableComponentDescriptionDTO.h"
#include "model/component/PathBlockingComponentDescription.h"
#include "model/component/PathBlockingComponentDescriptionDTO.h"
#include "model/component/RemovableComponentDescription.h"
#include "model/component/RemovableComponentDescriptionDTO.h"
#include "model/component/SpawnerComponentDescription.h"
#include "model/component/SpawnerComponentDescriptionDTO.h"
#include "model/component/SwappableComponentDescription.h"
#include "model/component/SwappableComponentDescriptionDTO.h"
#include "model/component/TileCoordinatesComponentDescription.h"
#include "model/component/TileCoordinatesComponentDescriptionDTO.h"
#include "model/component/TileShareComponentDescription.h"
#include "model/component/TileShareComponentDescriptionDTO.h"
#include "model/component/ViewComponentDescription.h"
#include "model/component/ViewComponentDescriptionDTO.h"
#include "model/component/TransformerComponentDescription.h"
#include "model/component/TransformerComponentDescriptionDTO.h"

namespace GenericSwitcher
{
ComponentDescriptionDTOComponentDescriptionClassMapping::ComponentDescriptionDTOComponentDescriptionClassMapping()
{
    AddTypeMapping<AffectedByBoosterComponentDescription>(ClassIdentityOf<AffectedByBoosterComponentDescriptionDTO>());
    AddTypeMapping<CollectibleComponentDescription>(ClassIdentityOf<CollectibleComponentDescriptionDTO>());
    AddTypeMapping<CollectionPointComponentDescription>(ClassIdentityOf<CollectionPointComponentDescriptionDTO>());
    AddTypeMapping<CollectionScoreComponentDescription>(ClassIdentityOf<CollectionScoreComponentDescriptionDTO>());
    AddTypeMapping<DestructibleComponentDescription>(ClassIdentityOf<DestructibleComponentDescriptionDTO>());
    AddTypeMapping<EmptySpaceViewComponentDescription>(ClassIdentityOf<EmptySpaceViewComponentDescriptionDTO>());
    AddTypeMapping<GravityComponentDescription>(ClassIdentityOf<GravityComponentDescriptionDTO>());
    AddTypeMapping<InstanceIdComponentDescription>(ClassIdentityOf<InstanceIdComponentDescriptionDTO>());
    AddTypeMapping<MatchableComponentDescription>(ClassIdentityOf<MatchableComponentDescriptionDTO>());
    AddTypeMapping<PathBlockingComponentDescription>(ClassIdentityOf<PathBlockingComponentDescriptionDTO>());
    AddTypeMapping<RemovableComponentDescription>(ClassIdentityOf<RemovableComponentDescriptionDTO>());
    AddTypeMapping<SpawnerComponentDescription>(ClassIdentityOf<SpawnerComponentDescriptionDTO>());
    AddTypeMapping<SwappableComponentDescription>(ClassIdentityOf<SwappableComponentDescriptionDTO>());
    AddTypeMapping<TileCoordinatesComponentDescription>(ClassIdentityOf<TileCoordinatesComponentDescriptionDTO>());
    AddTypeMapping<TileShareComponentDescription>(ClassIdentityOf<TileShareComponentDescriptionDTO>());
    AddTypeMapping<ViewComponentDescription>(ClassIdentityOf<ViewComponentDescriptionDTO>());
    AddTypeMapping<TransformerComponentDescription>(ClassIdentityOf<TransformerComponentDescriptionDTO>());
}
} // namespace GenericSwitcher
