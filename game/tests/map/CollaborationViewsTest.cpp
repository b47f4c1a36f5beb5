// Collaboration locks on the map: the helpers' slots, the block's states, the dialog's price and
// its closing once the lock is complete.

#include "map/view/CollaborationViews.h"

#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/SceneTree.h"
#include "map/event/CollaborationsUpdatedEvent.h"
#include "map/model/MapCollaboration.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/view/ModalView.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "vedozorari-common/money/Money.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The dialog's helper groups and the block's picture slots take the same three children, so both
// scene trees are built through here. A part added to this list appears in both.
void AddSlotParts(CSceneObject* slot)
{
    for (const char* part : {"profile_frame", "bought_profile_pic", "completed_tick"})
        SceneTree::Add(slot, part);
}

// Builds a new tree on each call, so no two dialogs share scene objects and a test cannot see
// visibility left behind by another.
class DialogAssets : public IAssetManager
{
public:
    // The id is checked here alone; CreateSceneObject ignores its argument and returns the
    // dialog's tree for whatever it is asked.
    bool HasSceneObject(const CStringId& id) const override { return id == CollaborationDialogView::DIALOG_NAME; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId&) override
    {
        // The root is a plain pointer while the children are attached, and is then handed to the
        // SceneTree inside the returned pointer.
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        for (const char* name :
             {"AskButton", "BuyButton", "CloseButton", "buy_button_offline", "description_text", "HardCurrencyAmount"})
            SceneTree::Add(root, name);
        CSceneObject* helpers = SceneTree::Add(root, "Helpers");
        // Three groups match the default of three required helpers in Lock, and their order is the
        // order in which the tests expect the slot states.
        for (const char* name : {"profile_group_1", "profile_group_2", "profile_group_3"})
            AddSlotParts(SceneTree::Add(helpers, name));
        return SP<ManagedSceneObject>(new SceneTree(root));
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// Lock 1 is bought with package 5400; its price is set by the test.
class LockProducts : public IProductAndItemTypeHandler
{
public:
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType) const override
    {
        return CVector<Vedozorari::ItemType>();
    }
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int) const override { return 5400; }
    // A negative amount yields a null pointer, which is how the tests express a price that is not
    // known. Zero would still produce a Money object, so it is not the same case.
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType) const override
    {
        return cents < 0 ? SP<Vedozorari::Money>() : SP<Vedozorari::Money>(new Vedozorari::Money(cents, "HC"));
    }
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType, Vedozorari::ProductPackageType) const override
    {
        return 0;
    }
    Vedozorari::ProductPackageType GetProductPackageForBoosterId(unsigned int) const override { return 0; }
    bool CanAfford(Vedozorari::ProductPackageType) const override { return true; }
    bool IsOnline() const override { return true; }

    // Read anew on each price lookup, so a test may change it while the dialog is open and the
    // next lookup sees the new value. In hundredths of the displayed amount: 150 is shown as 1.
    long long cents = 150;
};

// Makes lock 1 with one helper per url. Pictures and ids are filled in step, so entry i of one
// belongs to entry i of the other: two urls give the ids 100 and 101. With the default of three
// required, three urls make the lock complete and fewer leave it open.
MapCollaboration Lock(const std::vector<const char*>& urls, bool reached, unsigned int required = 3)
{
    CVector<SP<CString>> pictures;
    CVector<long long> ids;
    for (size_t i = 0; i < urls.size(); ++i)
    {
        pictures.PushBack(SP<CString>(new CString(urls[i])));
        ids.PushBack(static_cast<long long>(100 + i));
    }
    return MapCollaboration(1, required, pictures, ids, reached);
}

// Copies the states in slot order into a plain vector, so that a single comparison checks both the
// number of slots and the state of each.
std::vector<CollaborationEntryViewController::State> States(const CVector<SP<CollaborationEntryViewController>>& slots)
{
    std::vector<CollaborationEntryViewController::State> states;
    for (const SP<CollaborationEntryViewController>& slot : slots)
        states.push_back(slot->GetState());
    return states;
}

// Owns the services and registers them by address, so they have to outlive the dialog that reaches
// them through the locator. A test sets the price first, then calls Open, then dispatches events
// on the dispatcher and reads the dialog.
struct LockRig
{
    LockRig() : coreSystems(CoreSystems::SSystems()), parent(nullptr, -1, 0)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, DialogAssets>(&assets);
        locator.RegisterUnmanagedSingleton<IProductAndItemTypeHandler, LockProducts>(&products);
        // The mapping has to be in place before Open, which passes this map along to have the
        // dialog paired with its mediator.
        mediators.MapView<CollaborationDialogView, CollaborationDialogViewMediator>();
        dispatcher.AddEventListener(BottomBarEvent::SHOW_BOTTOM_BAR, [this](const Flash::Event&) { ++bottomShown; });
    }

    // The price is worked out here, from the current products.cents, and passed to the
    // constructor; setting cents after this call has no effect until a later lookup. The reference
    // returned is good for as long as the rig holds the mediated view.
    CollaborationDialogView& Open(const MapCollaboration& lock)
    {
        dialog = new CollaborationDialogView(locator, parent, lock,
                                             CollaborationDialogViewMediator::GetPrice(&products, lock.GetId()));
        mediated = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediators, dialog);
        return *dialog;
    }
    // Lets go of the view and its mediator while the dispatcher, locator and parent still exist.
    // The body of a destructor runs before the members are destroyed.
    ~LockRig() { mediated = SP<Robotlegs::MediatedView<ModalView>>(); }

    Flash::EventDispatcher dispatcher;
    CoreSystems coreSystems;
    DialogAssets assets;
    LockProducts products;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    CSceneObject parent;
    // A plain pointer for the tests to read through; nothing here deletes it, and the rig just
    // releases mediated.
    CollaborationDialogView* dialog = nullptr;
    SP<Robotlegs::MediatedView<ModalView>> mediated;
    int bottomShown = 0;
};
} // namespace

// One known friend and one bought slot of three.
TEST(CollaborationDialog, SlotsShowAFriendABoughtSlotAndAnEmptyOne)
{
    LockRig rig;
    // Two entries for three required helpers leave the last slot empty, and the special url in
    // second place is what turns that slot into a bought one.
    const CollaborationDialogView& dialog = rig.Open(Lock({"http://pictures/7", "NullProfilePicUrl"}, true));
    EXPECT_EQ(States(dialog.GetSlots()),
              (std::vector<CollaborationEntryViewController::State>{CollaborationEntryViewController::STATE_PORTRAIT,
                                                                    CollaborationEntryViewController::STATE_BOUGHT,
                                                                    CollaborationEntryViewController::STATE_EMPTY}));
}

// Looks at the button's own visibility alone, so a hidden parent would not count. Any value other
// than VISIBILITY_NEVER passes as shown.
bool Shown(GenericSwitcher::ButtonViewController* button)
{
    return button->GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

// Without a known price neither the amount nor the description names one, and only the offline
// button stands where the buy button would.
TEST(CollaborationDialog, PriceInWholeBarsOrTheOfflineButton)
{
    struct Case
    {
        long long cents;
        const char* shown;
        bool buyShown;
    };
    // 150 tells rounding down from rounding to the nearest, which would give 2. 1000 checks a
    // price of two digits, and -1 makes the price pointer null, so the text is empty.
    const Case cases[] = {{150, "1", true}, {1000, "10", true}, {-1, "", false}};
    for (const Case& c : cases)
    {
        // A new rig per case, because the dialog is given its price when it opens.
        LockRig rig;
        rig.products.cents = c.cents;
        const CollaborationDialogView& dialog = rig.Open(Lock({}, true));
        EXPECT_STREQ(dialog.GetPriceText(), c.shown) << c.cents;
        EXPECT_STREQ(dialog.GetDescriptionKey(), c.buyShown ? CollaborationDialogView::DESCRIPTION_KEY
                                                            : CollaborationDialogView::DESCRIPTION_WITHOUT_PRICE_KEY)
            << c.cents;
        EXPECT_EQ(Shown(dialog.GetBuyButton()), c.buyShown) << c.cents;
        EXPECT_EQ(Shown(dialog.GetOfflineButton()), !c.buyShown) << c.cents;
    }
}

// The dialog opened before the product list arrived: the locks announced again with a price
// bring the buy button and the price; announced again without one, nothing changes.
TEST(CollaborationDialog, TheBuyButtonComesOnceThePriceIsKnown)
{
    LockRig rig;
    rig.products.cents = -1;
    CollaborationDialogView& dialog = rig.Open(Lock({"http://pictures/7"}, true));
    CVector<SP<MapCollaboration>> updated;
    // The same single helper as at opening, so the price is the one thing that can differ between
    // the two announcements below.
    updated.PushBack(SP<MapCollaboration>(new MapCollaboration(Lock({"http://pictures/7"}, true))));
    rig.dispatcher.DispatchEvent(CollaborationsUpdatedEvent(updated));
    EXPECT_FALSE(Shown(dialog.GetBuyButton()));
    EXPECT_STREQ(dialog.GetPriceText(), "");

    rig.products.cents = 600;
    // Sends the very same list again. Only products.cents has changed, from -1 to 600, so the
    // price text of 6 proves that the price was looked up again on the event.
    rig.dispatcher.DispatchEvent(CollaborationsUpdatedEvent(updated));
    EXPECT_TRUE(Shown(dialog.GetBuyButton()));
    EXPECT_FALSE(Shown(dialog.GetOfflineButton()));
    EXPECT_STREQ(dialog.GetPriceText(), "6");
    EXPECT_STREQ(dialog.GetDescriptionKey(), CollaborationDialogView::DESCRIPTION_KEY);
    // One helper of three does not complete the lock, so gaining a price must not be taken for
    // completion.
    EXPECT_FALSE(dialog.IsClosed());
}

// Completed (here bought), the dialog closes showing its bought state only while it slides
// out: every slot filled, and neither the offline look (no price, grey button), nor the offer
// naming its price, nor a button to buy or ask with.
TEST(CollaborationDialog, ClosesOnceTheLockIsCompleteShowingOnlyItsBoughtState)
{
    LockRig rig;
    rig.products.cents = 900;
    CollaborationDialogView& dialog = rig.Open(Lock({"http://pictures/7"}, true));
    CVector<SP<MapCollaboration>> updated;
    // Two of three helpers: an update that falls one short must leave the dialog open.
    updated.PushBack(SP<MapCollaboration>(new MapCollaboration(Lock({"a", "b"}, true))));
    rig.dispatcher.DispatchEvent(CollaborationsUpdatedEvent(updated));
    EXPECT_FALSE(dialog.IsClosed());
    // Appended to the same list, which now holds two entries for lock 1: the one with two helpers,
    // then the complete one. The slot states checked at the end are those of the second entry.
    updated.PushBack(SP<MapCollaboration>(new MapCollaboration(Lock({"NullProfilePicUrl", "b", "c"}, true))));
    rig.dispatcher.DispatchEvent(CollaborationsUpdatedEvent(updated));
    EXPECT_TRUE(dialog.IsClosed());
    // The bar is asked for exactly once, although the dialog received two updates.
    EXPECT_EQ(rig.bottomShown, 1);
    EXPECT_FALSE(Shown(dialog.GetOfflineButton()));
    EXPECT_FALSE(Shown(dialog.GetBuyButton()));
    EXPECT_FALSE(Shown(dialog.GetAskButton()));
    // Stops the test on null, since the next line goes through the pointer.
    ASSERT_NE(dialog.GetDescriptionText(), nullptr);
    EXPECT_EQ(dialog.GetDescriptionText()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    // 900 still reads as 9 and the key keeps its priced form: the description is hidden on
    // completion, not swapped for the text without a price.
    EXPECT_STREQ(dialog.GetPriceText(), "9");
    EXPECT_STREQ(dialog.GetDescriptionKey(), CollaborationDialogView::DESCRIPTION_KEY);
    EXPECT_EQ(States(dialog.GetSlots()),
              (std::vector<CollaborationEntryViewController::State>{CollaborationEntryViewController::STATE_BOUGHT,
                                                                    CollaborationEntryViewController::STATE_PORTRAIT,
                                                                    CollaborationEntryViewController::STATE_PORTRAIT}));
}

TEST(CollaborationBlock, TakesTapsOnlyWhileThePlayerWaitsAtIt)
{
    struct Case
    {
        std::vector<const char*> urls;
        bool reached;
        CollaborationViewController::BlockState state;
        bool enabled;
    };
    // Three helpers of three open the block, and one of three with the lock reached leaves the
    // player waiting. The last case has neither helpers nor a player at the lock. Only the waiting
    // block is enabled.
    const Case cases[] = {
        {{"a", "b", "c"}, true, CollaborationViewController::BLOCK_OPEN, false},
        {{"a"}, true, CollaborationViewController::BLOCK_WAITING, true},
        {{}, false, CollaborationViewController::BLOCK_AHEAD, false},
    };
    for (const Case& c : cases)
    {
        CoreSystems coreSystems{CoreSystems::SSystems()};
        CSceneResources resources;
        CSceneObject* block = new CSceneObject(nullptr, -1, 0);
        SceneTree::Add(block, "cement_mixer_model");
        // Add returns the child it made, so the nested call puts the pictures node two levels
        // below the block.
        CSceneObject* pictures = SceneTree::Add(SceneTree::Add(block, "collaboration_profiles_pics"), "pictures");
        for (const char* name : {"slot_1", "slot_2", "slot_3"})
            AddSlotParts(SceneTree::Add(pictures, name));
        {
            // The controller works on the block by reference, so the inner braces end its life
            // before the tree is deleted.
            CollaborationViewController controller(resources, *block, &coreSystems, nullptr, Lock(c.urls, c.reached));
            EXPECT_EQ(controller.GetState(), c.state) << c.urls.size() << " helpers";
            EXPECT_EQ(controller.IsEnabled(), c.enabled) << c.urls.size() << " helpers";
        }
        // The block was created with a plain new and no SceneTree object holds it, so it is freed
        // by hand in each pass.
        SceneTree::Delete(block);
    }
}
