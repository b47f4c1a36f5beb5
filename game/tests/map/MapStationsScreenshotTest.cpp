// The shipped map as the map module builds it at the default window: every station shows its
// number, large enough to read, and no station (its plate, star row and number) covers another.

#include "app/CoreSystems.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CSceneObject.h"
#include "gametest/ShippedScenes.h"
#include "map/MapContext.h"
#include "map/MapModule.h"
#include "map/MapStartupParameters.h"
#include "map/model/dto/MapLevelDTO.h"
#include "map/view/MapNodeViewController.h"
#include "map/view/MapView.h"
#include "shared/view/ModalViewCoordinator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int WIDTH = 540;
const int HEIGHT = 960;
// The game's units per pixel at the default window: the map is laid out for 1080 x 1920 units.
const int UNITS_PER_PIXEL = 2;
const unsigned int LEVELS = 30;

class MapStations : public ShippedScenes
{
protected:
    MapStations() : ShippedScenes(WIDTH, HEIGHT) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("MapView"), "res/scenes/map_module.xml",
                                                       "res/scenes/map_module_layout.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("CollaborationBlock"),
                                            "res/scenes/map_objects/collaboration_block.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("ProfilePictureFrameRoot"),
                                            "res/scenes/map_objects/profile_picture_frame.xml");
        LoadScenes();
        systems =
            std::make_unique<CoreSystems>(Systems(Math::CVector2i(WIDTH * UNITS_PER_PIXEL, HEIGHT * UNITS_PER_PIXEL)));

        // Level 1 with three stars, 2 with one, 3 open; the rest locked, with the shipped map's
        // boss and collection levels among them.
        CVector<MapLevelDTO> levels;
        for (unsigned int id = 1; id <= LEVELS; ++id)
        {
            MapLevelDTO level;
            level.id = id;
            level.locked = id > 3;
            level.numberOfStars = id == 1 ? 3u : id == 2 ? 1u : 0u;
            level.isBossLevel = id == 4;
            level.isCollectionLevel = id == 14;
            levels.PushBack(level);
        }
        SP<MapStartupParameters> parameters(new MapStartupParameters());
        parameters->SetMapLevelDTOs(levels);
        parameters->serviceLocatorParameters.coreSystems = systems.get();
        parameters->serviceLocatorParameters.assetManager = assets.get();
        parameters->serviceLocatorParameters.modalViewCoordinator = &coordinator;
        module = std::make_unique<MapModule>(parameters);
        module->GetContext()->Startup();
        // Without the cameras every section stays attached: all stations are in the scene.
        module->GetSceneObject()->Update(true);
    }

    void TearDown() override
    {
        module.reset();
        systems.reset();
        ShippedScenes::TearDown();
    }

    MapView* View() const { return static_cast<MapContext*>(module->GetContext())->GetMapView(); }

    // The screen box of a station and everything on it: its plate, its star row (every sprite of
    // it, shown or not) and its number; no portraits stand on this map.
    static void AddFootprint(CAABB3D& box, CSceneObject& object)
    {
        const CAABB3D& own = object.GetWorldBoundingBox();
        if (own.minX <= own.maxX)
        {
            box.Expand(Math::CVector3f(own.minX, own.minY, 0.0f));
            box.Expand(Math::CVector3f(own.maxX, own.maxY, 0.0f));
        }
        for (CSceneObject* child : object.GetChildren())
            AddFootprint(box, *child);
    }

    std::unique_ptr<CoreSystems> systems;
    ModalViewCoordinator coordinator;
    std::unique_ptr<MapModule> module;
};
} // namespace

TEST_F(MapStations, EveryOpenStationShowsItsNumberAndNoneCoversAnother)
{
    ASSERT_NE(nullptr, View());
    std::vector<CAABB3D> boxes;
    for (unsigned int id = 1; id <= LEVELS; ++id)
    {
        SCOPED_TRACE("station " + std::to_string(id));
        const SP<MapNodeViewController> station = View()->GetMapNodeViewWithLevelId(id);
        ASSERT_TRUE(station);
        CSceneObject& object = *station->GetSceneObject();
        CSceneObject* number = object.Find(CStringId("NumberText"));
        ASSERT_NE(nullptr, number);
        // A locked station keeps its number hidden until it opens.
        EXPECT_EQ(id > 3 ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT, number->GetVisibility());
        const CAABB3D& glyphs = number->GetWorldBoundingBox();
        ASSERT_LE(glyphs.minX, glyphs.maxX) << "no digits printed";
        EXPECT_GE(glyphs.maxY - glyphs.minY, 12.0f * UNITS_PER_PIXEL) << "digits under 12 pixels";
        // On the plate.
        const CAABB3D& plate = object.GetWorldBoundingBox();
        EXPECT_TRUE(glyphs.minX > plate.minX && glyphs.maxX < plate.maxX && glyphs.minY > plate.minY &&
                    glyphs.maxY < plate.maxY);
        CAABB3D footprint;
        AddFootprint(footprint, object);
        boxes.push_back(footprint);
    }
    for (size_t a = 0; a < boxes.size(); ++a)
    {
        for (size_t b = a + 1; b < boxes.size(); ++b)
        {
            const bool overlap = boxes[a].minX < boxes[b].maxX && boxes[b].minX < boxes[a].maxX &&
                                 boxes[a].minY < boxes[b].maxY && boxes[b].minY < boxes[a].maxY;
            EXPECT_FALSE(overlap) << "stations " << a + 1 << " and " << b + 1 << " overlap";
        }
    }
}
