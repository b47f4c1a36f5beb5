/*
 * Pairs each class of parsed settings with the description class that is set up from it. This is
 * the middle step between JSON and component: a DTO reads its node in FromJson, the class paired
 * with it here takes the DTO in Init, and that description then makes components in
 * CreateComponent. The key is the identity of the DTO class, not a name; names are dealt with
 * earlier, in StringToComponentDescriptionDTOClassMapping. Both mappings cover the same kinds, in
 * the same order.
 */
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"

#include "genericswitcher/model/component/AffectedByBoosterComponentDescription.h"
#include "genericswitcher/model/component/AffectedByBoosterComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectibleComponentDescription.h"
#include "genericswitcher/model/component/CollectibleComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectionPointComponentDescription.h"
#include "genericswitcher/model/component/CollectionPointComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescription.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescriptionDTO.h"
#include "genericswitcher/model/component/DestructibleComponentDescription.h"
#include "genericswitcher/model/component/DestructibleComponentDescriptionDTO.h"
#include "genericswitcher/model/component/EmptySpaceViewComponentDescription.h"
#include "genericswitcher/model/component/EmptySpaceViewComponentDescriptionDTO.h"
#include "genericswitcher/model/component/GravityComponentDescription.h"
#include "genericswitcher/model/component/GravityComponentDescriptionDTO.h"
#include "genericswitcher/model/component/InstanceIdComponentDescription.h"
#include "genericswitcher/model/component/InstanceIdComponentDescriptionDTO.h"
#include "genericswitcher/model/component/MatchableComponentDescription.h"
#include "genericswitcher/model/component/MatchableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/PathBlockingComponentDescription.h"
#include "genericswitcher/model/component/PathBlockingComponentDescriptionDTO.h"
#include "genericswitcher/model/component/RemovableComponentDescription.h"
#include "genericswitcher/model/component/RemovableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/SpawnerComponentDescription.h"
#include "genericswitcher/model/component/SpawnerComponentDescriptionDTO.h"
#include "genericswitcher/model/component/SwappableComponentDescription.h"
#include "genericswitcher/model/component/SwappableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescription.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileShareComponentDescription.h"
#include "genericswitcher/model/component/TileShareComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TransformerComponentDescription.h"
#include "genericswitcher/model/component/TransformerComponentDescriptionDTO.h"
#include "genericswitcher/model/component/ViewComponentDescription.h"
#include "genericswitcher/model/component/ViewComponentDescriptionDTO.h"

namespace GenericSwitcher
{
// Fills the whole mapping at construction. A new component kind needs a pair here and a name in
// StringToComponentDescriptionDTOClassMapping; with the name alone, its settings could be parsed
// but would have no description class to go to.
ComponentDescriptionDTOComponentDescriptionClassMapping::ComponentDescriptionDTOComponentDescriptionClassMapping()
{
    // The template argument is the class to be created and the function argument is the key. They
    // must belong to the same kind: this description's Init casts to its own DTO class, and given
    // another it logs an error and keeps its defaults.
    AddTypeMapping<AffectedByBoosterComponentDescription>(ClassIdentityOf<AffectedByBoosterComponentDescriptionDTO>());
    // A wrong pair would not be reported for this kind, because its Init ignores the settings. The
    // same goes for collection point, empty space view, gravity, instance id, path blocking and
    // spawner, so check those pairs by eye.
    AddTypeMapping<CollectibleComponentDescription>(ClassIdentityOf<CollectibleComponentDescriptionDTO>());
    AddTypeMapping<CollectionPointComponentDescription>(ClassIdentityOf<CollectionPointComponentDescriptionDTO>());
    AddTypeMapping<CollectionScoreComponentDescription>(ClassIdentityOf<CollectionScoreComponentDescriptionDTO>());
    AddTypeMapping<DestructibleComponentDescription>(ClassIdentityOf<DestructibleComponentDescriptionDTO>());
    // A kind of its own, with a DTO class separate from the one for ViewComponentDescription
    // below.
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
