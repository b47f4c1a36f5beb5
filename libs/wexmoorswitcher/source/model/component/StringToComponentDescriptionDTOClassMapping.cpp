/*
 * Gives each component kind the name it goes by and the DTO class that parses its settings. It is
 * the first step from text to component: the name leads to a DTO, whose FromJson reads the JSON
 * node, and ComponentDescriptionDTOComponentDescriptionClassMapping then leads from that DTO's
 * class to a description, which creates the components.
 */
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"

#include "genericswitcher/model/component/AffectedByBoosterComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectibleComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectionPointComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescriptionDTO.h"
#include "genericswitcher/model/component/DestructibleComponentDescriptionDTO.h"
#include "genericswitcher/model/component/EmptySpaceViewComponentDescriptionDTO.h"
#include "genericswitcher/model/component/GravityComponentDescriptionDTO.h"
#include "genericswitcher/model/component/InstanceIdComponentDescriptionDTO.h"
#include "genericswitcher/model/component/MatchableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/PathBlockingComponentDescriptionDTO.h"
#include "genericswitcher/model/component/RemovableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/SpawnerComponentDescriptionDTO.h"
#include "genericswitcher/model/component/SwappableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileShareComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TransformerComponentDescriptionDTO.h"
#include "genericswitcher/model/component/ViewComponentDescriptionDTO.h"

namespace GenericSwitcher
{
StringToComponentDescriptionDTOClassMapping::StringToComponentDescriptionDTOClassMapping()
{
    // The names are plain text that the compiler cannot check against the data. Changing one here
    // means changing it wherever the data uses it.
    AddTypeMapping<AffectedByBoosterComponentDescriptionDTO>("affectedByBoosters");
    AddTypeMapping<CollectibleComponentDescriptionDTO>("collectible");
    AddTypeMapping<CollectionPointComponentDescriptionDTO>("collectionPoint");
    AddTypeMapping<CollectionScoreComponentDescriptionDTO>("collectionScore");
    AddTypeMapping<DestructibleComponentDescriptionDTO>("destructible");
    // Not to be mixed up with "view" below, which leads to a different DTO class.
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
    // A kind added here also needs its pair in the other mapping, or its parsed settings lead to
    // no description.
    AddTypeMapping<TransformerComponentDescriptionDTO>("transformer");
}
} // namespace GenericSwitcher
