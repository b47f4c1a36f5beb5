/*
 * Drives the friend selector and the collaboration help dialog without a renderer or a backend,
 * and checks the settings objects behind the selector. An event on the dispatcher reaches the root
 * view's mediator, which opens a dialog on the modal layer; the dialog's mapped mediator then
 * takes friends, users and permissions from a fake service. The tests hand touches and clicks
 * straight to the views and read the outcome from the views, from the fake service or from heard,
 * the list of events sent. The scenes are built in code, so a part a view looks up by name has to
 * exist under that name here too.
 */
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/NormalizedClippedCamera.h"
#include "core/math/CAABB3D.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/FakeShellModule.h"
#include "gametest/SceneTree.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ShowMultiFriendSelectorEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/IModalLayerView.h"
#include "shared/view/ModalLayerView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/event/FriendsSelectedEvent.h"
#include "shell/event/MultiFriendSelectorViewEvent.h"
#include "shell/model/Collaboration.h"
#include "shell/model/CollaborationModel.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/friends/ExtendedSocialUserDto.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/view/GrellView.h"
#include "shell/view/GrellViewMediator.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "shell/view/collaboration/CollaborationHelpDialogView.h"
#include "shell/view/collaboration/CollaborationHelpDialogViewMediator.h"
#include "shell/view/friends/IMultiFriendSelectorSettings.h"
#include "shell/view/friends/MultiFriendSelectorEntryView.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "shell/view/friends/MultiFriendSelectorViewMediator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The main panel spans (0, 0)-(600, 1000): the rows may be ticked between y 150 and y 850.
const float PANEL_WIDTH = 600.0f;
const float PANEL_HEIGHT = 1000.0f;

// The selector's and the help dialog's scenes, built in code with the parts they look up.
class SocialTestAssets : public IAssetManager
{
public:
    // Claims every id, in step with CreateSceneObject, which returns a bare root for an id it has
    // no branch for.
    bool HasSceneObject(const CStringId&) const override { return true; }

    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        if (id == CStringId("multi_friend_selector_dialog_view"))
        {
            CSceneObject* panel = SceneTree::Add(root, "main_panel");
            // The mesh is empty and serves only to carry a bounding box, which is how the panel
            // gets a size without any geometry.
            CMesh* mesh =
                Own(new CMesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES)), false, false));
            // The selector's clip box is worked out from this panel, so another size would move
            // the y limits of 150 and 850 and the clipping values the touch test expects.
            const CAABB3D box(Math::CVector3f(0, 0, 0), Math::CVector3f(PANEL_WIDTH, PANEL_HEIGHT, 0));
            mesh->SetOverrideBoundingBox(&box);
            panel->SetMesh(mesh);
            CSceneObject* entries = SceneTree::Add(root, "friend_entries_group");
            SceneTree::Add(entries, "friend_entry_1");
            SceneTree::Add(entries, "scrolling_area");
            for (const char* name : {"exit_button", "send_button", "title_text_details", "description_text"})
                SceneTree::Add(root, name);
            // The button is looked up among the parts the loop above has just added, so this line
            // must stay behind that loop.
            SceneTree::Add(root->Find(CStringId("send_button")), "send_button_text");
        }
        else if (id == CStringId("multi_friend_selector_entry_view_template"))
        {
            CSceneObject* group = SceneTree::Add(root, "friend_selection_entry_group");
            for (const char* name :
                 {"checkbox_success", "checkbox_base", "hsl_profile_frame", "hsl_profile_base", "firstname_text"})
                SceneTree::Add(group, name);
        }
        else if (id == CStringId("CollaborationHelpDialogView"))
        {
            for (const char* name : {"OkButton", "CloseButton", "description_text"})
                SceneTree::Add(root, name);
            // Three groups make three slots. The help dialog test builds the same names from the
            // slot index plus one.
            CSceneObject* helpers = SceneTree::Add(root, "Helpers");
            for (const char* name : {"profile_group_1", "profile_group_2", "profile_group_3"})
            {
                CSceneObject* slot = SceneTree::Add(helpers, name);
                for (const char* part : {"profile_frame", "bought_profile_pic", "completed_tick"})
                    SceneTree::Add(slot, part);
            }
        }
        return SP<ManagedSceneObject>(new SceneTree(root));
    }

    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

private:
    // The scene object gets a plain pointer, so the mesh is kept here until the assets themselves
    // are destroyed, which is after the views.
    CMesh* Own(CMesh* mesh)
    {
        meshes.emplace_back(mesh);
        return mesh;
    }
    std::vector<std::unique_ptr<CMesh>> meshes;
};

// Friends and users as the backend gives them; records the lives given.
class SocialDerarService : public FakeDerarService
{
public:
    // Every call returns a new copy, and an unknown id a null pointer. The help dialog test counts
    // on the latter for its helper 999.
    SP<Vedozorari::CAppSocialUser> GetSocialUser(long long id) const override
    {
        auto found = users.find(id);
        return found != users.end() ? SP<Vedozorari::CAppSocialUser>(new Vedozorari::CAppSocialUser(found->second))
                                    : SP<Vedozorari::CAppSocialUser>();
    }
    SP<Vedozorari::CAppSocialUser> GetCurrentSocialUser() const override { return GetSocialUser(playerId); }
    CVector<Vedozorari::CAppSocialUser> GetFriends() const override { return friends; }
    // The id must be positive whatever the switch says, so a dialog without a known helper, whose
    // id is 0, may not send a life.
    bool CanSendGiveLifeTo(long long id) const override { return giveLifeAllowed && id > 0; }
    // Each call is kept as a list of its own, so a test can tell one call with two ids from two
    // calls with one id each.
    void SendGiveLifeTo(CVector<long long> ids) override
    {
        std::vector<long long> list;
        for (long long id : ids)
            list.push_back(id);
        livesSent.push_back(list);
    }
    // Ignores the id it is asked about: once the switch is set, every collaboration counts as
    // passed.
    bool HasCurrentUserPassedCollaboration(unsigned int) const override { return passed; }

    // Uses the one name both as full name and as first name.
    static Vedozorari::CAppSocialUser User(long long id, const char* name = "Friend", const char* url = "")
    {
        Vedozorari::CAppSocialUser user;
        user.userId = id;
        user.name = CString(name);
        user.firstName = CString(name);
        user.pictureUrl = CString(url);
        return user;
    }

    // Fills only the lookup by id. The friends the selector offers are a separate list, set by
    // SetFriends().
    void AddUser(long long id, const char* name, const char* url) { users[id] = User(id, name, url); }

    long long playerId = 1;
    std::map<long long, Vedozorari::CAppSocialUser> users;
    CVector<Vedozorari::CAppSocialUser> friends;
    bool giveLifeAllowed = true;
    bool passed = false;
    std::vector<std::vector<long long>> livesSent;
};

class SocialDialogs : public ::testing::Test
{
protected:
    // MakeSystems() stores the addresses of the input manager and the camera. Both are declared
    // before coreSystems, and it is that order, not the order written here, which decides what is
    // built first.
    SocialDialogs()
        : clipped(Math::CVector2i(1000, 2000)), coreSystems(MakeSystems(inputManager, clipped)), root(nullptr, -1, 0)
    {
        // The services and the view mappings have to be registered before the root view and its
        // mediator are made from them.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<IAssetManager, SocialTestAssets>(&assets);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IDerarService, SocialDerarService>(&derar);
        locator.RegisterUnmanagedSingleton<ICollaborationModel, CollaborationModel>(&collaborations);
        mediators.MapView<MultiFriendSelectorView, MultiFriendSelectorViewMediator>();
        mediators.MapView<CollaborationHelpDialogView, CollaborationHelpDialogViewMediator>();
        // The root view and its mediator open both dialogs on the shell's events.
        host = std::make_unique<GrellView>(locator, mediators, coordinator);
        mediator = std::make_unique<GrellViewMediator>(locator);
        // The mediator gets its view before Register(), so that the view is in place by the time
        // an event arrives.
        mediator->SetView(host.get());
        mediator->Register();
        for (const CStringId* type :
             {&TopBarEvent::SHOW_TOP_BAR, &TopBarEvent::HIDE_TOP_BAR, &FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE,
              &FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION, &MultiFriendSelectorViewEvent::SENT})
        {
            // Each event becomes one line in heard, and the two friend selections add their ids in
            // order, as in "ask life 101 102 100".
            dispatcher.AddEventListener(*type,
                                        [this](const Flash::Event& event)
                                        {
                                            std::string entry = Name(event.GetType());
                                            if (event.GetType() == FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE ||
                                                event.GetType() == FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION)
                                            {
                                                for (long long id :
                                                     static_cast<const FriendsSelectedEvent&>(event).userIds)
                                                    entry += " " + std::to_string(id);
                                            }
                                            heard.push_back(entry);
                                        });
        }
        // The help dialogs are built for user 1, so the player is known to the service in every
        // test.
        derar.AddUser(1, "Player", "");
    }
    ~SocialDialogs() override
    {
        // The mediator is removed and destroyed first because it holds a plain pointer to the
        // view.
        mediator->Remove();
        mediator.reset();
        host.reset();
        // The random source is static and outlives the fixture. A test may have set a lambda that
        // refers to its own local variables, which must not be called by a later test.
        MultiFriendSelectorViewMediator::SetRandomSource(nullptr);
    }

    // The last return stands for the one type left of the five the constructor listens to. A sixth
    // type needs a branch here, or it would be written down as a collaboration.
    static std::string Name(const CStringId& type)
    {
        if (type == TopBarEvent::SHOW_TOP_BAR)
            return "show top bar";
        if (type == TopBarEvent::HIDE_TOP_BAR)
            return "hide top bar";
        if (type == MultiFriendSelectorViewEvent::SENT)
            return "sent";
        if (type == FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE)
            return "ask life";
        return "collaboration";
    }

    // Friends 100, 101, ... with the player among them when asked.
    void SetFriends(int count, bool withPlayer)
    {
        derar.friends.Clear();
        for (int i = 0; i < count; ++i)
        {
            // The player is added on top of the count, before the friend in the middle.
            // SetFriends(50, true) gives 51 entries with the player at index 25, and the friends
            // keep the ids 100 to 149.
            if (withPlayer && i == count / 2)
                derar.friends.PushBack(SocialDerarService::User(derar.playerId, "Player"));
            derar.friends.PushBack(SocialDerarService::User(100 + i));
        }
    }

    MultiFriendSelectorView& OpenSelector()
    {
        // The event is handled before DispatchEvent() returns, so the selector is already on the
        // layer when the next line fetches it. The cast is unchecked and needs a selector on top.
        dispatcher.DispatchEvent(ShowMultiFriendSelectorEvent(ShowMultiFriendSelectorEvent::ASK_LIVES));
        return static_cast<MultiFriendSelectorView&>(*host->GetModalLayerView().GetTopModalView());
    }

    MultiFriendSelectorViewMediator& SelectorMediator()
    {
        // Takes the last view on the stack and casts it unchecked, so use it only while that view
        // is a selector.
        return static_cast<MultiFriendSelectorViewMediator&>(
            *host->GetModalLayerView().GetStack().back()->GetMediator());
    }

    void UpdateCollaboration(int id)
    {
        // Only announces the change. The collaboration itself has to be in the model before this
        // call for a dialog to show it.
        dispatcher.DispatchEvent(
            DerarServiceCollaborationEvent(DerarServiceCollaborationEvent::COLLABORATION_UPDATED, id));
    }

    static std::vector<long long> Ids(const MultiFriendSelectorView& view)
    {
        std::vector<long long> ids;
        for (const SP<MultiFriendSelectorEntryView>& entry : view.GetEntries())
            ids.push_back(entry->GetUserId());
        return ids;
    }

    // A touch of the given kind that went down at start and is now at position.
    static void Touch(MultiFriendSelectorView& view, MultiFriendSelectorEntryView& entry,
                      CTouchButton::EButtonResult result, Math::CVector2f start, Math::CVector2f position,
                      bool* consumed = nullptr)
    {
        // Goes straight to the view's handler, without any hit test: the row is the one passed in,
        // and the positions matter only for the distance and the clip box.
        CAppTouch touch;
        touch.startPosition = start;
        touch.position = position;
        const Flash::TouchEvent event(touch, result);
        view.OnUnClippedTouch(event, entry);
        if (consumed != nullptr)
            *consumed = event.IsConsumed();
    }

    static void Tap(MultiFriendSelectorView& view, int row)
    {
        // Start and end are the same point, well inside the clip box, so the touch ticks whichever
        // row is named, even one that lies elsewhere on the screen.
        Touch(view, *view.GetEntries()[row], CTouchButton::BUTTON_UP, Math::CVector2f(300, 500),
              Math::CVector2f(300, 500));
    }

    static void Click(GenericSwitcher::ButtonViewController& button)
    {
        CAppTouch touch;
        // A release sent to the button's own input counts as a click; no press before it and no
        // position are needed.
        button.GetInput()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    // Static because it runs in the constructor's initialiser list, before the fixture is
    // complete. It keeps pointers to both arguments, so they must outlive the result.
    static CoreSystems::SSystems MakeSystems(GenericSwitcher::SceneObjectInputManager& input,
                                             NormalizedClippedCamera& camera)
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(1000, 2000);
        systems.sceneObjectInputManager = &input;
        systems.topClippedCamera = &camera;
        return systems;
    }

    // Most of what follows is handed around by plain pointer or reference. What the locator points
    // to is declared before it and so destroyed after it.
    Flash::EventDispatcher dispatcher;
    SocialTestAssets assets;
    SocialDerarService derar;
    CollaborationModel collaborations;
    GenericSwitcher::SceneObjectInputManager inputManager;
    NormalizedClippedCamera clipped;
    CoreSystems coreSystems;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    CSceneObject root;
    std::unique_ptr<GrellView> host;
    std::unique_ptr<GrellViewMediator> mediator;
    std::vector<std::string> heard;
};
} // namespace

TEST_F(SocialDialogs, SelectorListsFriendsWithoutThePlayerAndAtMostFifty)
{
    // With the player that makes 51 entries. The player is taken out before the limit is applied,
    // so the 50 friends just fit and stay in their given order, with no random choice.
    SetFriends(50, true);
    MultiFriendSelectorView& fifty = OpenSelector();
    std::vector<long long> inOrder;
    for (int i = 0; i < 50; ++i)
        inOrder.push_back(100 + i);
    EXPECT_EQ(inOrder, Ids(fifty));
    EXPECT_EQ((std::vector<std::string>{"hide top bar"}), heard);

    // 51 friends: a random 50 of them; the draws come from the injected source.
    int draws = 0;
    // Always picks the middle of what is left, which makes the choice repeatable and lets the test
    // count the draws. The lambda refers to the local counter, so the fixture clears the source
    // again afterwards.
    MultiFriendSelectorViewMediator::SetRandomSource(
        [&draws](int bound)
        {
            ++draws;
            return bound / 2;
        });
    SetFriends(51, true);
    // Fills the open selector a second time, so the reference taken above shows the new rows.
    SelectorMediator().SetFriendEntries();
    const std::vector<long long> chosen = Ids(fifty);
    EXPECT_EQ(50u, chosen.size());
    // One draw for each friend chosen, and none is wasted on a friend already taken.
    EXPECT_EQ(50, draws);
    // A set drops duplicates, so a size of 50 means that nobody was chosen twice.
    EXPECT_EQ(50u, std::set<long long>(chosen.begin(), chosen.end()).size());
    for (long long id : chosen)
    {
        // The 51 friends have the ids 100 to 150. The player's id 1 would fall outside.
        EXPECT_GE(id, 100);
        EXPECT_LT(id, 151);
    }
    // Simply cutting the list after 50 would give the ids in their first order; this shows that
    // the draws were used.
    EXPECT_NE(std::vector<long long>(inOrder), chosen);
}

TEST_F(SocialDialogs, SelectorWindowGrowsWithEveryRowPastFive)
{
    // A row is 240 high and five rows, 1200, fill the window. The content height is what goes
    // beyond that, divided by 2.2: six rows give (1440 - 1200) / 2.2, about 109, and three rows a
    // negative -480 / 2.2, about -218.
    const struct
    {
        int rows;
        float height;
    } cases[] = {{3, (720.0f - 1200.0f) / 2.2f}, {5, 0.0f}, {6, 240.0f / 2.2f}};
    for (const auto& c : cases)
    {
        SetFriends(c.rows, false);
        MultiFriendSelectorView& view = OpenSelector();
        EXPECT_NEAR(c.height, view.GetScrollZoomArea().GetContentHeight(), 0.01f) << c.rows;
        // Row k sits 240 k below the first.
        EXPECT_FLOAT_EQ(240.0f * static_cast<float>(c.rows - 1),
                        view.GetEntries()[c.rows - 1]->GetSceneObject()->GetTransformation().translation.y);
    }
}

TEST_F(SocialDialogs, OnlyAShortTouchInsideTheWindowTicksARow)
{
    SetFriends(6, false);
    MultiFriendSelectorView& view = OpenSelector();
    // The distance limit of 30 is exclusive: 29.9 still ticks and 30 does not. For the clip box
    // the upper edge at 150 belongs to the window and the lower edge at 850 does not.
    const struct
    {
        CTouchButton::EButtonResult result;
        Math::CVector2f start;
        Math::CVector2f end;
        bool ticks;
    } cases[] = {
        {CTouchButton::BUTTON_UP, {300, 500}, {329.9f, 500}, true},
        {CTouchButton::BUTTON_UP, {300, 500}, {330, 500}, false},
        // Squared distances 882 and 968: the radius holds diagonally too.
        {CTouchButton::BUTTON_UP, {300, 500}, {321, 521}, true},
        {CTouchButton::BUTTON_UP, {300, 500}, {322, 522}, false},
        {CTouchButton::BUTTON_DOWN, {300, 500}, {300, 500}, false},
        // Outside the clip box (y 150 to 850): the row scrolls and is never ticked.
        {CTouchButton::BUTTON_UP, {300, 100}, {300, 100}, false},
        {CTouchButton::BUTTON_UP, {300, 850}, {300, 850}, false},
        {CTouchButton::BUTTON_UP, {300, 150}, {300, 150}, true},
    };
    for (const auto& c : cases)
    {
        // All cases share one row and its state carries over from case to case, so each compares
        // with the state just before its own touch.
        MultiFriendSelectorEntryView& entry = *view.GetEntries()[0];
        const bool before = entry.IsSelected();
        // Starts as true, so a false below can only have come from the touch event.
        bool consumed = true;
        Touch(view, entry, c.result, c.start, c.end, &consumed);
        EXPECT_EQ(c.ticks, entry.IsSelected() != before) << c.end.x << "," << c.end.y;
        // A tap keeps the touch; anything else lets the panel below scroll.
        EXPECT_EQ(c.ticks, consumed);
        // The visible tick must agree with the selection after every touch, whether that touch
        // changed it or not.
        EXPECT_EQ(entry.IsSelected(), entry.GetTick()->GetVisibility() != CSceneObject::VISIBILITY_NEVER);
    }
    const CAABB clip = view.GetClippingWorldBounds();
    EXPECT_FLOAT_EQ(150.0f, clip.minY);
    EXPECT_FLOAT_EQ(850.0f, clip.maxY);
    // The camera gets its clipping from Update(), as a share of the 1000 by 2000 screen: 150 /
    // 2000 = 0.075 at the top and 600 / 1000 = 0.6 at the right.
    view.Update(CTimer());
    EXPECT_FLOAT_EQ(0.075f, clipped.GetNormalizedClipping().minY);
    EXPECT_FLOAT_EQ(0.6f, clipped.GetNormalizedClipping().maxX);
}

TEST_F(SocialDialogs, SendGoesOutWithTheTicksInTheirOrder)
{
    SetFriends(4, false);
    MultiFriendSelectorView& view = OpenSelector();
    // Tick 100, 101, 102, untick 100, tick it again: it stands once, at the end.
    for (int row : {0, 1, 2, 0, 0, 3, 3})
        Tap(view, row);
    // The list grows to 100, 101, 102, loses 100 and takes it back at the end. Row 3 is tapped
    // twice, so 103 comes and goes without a trace.
    EXPECT_EQ((std::vector<long long>{101, 102, 100}),
              std::vector<long long>(SelectorMediator().GetSelectedUserIds().begin(),
                                     SelectorMediator().GetSelectedUserIds().end()));
    // Drops the "hide top bar" from opening, so that only what sending causes is compared.
    heard.clear();
    Click(*view.GetSendButton());
    // Either state will do, since closing may still be under way right after the click.
    EXPECT_TRUE(view.IsClosing() || view.IsClosed());
    // The order is part of the check: the top bar returns first, then the ids go out, and "sent"
    // comes last.
    EXPECT_EQ((std::vector<std::string>{"show top bar", "ask life 101 102 100", "sent"}), heard);
}

TEST_F(SocialDialogs, SendWithNobodyTickedAndCloseOnlyShowTheTopBar)
{
    SetFriends(3, false);
    // Nothing is ticked, so the selector closes without a friend event and without "sent".
    Click(*OpenSelector().GetSendButton());
    // Sent by hand because OpenSelector() always asks for lives. This request must give the
    // selector the collaboration event type instead.
    dispatcher.DispatchEvent(ShowMultiFriendSelectorEvent(ShowMultiFriendSelectorEvent::COLLABORATION));
    MultiFriendSelectorView& second =
        static_cast<MultiFriendSelectorView&>(*host->GetModalLayerView().GetTopModalView());
    EXPECT_EQ(FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION, second.GetEventType());
    // A tick is set before closing to show that the close button drops the selection instead of
    // sending it.
    Tap(second, 1);
    Click(*second.GetCloseButton());
    EXPECT_EQ((std::vector<std::string>{"hide top bar", "show top bar", "hide top bar", "show top bar"}), heard);
}

namespace
{
// One set-up of the help dialog: a picture address for each helper, the state expected of each of
// the three slots, and whether a surplus of helpers is logged.
struct HelpCase
{
    const char* name;
    std::vector<const char*> urls;
    std::vector<CollaborationEntryViewController::State> states;
    bool logged;
};
} // namespace

TEST_F(SocialDialogs, HelpDialogFillsAtMostItsThreeSlots)
{
    using S = CollaborationEntryViewController;
    // The slots fill from the first in the order of the helpers. The text "NullProfilePicUrl"
    // leads to the bought state, while an empty address still counts as a portrait.
    const HelpCase cases[] = {
        // The slot left open shows as open, whatever the scene drew there.
        {"two portraits", {"http://a", "http://b"}, {S::STATE_PORTRAIT, S::STATE_PORTRAIT, S::STATE_EMPTY}, false},
        // A friend without a picture fills the slot with the placeholder portrait.
        {"one without a picture", {""}, {S::STATE_PORTRAIT, S::STATE_EMPTY, S::STATE_EMPTY}, false},
        {"unknown and empty",
         {"NullProfilePicUrl", "", "http://c"},
         {S::STATE_BOUGHT, S::STATE_PORTRAIT, S::STATE_PORTRAIT},
         false},
        {"four helpers",
         {"http://a", "http://b", "http://c", "http://d"},
         {S::STATE_PORTRAIT, S::STATE_PORTRAIT, S::STATE_PORTRAIT},
         true},
    };
    for (const HelpCase& c : cases)
    {
        CVector<CString> urls;
        CVector<long long> ids;
        for (size_t i = 0; i < c.urls.size(); ++i)
        {
            urls.PushBack(CString(c.urls[i]));
            // The ids only keep the two lists equally long; no user is registered under them.
            ids.PushBack(static_cast<long long>(200 + i));
        }
        // A new capture for each case, so that the message expected of the four helpers cannot
        // count for another case.
        const LogCapture log;
        // Built directly, without an event, a mediator or the modal layer, because only the
        // filling of the slots is looked at.
        CollaborationHelpDialogView view(locator, derar.GetSocialUser(1), &root, urls, ids);
        ASSERT_EQ(3, view.GetSlots().GetSize()) << c.name;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(c.states[static_cast<size_t>(i)], view.GetSlots()[i]->GetState()) << c.name << " " << i;
            // A filled slot is ticked, an open one not.
            const std::string slot = "profile_group_" + std::to_string(i + 1);
            const CSceneObject* tick = view.GetSceneObject()
                                           ->Find(CStringId("Helpers"))
                                           ->Find(CStringId(slot.c_str()))
                                           ->Find(CStringId("completed_tick"));
            // The bought state counts as filled too, so only an empty slot goes without its tick.
            EXPECT_EQ(c.states[static_cast<size_t>(i)] != S::STATE_EMPTY,
                      tick->GetVisibility() != CSceneObject::VISIBILITY_NEVER)
                << c.name << " " << i;
        }
        // The fourth helper has no slot. It is left out with a message in the log, and the first
        // three are still shown.
        EXPECT_EQ(c.logged, log.Contains("helpers for 3 slots")) << c.name;
    }
}

TEST_F(SocialDialogs, HelpDialogGivesALifeOnlyWhereTheBackendAllows)
{
    derar.AddUser(300, "Ann", "http://ann");
    derar.AddUser(301, "Bob", "");
    // The life goes to the last helper alone, so 301 gets one and 300 does not. It takes both the
    // backend's permission and the OK button; if either is missing, the list of sent lives stays
    // empty.
    const struct
    {
        std::vector<long long> helpers;
        bool allowed;
        bool ok;
        std::vector<std::vector<long long>> sent;
    } cases[] = {
        {{300, 301}, true, true, {{301}}},
        {{300, 301}, false, true, {}},
        {{300, 301}, true, false, {}},
        // The last helper is unknown to the backend: named by no one, OK only closes.
        {{300, 999}, true, true, {}},
    };
    int id = 1;
    for (const auto& c : cases)
    {
        // Set before the dialog opens, so the answer is right whenever the dialog asks for it.
        derar.giveLifeAllowed = c.allowed;
        derar.livesSent.clear();
        CVector<long long> helpers;
        for (long long helper : c.helpers)
            helpers.PushBack(helper);
        // The collaboration goes into the model first, because the event that follows carries only
        // its id. Each case uses the next id and so a collaboration of its own.
        collaborations.AddCollaboration(
            SP<Collaboration>(new Collaboration(static_cast<unsigned int>(id), helpers, 3)));
        UpdateCollaboration(id++);
        auto& dialog = static_cast<CollaborationHelpDialogView&>(*host->GetModalLayerView().GetTopModalView());
        // A helper the service does not know is reported as 0, an id for which CanSendGiveLifeTo()
        // is false.
        EXPECT_EQ(c.helpers.back() == 999 ? 0 : c.helpers.back(), dialog.GetHelperUserId());
        Click(c.ok ? *dialog.GetOkButton() : *dialog.GetCloseButton());
        EXPECT_TRUE(dialog.IsClosing() || dialog.IsClosed());
        EXPECT_EQ(c.sent, derar.livesSent);
        // Lets the layer deal with the closed dialog before the next case asks for the top view.
        host->GetModalLayerView().Update(CTimer());
    }
}

TEST_F(SocialDialogs, HelpDialogWaitsBehindTheOpenSelectorAndSkipsPassedLocks)
{
    derar.AddUser(300, "Ann", "http://ann");
    CVector<long long> helpers;
    helpers.PushBack(300);
    collaborations.AddCollaboration(SP<Collaboration>(new Collaboration(7, helpers, 3)));
    SetFriends(2, false);
    MultiFriendSelectorView& selector = OpenSelector();
    UpdateCollaboration(7);
    // The help dialog has joined the stack, which now holds two views, but the selector the player
    // is using stays on top.
    EXPECT_EQ(&selector, host->GetModalLayerView().GetTopModalView());
    EXPECT_EQ(2u, host->GetModalLayerView().GetStack().size());

    // From here on the service reports every collaboration as passed, so a repeated update for 7
    // adds no dialog. Number 8 was never put into the model at all. The stack therefore stays at
    // two.
    derar.passed = true;
    UpdateCollaboration(7);
    UpdateCollaboration(8);
    EXPECT_EQ(2u, host->GetModalLayerView().GetStack().size());
}

TEST_F(SocialDialogs, InviteRequestOpensNothing)
{
    SetFriends(3, false);
    dispatcher.DispatchEvent(ShowMultiFriendSelectorEvent(ShowMultiFriendSelectorEvent::SELECT_INVITE));
    EXPECT_TRUE(host->GetModalLayerView().GetStack().empty());
    // Not even the top bar was hidden, so the request is dropped before any part of the opening is
    // done.
    EXPECT_TRUE(heard.empty());
}

// Both selectors offer the friends who play first, then all; each asks for its own texts and
// event, preselects nobody, and hands out new filters on every call.
TEST(FriendSelectorSettings, TextsEventAndFiltersOfEachSelector)
{
    // The settings need no locator, scene or service, which is why this test does without the
    // fixture.
    const AskLivesMultiFriendSelectorSettings askLives;
    const CollaborationMultiFriendSelectorSettings collaboration;
    struct SCase
    {
        const IMultiFriendSelectorSettings* settings;
        const char* prefix;
        const CStringId* event;
    };
    const SCase cases[] = {
        {&askLives, "multiFriend.askLives.", &FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE},
        {&collaboration, "multiFriend.collaboration.", &FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION},
    };
    // The third argument marks a friend who plays. The other user is made without it and must be
    // turned away by the first filter.
    const SP<ExtendedSocialUserDto> player(new ExtendedSocialUserDto(7, "fb7", true));
    const SP<ExtendedSocialUserDto> other(new ExtendedSocialUserDto(8, "fb8"));
    for (const SCase& c : cases)
    {
        // Adds the prefix to every failure message inside the loop, so it is clear which selector
        // failed.
        SCOPED_TRACE(c.prefix);
        const CVector<CString> texts = c.settings->GetTexts();
        // The texts are told apart only by position: title, subtitle, then the send button.
        ASSERT_EQ(3, texts.GetSize());
        EXPECT_EQ(std::string(c.prefix) + "title", texts[0].Get());
        EXPECT_EQ(std::string(c.prefix) + "subTitle", texts[1].Get());
        EXPECT_EQ(std::string(c.prefix) + "send", texts[2].Get());
        EXPECT_EQ(*c.event, c.settings->GetEventType());
        EXPECT_FALSE(c.settings->ShouldPreSelectAllFriends());

        const CVector<SP<IMultiFriendSelectionFilter>> filters = c.settings->GetFilters();
        ASSERT_EQ(2, filters.GetSize());
        EXPECT_STREQ("dialogs.multiFriend.filter.pelmFriends", filters[0]->GetName());
        EXPECT_STREQ("dialogs.multifriend.filter.allFriends", filters[1]->GetName());
        EXPECT_TRUE(filters[0]->ShouldIncludeUser(player));
        EXPECT_FALSE(filters[0]->ShouldIncludeUser(other));
        // A null user is refused by the first filter and not dereferenced.
        EXPECT_FALSE(filters[0]->ShouldIncludeUser(SP<ExtendedSocialUserDto>()));
        EXPECT_TRUE(filters[1]->ShouldIncludeUser(player));
        EXPECT_TRUE(filters[1]->ShouldIncludeUser(other));
        // The first list is still held here, so its filter cannot have been freed and its address
        // used again. Different addresses therefore prove that the second call made a new filter.
        EXPECT_NE(filters[0].Get(), c.settings->GetFilters()[0].Get());
    }
}
