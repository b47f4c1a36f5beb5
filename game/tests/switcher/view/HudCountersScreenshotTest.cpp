// The level screen's panels as shipped, at the default window (the game's 1080 x 1920 units):
// every counter keeps its own room however far it has run, and the settings button stands
// beside the boosters' slots, not over one. The frames are left in the build folder's
// screenshots/ for a person to look at.
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/SceneRegistry.h"
#include "app/assetkit/ProgressClockLoader.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/model/ItemTarget.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "switcher/view/ClassicInfoSubPanelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;

// Bounds that start inverted, so the first real box folded in by min and max replaces them whole.
struct SBox
{
    std::string name;
    float minX = 1e9f;
    float minY = 1e9f;
    float maxX = -1e9f;
    float maxY = -1e9f;

    // Testing x alone is enough, since Add widens both axes together.
    bool Empty() const { return minX > maxX; }
    // The comparisons are strict, so boxes that merely touch are apart: spans 0 to 10 and 10 to 20
    // do not overlap.
    bool Overlaps(const SBox& other) const
    {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
};

// Lets the failure messages name the two parts and print their bounds.
std::ostream& operator<<(std::ostream& out, const SBox& box)
{
    return out << box.name << " (" << box.minX << ", " << box.minY << ") - (" << box.maxX << ", " << box.maxY << ")";
}

class HudCountersScreenshot : public ShippedScenes
{
protected:
    // The window has half the game's units on each side, so 1080 x 1920 units are drawn into 540 x
    // 960.
    HudCountersScreenshot() : ShippedScenes(GAME_WIDTH / 2, GAME_HEIGHT / 2) {}

    // Order matters: the base set-up comes first because the members used here come from it, and
    // the clock loader is added to the scene loader before LoadScenes, so the scenes are read with
    // that tag known.
    void SetUp() override
    {
        ShippedScenes::SetUp();
        SceneRegistry::Register(*assets);
        // The growth clock's tag, as the application has it.
        clocks = std::make_unique<ProgressClockLoader>(textures, shaders, &locator, nullptr, &atlases);
        sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("ProgressClock"), clocks.get()));
        LoadScenes();
        systems = std::make_unique<CoreSystems>(Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT)));
        const char* const items[] = {"item_apple", "item_carrot", "item_onion", "item_strawberry"};
        // Types count from 1 while the array counts from 0, so type 1 is item_apple and type 4
        // item_strawberry.
        for (unsigned int type = 1; type <= 4; ++type)
            entityNames.Add(type, CStringId(items[type - 1]));
        // The services are registered unmanaged, by raw pointer, and the objects stay owned by the
        // fixture.
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<EntityIdToNameMapping, EntityIdToNameMapping>(&entityNames);
        parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
        // Moves the origin to the middle of the window, at 540, 960, so a panel laid out around
        // its own origin falls inside it. The translation is written directly, so the changed flag
        // is set by hand.
        parent->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        parent->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(parent.get(), -1);
    }

    // Takes things down in reverse: the sub panel works on a shown panel and goes first, then the
    // shown objects and the parent are detached before their owners let go of them. The clock
    // loader goes last because the scene loader was given a raw pointer to it.
    void TearDown() override
    {
        subPanel.reset();
        for (const SP<ManagedSceneObject>& made : shown)
            made->Get()->RemoveFromParent();
        shown.clear();
        // The parent is still null if the set-up stopped before making it.
        if (parent)
            parent->RemoveFromParent();
        parent.reset();
        ShippedScenes::TearDown();
        clocks.reset();
    }

    // Returns a borrowed pointer; the handle is kept in shown until TearDown. An unknown id
    // records a failure and gives null, so callers assert on the result.
    CSceneObject* Show(const char* id)
    {
        SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(id));
        CSceneObject* object = made ? made->Get() : nullptr;
        EXPECT_NE(object, nullptr) << id;
        if (object == nullptr)
            return nullptr;
        parent->AddSceneObject(object, -1);
        shown.push_back(made);
        return object;
    }

    // Folds an object and its descendants into the box. A hidden object ends the walk for its
    // whole subtree, while one without a box of its own is skipped but its children still count.
    static void Add(SBox& box, const CSceneObject* object)
    {
        if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
            return;
        const CAABB3D& own = object->GetWorldBoundingBox();
        if (own.minX <= own.maxX && own.minY <= own.maxY)
        {
            box.minX = std::min(box.minX, own.minX);
            box.minY = std::min(box.minY, own.minY);
            box.maxX = std::max(box.maxX, own.maxX);
            box.maxY = std::max(box.maxY, own.maxY);
        }
        for (int i = 0; i < object->GetNumChildren(); ++i)
            Add(box, object->GetChild(i));
    }

    // The drawn box of a named object and what it holds.
    SBox Box(CSceneObject* root, const std::string& name)
    {
        SBox box;
        box.name = name;
        CSceneObject* object = root->Find(CStringId(name.c_str()));
        EXPECT_NE(object, nullptr) << name;
        Add(box, object);
        // An empty box overlaps nothing, so without this check a hidden or blank part would pass
        // every comparison below.
        EXPECT_FALSE(box.Empty()) << name;
        return box;
    }

    // Compares each pair once: four boxes make six comparisons.
    static void ExpectApart(const std::vector<SBox>& boxes)
    {
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << boxes[i] << " runs into " << boxes[j];
        }
    }

    // Owned here while the scene loader holds only its address, so it must outlive that loader's
    // use.
    std::unique_ptr<ProgressClockLoader> clocks;
    std::unique_ptr<CoreSystems> systems;
    EntityIdToNameMapping entityNames;
    Robotlegs::ServiceLocator services;
    std::unique_ptr<CSceneObject> parent;
    std::vector<SP<ManagedSceneObject>> shown;
    std::unique_ptr<ClassicInfoSubPanelView> subPanel;
};
} // namespace

// Four targets run far past their amounts, three-digit moves: no count runs into another count,
// another target's picture, the moves or the growth clock and its stars.
TEST_F(HudCountersScreenshot, InfoPanelCountsKeepTheirOwnRoom)
{
    CSceneObject* panel = Show("InfoPanelView");
    ASSERT_NE(panel, nullptr);
    subPanel = std::make_unique<ClassicInfoSubPanelView>(services, panel, CVector<unsigned int>());
    CVector<SP<GenericSwitcher::ItemTarget>> targets;
    // Type 3 gets the two-digit amount 99, the others 15, so that one counter reaches the widest
    // text, 999 / 99.
    for (int type = 1; type <= 4; ++type)
        targets.PushBack(SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(type, type == 3 ? 99 : 15)));
    subPanel->SetItemTargets(targets);
    subPanel->IncreaseProgress(1, 96, 0);
    subPanel->IncreaseProgress(2, 101, 0);
    subPanel->IncreaseProgress(3, 999, 0);
    subPanel->IncreaseProgress(4, 188, 0);
    subPanel->SetNumberOfMovesLeft(100);
    // GetPrintedText counts from 0 while the targets' types count from 1, so index 1 is type 2
    // with its 101 of 15.
    EXPECT_STREQ("101 / 15", subPanel->GetPrintedText(1));
    EXPECT_STREQ("999 / 99", subPanel->GetPrintedText(2));
    DrawScene("hud_counters_info_panel", GAME_WIDTH, GAME_HEIGHT);

    std::vector<SBox> counters;
    for (int i = 1; i <= 4; ++i)
        counters.push_back(Box(panel, "ItemTargetText" + std::to_string(i)));
    // The layout matters for the index sums below: 0 to 3 are the counters, 4 to 7 their slots,
    // and 8 to 10 the moves, their label and the clock's fill.
    std::vector<SBox> all = counters;
    for (int i = 1; i <= 4; ++i)
        all.push_back(Box(panel, "ItemTargetSlot" + std::to_string(i)));
    for (const char* name : {"Turns", "TurnsLabel", "GrowthFill"})
        all.push_back(Box(panel, name));
    ExpectApart(counters);
    // Each count against every other part but its own slot, which it stands under.
    for (size_t i = 0; i < counters.size(); ++i)
    {
        for (size_t j = counters.size(); j < all.size(); ++j)
        {
            // Subtracting the four counters gives the slot's number: counter 2 skips index 6, its
            // own slot, and is held against the rest.
            if (j - counters.size() != i)
            {
                EXPECT_FALSE(counters[i].Overlaps(all[j])) << counters[i] << " runs into " << all[j];
            }
        }
    }
    // Starts at index 4, so the slots, the moves and the clock are checked among themselves
    // without the counters.
    ExpectApart(std::vector<SBox>(all.begin() + 4, all.end()));
    for (int i = 1; i <= 3; ++i)
    {
        const SBox star = Box(panel, "InactiveGrowthStar" + std::to_string(i));
        for (const SBox& other : all)
        {
            // The stars belong to the growth clock and may lie over its fill, so that one part is
            // left out.
            if (other.name != "GrowthFill")
            {
                EXPECT_FALSE(star.Overlaps(other)) << star << " runs into " << other;
            }
        }
    }
    // The whole panel inside the window.
    const SBox plate = Box(parent.get(), "InfoPanelView");
    // Only the left and right edges are checked; the height is not.
    EXPECT_GE(plate.minX, 0.0f);
    EXPECT_LE(plate.maxX, static_cast<float>(GAME_WIDTH));
}

// Five booster slots and the settings button make six boxes, and so fifteen pairs that must all
// stay apart.
TEST_F(HudCountersScreenshot, SettingsButtonStandsBesideTheFiveBoosterSlots)
{
    CSceneObject* panel = Show("BoosterPanelView");
    ASSERT_NE(panel, nullptr);
    DrawScene("hud_counters_boosters_panel", GAME_WIDTH, GAME_HEIGHT);
    std::vector<SBox> parts;
    for (int i = 0; i < 5; ++i)
        parts.push_back(Box(panel, "BoosterButton" + std::to_string(i)));
    // Added last, because parts.back() below has to be the settings button.
    parts.push_back(Box(panel, "SettingsButton"));
    ExpectApart(parts);
    EXPECT_LE(parts.back().maxX, static_cast<float>(GAME_WIDTH));
}
