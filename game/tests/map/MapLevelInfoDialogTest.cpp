// The level-information dialog opened on the map: its booster slots come from the map's
// boosters, a booster that has run out sends the player to buy it, and the slots follow changes.

#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/SceneTree.h"
#include "map/event/MapBoostersChangedEvent.h"
#include "map/model/MapBoostersModel.h"
#include "map/model/MapLevelsModel.h"
#include "map/view/MapLevelInfoDialogViewMediator.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/ModalView.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The dialog's scene, built in code with the parts it looks up.
class DialogScene : public SceneTree
{
public:
    // Fills the root supplied by the base class, so a finished scene exists as soon as the object
    // is constructed.
    DialogScene()
    {
        CSceneObject* root = Get();
        for (const char* name : {"PlayButton", "CloseButton", "NormalPanel", "BossPanel", "ClassicRequirementsGroup",
                                 "BossRequirementsGroup", "ToplistContainer"})
            Add(root, name);
        Add(Add(root, "NormalTitle"), "LevelText");
        Add(Add(root, "BossTitle"), "LevelText");
        CSceneObject* stars = Add(root, "Stars");
        // The three stars share one name, so they differ only by their position under the parent.
        for (int i = 0; i < 3; ++i)
            Add(stars, "Star");
        Add(Add(root, "NoConnection"), "ConnectButton");
        CSceneObject* boosters = Add(root, "Boosters");
        for (const char* slotName : {"booster1", "booster2", "booster3"})
        {
            CSceneObject* slot = Add(boosters, slotName);
            for (const char* part : {"AmountLabel", "Quantity", "Plus"})
                Add(slot, part);
        }
    }
};

// Accepts any id and answers with a new scene each time. The unnamed namespace keeps this class
// apart from others of the same name in the test program.
class DialogAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId&) override
    {
        return SP<ManagedSceneObject>(new DialogScene());
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// Booster 6 has run out, 5 is still being made available and 8 is owned three times.
struct MapDialogRig
{
    // The order matters: services are registered first, then the boosters are added, and the
    // dialog is created last. No change event is sent here, so the slots can show only what the
    // model holds by the time the dialog is mediated.
    MapDialogRig() : coreSystems(CoreSystems::SSystems()), parent(nullptr, -1, 0)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, DialogAssets>(&assets);
        locator.RegisterUnmanagedSingleton<EntityIdToNameMapping, EntityIdToNameMapping>(&entityNames);
        locator.RegisterUnmanagedSingleton<BoosterIdToNameMapping, BoosterIdToNameMapping>(&boosterNames);
        locator.RegisterUnmanagedSingleton<MapBoostersModel, MapBoostersModel>(&boosters);
        // Unlike the services above, this model has no member in the rig; the locator is left to
        // provide the instance.
        locator.RegisterSingleton<MapLevelsModel, MapLevelsModel>();
        boosterNames.SetName(5, "shovel");
        boosterNames.SetName(6, "hunter");
        boosterNames.SetName(8, "rake");
        // The order of these calls is the slot order the tests rely on: 6, 5, 8. Booster 5 has an
        // amount of 2, yet its last argument is true, and its slot is expected to be blank.
        boosters.Add(MapBoosterDTO(6, 0, 5300, 5301, false));
        boosters.Add(MapBoosterDTO(5, 2, 5310, 0, true));
        boosters.Add(MapBoosterDTO(8, 3, 5320, 0, false));
        mediators.MapView<LevelInfoDialogView, MapLevelInfoDialogViewMediator>();
        // The event is only lent for the duration of the call, so the package and placement are
        // kept in the rig. Packages pile up in order, while placement holds the latest one.
        dispatcher.AddEventListener(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                                    [this](const Flash::Event& event)
                                    {
                                        const PaymentViewEvent& buy = static_cast<const PaymentViewEvent&>(event);
                                        packages.push_back(buy.productPackageType);
                                        placement = buy.productPlacement;
                                    });
        // The 12 comes back as the level id in the placement of a purchase.
        dialog = new LevelInfoDialogView(locator, parent, 12, 1, nullptr, CVector<SP<ViewItemTarget>>(), false);
        mediated = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediators, dialog);
    }
    // Releases the dialog and its mediator before the members they were given by address go away.
    ~MapDialogRig() { mediated = SP<Robotlegs::MediatedView<ModalView>>(); }

    // Counts from zero and does not check the range; the scene has three booster slots, so 0 to 2
    // are valid.
    LevelInfoBoosterViewController& Slot(int index) const { return *dialog->GetBoosterViews()[index]; }

    // Sends the release event straight to the slot, so no touch position or hit test is involved.
    void Tap(LevelInfoBoosterViewController& slot)
    {
        CAppTouch touch;
        slot.DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    Flash::EventDispatcher dispatcher;
    CoreSystems coreSystems;
    DialogAssets assets;
    EntityIdToNameMapping entityNames;
    BoosterIdToNameMapping boosterNames;
    MapBoostersModel boosters;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    CSceneObject parent;
    LevelInfoDialogView* dialog = nullptr;
    SP<Robotlegs::MediatedView<ModalView>> mediated;
    std::vector<Vedozorari::ProductPackageType> packages;
    SP<ProductPlacement> placement;
};
} // namespace

TEST(MapLevelInfoDialog, SlotsOfferTheMapsAvailableBoosters)
{
    MapDialogRig rig;
    // Must stop the test on failure, as the loop below indexes three slots.
    ASSERT_EQ(rig.dialog->GetBoosterViews().GetSize(), 3);
    struct Case
    {
        unsigned int typeId;
        unsigned long long amount;
    };
    // The middle slot expects type 0 and amount 0, so neither the id nor the amount of 2 of
    // booster 5 may show through.
    const Case slots[] = {{6, 0}, {0, 0}, {8, 3}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rig.Slot(i).GetBoosterTypeId(), slots[i].typeId) << "slot " << i + 1;
        EXPECT_EQ(rig.Slot(i).GetAmount(), slots[i].amount) << "slot " << i + 1;
    }
}

TEST(MapLevelInfoDialog, ARunOutBoosterSendsThePlayerToBuyIt)
{
    MapDialogRig rig;
    // Slot 2 holds booster 8, owned three times, so a tap must not lead to a purchase. This is
    // checked first because packages is never emptied.
    rig.Tap(rig.Slot(2));
    EXPECT_TRUE(rig.packages.empty());
    rig.Tap(rig.Slot(0));
    // Comparing the whole list proves that a single request was sent. The package is 5301, the
    // fourth argument of booster 6, not 5300.
    ASSERT_EQ(rig.packages, (std::vector<Vedozorari::ProductPackageType>{5301}));
    // Guards the two lines below, which go through the pointer.
    ASSERT_TRUE(rig.placement);
    EXPECT_STREQ(rig.placement->GetName().Get(), ProductPlacement::PRE.Get());
    EXPECT_EQ(rig.placement->GetLevelId(), 12);
}

TEST(MapLevelInfoDialog, SlotsFollowTheMapsBoosters)
{
    MapDialogRig rig;
    // Changes the model behind the open dialog: booster 6 goes from 0 to 4, while 5 and 8 are
    // gone. The test then dispatches the change event itself to have the slots updated.
    rig.boosters.Clear();
    rig.boosters.Add(MapBoosterDTO(6, 4, 5300, 5301, false));
    rig.dispatcher.DispatchEvent(MapBoostersChangedEvent(MapBoostersChangedEvent::CHANGED));
    EXPECT_EQ(rig.Slot(0).GetAmount(), 4u);
    // A booster the map no longer has leaves its slot as it was.
    EXPECT_EQ(rig.Slot(2).GetAmount(), 3u);
}
