#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/SceneTree.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/view/ToplistEntryView.h"
#include "shared/view/ToplistViewController.h"
#include "switcher/model/IConnectionStatusModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The card's scene, built in code with the parts the card looks up.
class CardAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId&) override
    {
        // Each call builds a new tree, whatever the id, so hiding a button on one card leaves the
        // others as they are.
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        for (const char* name : {"PositionText", "Portrait", "NameText", "ScoreText", "SendLifeButton", "SendLifeDone"})
            SceneTree::Add(root, name);
        return SP<ManagedSceneObject>(new SceneTree(root));
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// Both questions are answered from one flag. Changing it notifies nobody, so a test that flips it
// starts a new list to make the controller look again.
class Connection : public IConnectionStatusModel
{
public:
    void Initialise(bool, bool) override {}
    bool IsFacebookConnected() const override { return connected; }
    bool IsFacebookAuthenticated() const override { return connected; }
    void ConnectionChanged(GenericSwitcher::ConnectionState) override {}
    bool connected = true;
};

// The defaults describe a friend who can still be sent a life; the last two arguments make the
// entry the player's own or one already served.
SP<GrellSharedToplistEntry> Entry(long long userId, const char* name, unsigned int value, bool currentUser = false,
                                  bool canSendLife = true)
{
    return SP<GrellSharedToplistEntry>(new GrellSharedToplistEntry(userId, name, value, "", currentUser, canSendLife));
}

// Looks at the object's own setting only, so a visible child of a hidden parent still counts as
// shown.
bool Shown(const CSceneObject* object) { return object->GetVisibility() != CSceneObject::VISIBILITY_NEVER; }

// A dialog's toplist container with its window, strip and connect button.
class Toplist : public ::testing::Test
{
protected:
    Toplist() : container(new CSceneObject(nullptr, -1, 0))
    {
        // The locator gets the addresses of fixture members, and it must be filled before Make
        // hands it to a controller.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<IAssetManager, CardAssets>(&assets);
        locator.RegisterUnmanagedSingleton<IConnectionStatusModel, Connection>(&connection);
        SceneTree::Add(container, "ToplistBounds");
        SceneTree::Add(container, "ScrollingArea");
        SceneTree::Add(SceneTree::Add(container, "NoConnection"), "NoConnectionText");
        for (const CStringId* type : {&SendLifeEvent::SEND_LIFE, &RequestFacebookDialogEvent::REQUEST,
                                      &GenericSwitcher::ConnectEvent::TRY_CONNECT})
            dispatcher.AddEventListener(
                *type,
                [this](const Flash::Event& event)
                {
                    if (const auto* life = dynamic_cast<const SendLifeEvent*>(&event))
                    {
                        // One event gives a line for each user id but a single origin: an event
                        // for users 1 and 2 would add "life 1" and "life 2" to heard and one entry
                        // to origins.
                        for (long long id : life->userIds)
                            heard.push_back("life " + std::to_string(id));
                        origins.push_back(life->origin);
                    }
                    else
                        heard.push_back(event.GetType() == RequestFacebookDialogEvent::REQUEST ? "request" : "connect");
                });
    }
    ~Toplist() override
    {
        // The controller works on the container by reference, so it has to go first. Left to the
        // member's own destruction, it would outlive the container deleted here.
        toplist.reset();
        SceneTree::Delete(container);
    }

    // Kept out of the constructor so that a test can set the connection before the controller
    // first reads it.
    ToplistViewController& Make()
    {
        toplist = std::make_unique<ToplistViewController>(locator, *container, CStringId("NoConnection"));
        return *toplist;
    }

    // User ids count up from 100 and values in tens from 0, so the third entry is user 102 with
    // value 20.
    static CVector<SP<GrellSharedToplistEntry>> Entries(int count)
    {
        CVector<SP<GrellSharedToplistEntry>> entries;
        for (int i = 0; i < count; ++i)
            entries.PushBack(Entry(100 + i, "Friend", static_cast<unsigned int>(10 * i)));
        return entries;
    }

    CSceneObject* Strip() const { return container->Find(CStringId("ScrollingArea")); }
    CSceneObject* ConnectButton() const { return container->Find(CStringId("NoConnection")); }

    static void Release(GenericSwitcher::ButtonViewController* button)
    {
        // A failed assertion here leaves just this helper; the calling test goes on.
        ASSERT_NE(nullptr, button);
        CAppTouch touch;
        button->GetInput()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    // These stand before the locator because members are destroyed in reverse order: the locator,
    // which holds their addresses, goes first.
    Flash::EventDispatcher dispatcher;
    CardAssets assets;
    Connection connection;
    Robotlegs::ServiceLocator locator;
    CSceneObject* container;
    std::unique_ptr<ToplistViewController> toplist;
    CTimer timer;
    std::vector<std::string> heard;
    std::vector<CStringId> origins;
};

TEST_F(Toplist, TenEntriesBuildOverTenFramesEachFourHundredUnitsRightOfTheLast)
{
    ToplistViewController& list = Make();
    list.StartToplistPopulation(Entries(10));
    // Frames 11 and 12 run past the end of the list to show that further updates add nothing.
    for (int frame = 1; frame <= 12; ++frame)
    {
        list.Update(timer);
        const int expected = frame < 10 ? frame : 10;
        ASSERT_EQ(expected, list.GetEntryViews().GetSize()) << frame;
        const CSceneObject* card = list.GetEntryViews()[expected - 1]->GetSceneObject();
        EXPECT_EQ(Strip(), card->GetParent());
        // The first card sits at 0 and the tenth at 9 * 400 = 3600.
        EXPECT_FLOAT_EQ(400.0f * static_cast<float>(expected - 1), card->GetTransformation().translation.x);
    }
    EXPECT_STREQ("10", list.GetEntryViews()[9]->GetPositionString());
}

TEST_F(Toplist, ANewListDuringTheBuildDropsTheBuiltCardsAtOnceAndStartsAgain)
{
    ToplistViewController& list = Make();
    list.StartToplistPopulation(Entries(5));
    list.Update(timer);
    list.Update(timer);
    ASSERT_EQ(2, Strip()->GetNumChildren());
    CVector<SP<GrellSharedToplistEntry>> other;
    other.PushBack(Entry(7, "Zoe", 3));
    list.StartToplistPopulation(other);
    // Checked before the next Update: the old cards leave the strip within the call itself, so
    // cards of two lists never hang there together.
    EXPECT_EQ(0, Strip()->GetNumChildren());
    EXPECT_EQ(0u, list.GetPopulatedCount());
    list.Update(timer);
    ASSERT_EQ(1, list.GetEntryViews().GetSize());
    EXPECT_EQ(7, list.GetEntryViews()[0]->GetUserId());
    // The offset starts again too; carried on from the two dropped cards it would be 800.
    EXPECT_FLOAT_EQ(0.0f, list.GetEntryViews()[0]->GetSceneObject()->GetTransformation().translation.x);
}

TEST_F(Toplist, WithoutAConnectionNoCardIsBuiltAndTheConnectButtonShows)
{
    connection.connected = false;
    ToplistViewController& list = Make();
    // The button shows as soon as the controller is made, before it has a list.
    EXPECT_EQ(CSceneObject::VISIBILITY_ALWAYS, ConnectButton()->GetVisibility());
    EXPECT_EQ(CSceneObject::VISIBILITY_ALWAYS, ConnectButton()->GetChild(0)->GetVisibility());
    list.StartToplistPopulation(Entries(3));
    for (int frame = 0; frame < 3; ++frame)
        list.Update(timer);
    EXPECT_EQ(0, list.GetEntryViews().GetSize());
    // Entries count as populated even though no card was made for them, so this count can differ
    // from the number of views.
    EXPECT_EQ(3u, list.GetPopulatedCount());
    Release(list.GetConnectButton());
    // A single release sends both events, the dialog request ahead of the connect.
    EXPECT_EQ((std::vector<std::string>{"request", "connect"}), heard);

    connection.connected = true;
    heard.clear();
    list.StartToplistPopulation(Entries(1));
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, ConnectButton()->GetVisibility());
    // Dispatched directly to the input, the release arrives although the button is hidden, and it
    // must still send nothing.
    Release(list.GetConnectButton());
    EXPECT_TRUE(heard.empty());
}

TEST_F(Toplist, AReleaseAfterAShortDragStillReachesTheCardsButNotAfterALongOne)
{
    ToplistViewController& list = Make();
    const struct
    {
        CTouchButton::EButtonResult result;
        float drag;
        bool reachesCards;
    } cases[] = {
        {CTouchButton::BUTTON_UP, 0.0f, true},
        {CTouchButton::BUTTON_UP, 20.0f, true},
        // Exactly at the tap radius still counts as a tap.
        {CTouchButton::BUTTON_UP, 30.0f, true},
        {CTouchButton::BUTTON_UP, 40.0f, false},
        {CTouchButton::BUTTON_DOWN, 0.0f, true},
        {CTouchButton::BUTTON_MOVE_INSIDE, 40.0f, true},
    };
    for (const auto& c : cases)
    {
        CAppTouch touch;
        touch.startPosition = Math::CVector2f(300.0f, 500.0f);
        touch.position = Math::CVector2f(300.0f + c.drag, 500.0f);
        const Flash::TouchEvent event(touch, c.result);
        // The event starts out consumed, so finding it unconsumed afterwards proves that OnTouch
        // cleared the flag to let the cards have it. Distance matters for a release alone: a move
        // 40 units away still passes.
        event.SetConsumed(true);
        list.OnTouch(event);
        EXPECT_EQ(c.reachesCards, !event.IsConsumed()) << c.result << " " << c.drag;
    }
}

TEST_F(Toplist, CardsShowRankNameScoreAndOfferALifeOnce)
{
    ToplistViewController& list = Make();
    // 22 ASCII bytes, then a two-byte character that does not fit whole.
    const std::string longName = std::string(22, 'a') + "\xC3\xA9" + std::string(40, 'b');
    CVector<SP<GrellSharedToplistEntry>> entries;
    // The largest 32-bit value. The score is shown times a thousand, which would wrap if worked
    // out in 32 bits.
    entries.PushBack(Entry(1, longName.c_str(), 4294967295u));
    entries.PushBack(Entry(2, "Ann", 12, true));
    entries.PushBack(Entry(3, "%s%n%x", 0, false, false));
    list.StartToplistPopulation(entries);
    // One card is built per update, so three entries need three.
    for (int frame = 0; frame < 3; ++frame)
        list.Update(timer);
    ASSERT_EQ(3, list.GetEntryViews().GetSize());
    const ToplistEntryView& friendCard = *list.GetEntryViews()[0];
    const ToplistEntryView& ownCard = *list.GetEntryViews()[1];
    const ToplistEntryView& sentCard = *list.GetEntryViews()[2];
    EXPECT_EQ(std::string(22, 'a'), friendCard.GetNameString());
    EXPECT_STREQ("4294967295000", friendCard.GetScoreString());
    EXPECT_STREQ("12000", ownCard.GetScoreString());
    // A backend name is text, never a format.
    EXPECT_STREQ("%s%n%x", sentCard.GetNameString());
    EXPECT_STREQ("1", friendCard.GetPositionString());

    // The player's own card offers neither button nor done mark, while a friend already served
    // shows just the mark.
    EXPECT_FALSE(Shown(ownCard.GetSendLifeButtonObject()));
    EXPECT_FALSE(Shown(ownCard.GetSendLifeDone()));
    EXPECT_FALSE(Shown(sentCard.GetSendLifeButtonObject()));
    EXPECT_TRUE(Shown(sentCard.GetSendLifeDone()));
    EXPECT_TRUE(Shown(friendCard.GetSendLifeButtonObject()));
    EXPECT_FALSE(Shown(friendCard.GetSendLifeDone()));

    Release(friendCard.GetSendLifeButton());
    // The second release must send nothing, as the first has already swapped the button for the
    // done mark.
    Release(friendCard.GetSendLifeButton());
    EXPECT_EQ((std::vector<std::string>{"life 1"}), heard);
    ASSERT_EQ(1u, origins.size());
    EXPECT_FALSE(origins[0] == CStringId("MAP"));
    EXPECT_FALSE(Shown(friendCard.GetSendLifeButtonObject()));
    EXPECT_TRUE(Shown(friendCard.GetSendLifeDone()));
}

TEST_F(Toplist, RanksKeepTwoDigits)
{
    // Declared outside the loop so that it outlives each card built on it.
    CSceneResources resources;
    const struct
    {
        int position;
        const char* shown;
    } cases[] = {{1, "1"}, {99, "99"}, {123, "12"}};
    // Cards are made directly here, without a controller, to reach high ranks without building a
    // long list. A third digit is dropped from the end, not rounded: 123 shows as "12".
    for (const auto& c : cases)
    {
        ToplistEntryView card(locator, resources, c.position, Entry(5, "Bo", 1));
        EXPECT_STREQ(c.shown, card.GetPositionString()) << c.position;
    }
}
} // namespace
