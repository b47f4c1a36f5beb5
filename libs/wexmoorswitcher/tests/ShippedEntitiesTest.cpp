/*
 * Runs the shipped entity files through loading, description building and object creation, then
 * checks that the resulting objects have the abilities expected of their kind. One table drives
 * it: SetUp loads the file of each row, compares its id and adds the description to a model, and
 * both tests build a factory on that model and ask it for objects by id. The first test puts one
 * object per row on a level and queries its facets; the second pairs up the crops.
 */
#include "coretest/LogCapture.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/component/ViewComponent.h"
#include "genericswitcher/model/facet/EmptySpaceViewFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"

#include <gtest/gtest.h>

#include <string>

#ifndef GRELL_RES_DIR
// A relative fallback for builds that define no directory; it resolves against the working
// directory, so the tests must then run from the folder that holds "res".
#define GRELL_RES_DIR "res"
#endif

using namespace GenericSwitcher;

namespace
{
// Decides which facets a shipped object must and must not have; a new kind needs its own
// expectations in the facet checks below.
enum EKind
{
    CROP,
    EMPTY_SPACE,
    SPAWNER,
};

struct SShippedEntity
{
    const char* name;
    unsigned int id;
    EKind kind;
};

// The ids level files use for the shipped board objects.
const SShippedEntity SHIPPED[] = {
    {"item_apple", 1, CROP},
    {"item_carrot", 2, CROP},
    {"item_onion", 3, CROP},
    {"item_strawberry", 4, CROP},
    {"item_sun", 5, CROP},
    {"item_water", 6, CROP},
    {"blocker_emptyspace", 501, EMPTY_SPACE},
    {"utility_object_spawner", 901, SPAWNER},
};

// With the fallback directory, "item_apple" gives "res/entities/item_apple.json", so a table name
// must equal its file's base name.
std::string PathOf(const char* name) { return std::string(GRELL_RES_DIR) + "/entities/" + name + ".json"; }

class ShippedEntitiesTest : public ::testing::Test
{
protected:
    // A fatal assertion here ends the setup, and GoogleTest then skips the test body, so no test
    // runs on a half-filled model.
    void SetUp() override
    {
        // Has to exist before the loop, as the check after the loop reads the messages that
        // loading produced.
        LogCapture log;
        for (const SShippedEntity& entity : SHIPPED)
        {
            SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromFile(PathOf(entity.name).c_str(), dtoMapping);
            ASSERT_FALSE(dto.IsNull()) << entity.name;
            EXPECT_EQ(dto->GetEntityId(), entity.id) << entity.name;
            model.AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
        }
        // The game's own component kinds are not the library's to know; nothing else may be reported.
        for (const std::string& message : log.Messages())
            EXPECT_NE(message.find("is of no registered kind"), std::string::npos) << message;
    }

    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    EntityDescriptionsModel model;
};
} // namespace

TEST_F(ShippedEntitiesTest, FilesBecomeBoardObjectsWithTheirCapabilities)
{
    BoardObjectFactory factory(model);
    FacetManager level;
    // The table index doubles as the column, so the eight entries stand in columns 0 to 7 of row
    // 2, one to a cell.
    for (unsigned int column = 0; column < sizeof(SHIPPED) / sizeof(SHIPPED[0]); ++column)
    {
        SP<BoardObjectFacet> object = factory.CreateBoardObject(SHIPPED[column].id, TileCoordinates(column, 2));
        ASSERT_FALSE(object.IsNull()) << SHIPPED[column].name;
        level.AddEntity(object->GetEntity());
    }

    // The column leads back to the table row, which makes the checks independent of the order in
    // which the level lists its facets.
    for (const SP<BoardObjectFacet>& object : level.GetFacetTypeInstancesNonConst<BoardObjectFacet>())
    {
        const SShippedEntity& shipped = SHIPPED[object->GetTileCoordinates().GetColumn()];
        const SP<Entity>& entity = object->GetEntity();
        const bool crop = shipped.kind == CROP;
        EXPECT_EQ(object->GetTypeId(), shipped.id) << shipped.name;
        EXPECT_EQ(MatchableFacet::EntityConformsToFacet(entity), crop) << shipped.name;
        EXPECT_EQ(SwappableFacet::EntityConformsToFacet(entity), crop) << shipped.name;
        EXPECT_EQ(GravityFacet::EntityConformsToFacet(entity), crop) << shipped.name;
        // Crops and empty spaces block paths; the spawner is the one kind that must not.
        EXPECT_EQ(PathBlockingFacet::EntityConformsToFacet(entity), shipped.kind != SPAWNER) << shipped.name;
        EXPECT_EQ(EmptySpaceViewFacet::EntityConformsToFacet(entity), shipped.kind == EMPTY_SPACE) << shipped.name;
        EXPECT_EQ(SpawnerFacet::EntityConformsToFacet(entity), shipped.kind == SPAWNER) << shipped.name;
        EXPECT_EQ(TileShareFacet::EntityConformsToFacet(entity), shipped.kind == SPAWNER) << shipped.name;
        if (crop)
        {
            SP<ViewComponent> view = entity->GetInterface<ViewComponent>();
            ASSERT_FALSE(view.IsNull()) << shipped.name;
            ASSERT_EQ(view->GetElements().GetSize(), 1) << shipped.name;
            // The single view element must name a clip equal to the entity's own name, such as
            // "item_apple".
            EXPECT_EQ(view->GetElements()[0].GetDescription()->GetMovieClipId(), CStringId(shipped.name));
        }
    }

    // A spawner shares its cell and locks nothing, so the cell stays open to new pieces.
    const CVector<SP<TileShareFacet>>& shares = level.GetFacetTypeInstancesNonConst<TileShareFacet>();
    ASSERT_EQ(shares.GetSize(), 1);
    EXPECT_FALSE(shares[0]->DoesLockObjectInTile());
    EXPECT_FALSE(shares[0]->PreventsMatchesAtTile());
    EXPECT_FALSE(shares[0]->PreventsObjectRemoval());
    EXPECT_FALSE(shares[0]->DoesFollowObjectFromTile());
}

// Six crops give 36 ordered pairs, so each combination is tried from both sides. Equal ids use two
// separate entities, which shows that the type decides and not the identity of the object.
TEST_F(ShippedEntitiesTest, EveryCropMatchesOnlyItsOwnKind)
{
    BoardObjectFactory factory(model);
    for (const SShippedEntity& a : SHIPPED)
    {
        for (const SShippedEntity& b : SHIPPED)
        {
            if (a.kind != CROP || b.kind != CROP)
                continue;
            MatchableFacet first(factory.CreateEntity(a.id));
            MatchableFacet second(factory.CreateEntity(b.id));
            EXPECT_EQ(first.CanBeMatchedWith(second), a.id == b.id) << a.name << " " << b.name;
        }
    }
}
