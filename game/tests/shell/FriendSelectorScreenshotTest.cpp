// The friend selector with six friends as the player sees it: the shipped scenes, loaded as the
// application loads them, two friends ticked. Rows beyond the window are cut off by the clip
// box, as the top clipped camera does on the device. The frame is left in the build folder's
// screenshots/ for a person to look at.
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/NormalizedClippedCamera.h"
#include "core/math/CAABB3D.h"
#include "core/platform/CTimer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/Screenshot.h"
#include "gametest/FakeShellModule.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "shell/view/collaboration/CollaborationHelpDialogView.h"
#include "shell/view/friends/IMultiFriendSelectorSettings.h"
#include "shell/view/friends/MultiFriendSelectorEntryView.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "shell/view/friends/MultiFriendSelectorViewMediator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The game's portrait screen, drawn at half size.
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;
using HalfSizeScreen::HEIGHT;
using HalfSizeScreen::WIDTH;

class SixFriends : public FakeDerarService
{
public:
    CVector<Vedozorari::CAppSocialUser> GetFriends() const override
    {
        const char* names[] = {"Ann", "Bartholomew Longname", "Chloé", "Dmitri", "Eve", "Frank"};
        CVector<Vedozorari::CAppSocialUser> friends;
        for (int i = 0; i < 6; ++i)
        {
            Vedozorari::CAppSocialUser user;
            user.userId = 100 + i;
            user.name = CString(names[i]);
            user.firstName = CString(names[i]);
            friends.PushBack(user);
        }
        return friends;
    }
};

class FriendSelectorScreenshot : public ShippedScenes
{
protected:
    FriendSelectorScreenshot() : ShippedScenes(WIDTH, HEIGHT), clipped(Math::CVector2i(WIDTH, HEIGHT)) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("multi_friend_selector_dialog_view"),
                                                       "res/scenes/multi_friend_selector_dialog_view.xml",
                                                       "res/scenes/multi_friend_selector_dialog_view_layout.xml");
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("CollaborationHelpDialogView"),
                                                       "res/scenes/collaboration_help_dialog_view.xml",
                                                       "res/scenes/collaboration_help_dialog_view_layout.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("multi_friend_selector_entry_view_template"),
                                            "res/scenes/view_templates/multi_friend_selector_entry_view_template.xml");
        LoadScenes();

        CoreSystems::SSystems given = Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT));
        given.topClippedCamera = &clipped;
        given.sceneObjectInputManager = &inputManager;
        systems = std::make_unique<CoreSystems>(given);

        services.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<IDerarService, SixFriends>(&derar);
        mediators.MapView<MultiFriendSelectorView, MultiFriendSelectorViewMediator>();
    }

    void TearDown() override
    {
        selector.reset();
        if (parent)
            parent->RemoveFromParent();
        parent.reset();
        ShippedScenes::TearDown();
    }

    // Everything but the rows, then the rows cut to the clip box, as the two cameras draw them.
    void Draw(const std::string& name)
    {
        CSceneObject* rows = selector->GetView()->GetScrollingArea();
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(0.0f, GAME_WIDTH, GAME_HEIGHT, 0.0f, -1000.0f, 1000.0f);
        camera.UpdateFrustum();
        rows->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        scene->GetRootObject()->Update(false);
        scene->Render(renderer, 0.0f, &camera, false, nullptr);

        rows->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
        scene->GetRootObject()->Update(false);
        CSceneCamera top(-1, SRectangle{0, 0, WIDTH, HEIGHT}, false, CColorf::Black, false, 1.0f);
        top.projection = camera.projection;
        top.UpdateFrustum();
        clipped.Initialize(&top);
        selector->GetView()->UpdateClippingArea();
        top.scissor.enabled = true;
        scene->Render(renderer, 0.0f, &top, false, nullptr);
        EXPECT_FALSE(Screenshot::Save(name, gl).empty());
        frame = gl.ReadPixels();
    }

    // A point in game units from the screen's centre, y downwards, of the frame last read.
    SRgba At(int x, int y) const { return HalfSizeScreen::At(frame, x, y); }

    // Pixels of about the given colour in a box of game units around the centre.
    int Count(int x0, int y0, int x1, int y1, const SRgba& colour) const
    {
        return HalfSizeScreen::Count(frame, x0, y0, x1, y1, colour, 12);
    }

    NormalizedClippedCamera clipped;
    GenericSwitcher::SceneObjectInputManager inputManager;
    std::unique_ptr<CoreSystems> systems;
    Flash::EventDispatcher dispatcher;
    SixFriends derar;
    Robotlegs::ServiceLocator services;
    Robotlegs::MediatorMap mediators;
    std::unique_ptr<CSceneObject> parent;
    std::unique_ptr<Robotlegs::MediatedView<MultiFriendSelectorView>> selector;
    std::vector<uint8_t> frame;
};
} // namespace

TEST_F(FriendSelectorScreenshot, SixFriendsShowFiveRowsWithTheirTicks)
{
    parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
    parent->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
    parent->GetTransformation().changed = true;
    scene->GetRootObject()->AddSceneObject(parent.get(), -1);
    selector = std::make_unique<Robotlegs::MediatedView<MultiFriendSelectorView>>(
        services, mediators,
        new MultiFriendSelectorView(services, *parent,
                                    SP<IMultiFriendSelectorSettings>(new AskLivesMultiFriendSelectorSettings())));
    MultiFriendSelectorView& view = *selector->GetView();
    ASSERT_EQ(6, view.GetEntries().GetSize());
    view.Update(CTimer());
    // Tick the first and the third friend, as taps in the window do.
    for (int row : {0, 2})
    {
        CAppTouch touch;
        touch.position = touch.startPosition = Math::CVector2f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f);
        view.GetEntries()[row]->OnTouch(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }
    Draw("friend_selector_six_friends");

    const SRgba plate{236, 214, 160, 255};
    const SRgba row{250, 240, 214, 255};
    const SRgba tickGreen{50, 160, 50, 255};
    // The panel's plate beside the rows, the first row's plate right of its name.
    EXPECT_GT(Count(460, -40, 470, 40, plate), 10);
    EXPECT_GT(Count(150, -520, 300, -450, row), 100);
    // Ticks on rows 0 and 2 (row k's centre at y = -484 + 240 k), none on row 1.
    EXPECT_GT(Count(300, -540, 400, -430, tickGreen), 5);
    EXPECT_EQ(0, Count(300, -300, 400, -190, tickGreen));
    EXPECT_GT(Count(300, -60, 400, 50, tickGreen), 5);
    // The sixth row (at y 716) lies beyond the window's lower edge (y 600): cut off.
    EXPECT_EQ(0, Count(150, 660, 300, 760, row));
}

TEST_F(FriendSelectorScreenshot, ShippedDialogsHaveEveryPartTheViewsLookUp)
{
    parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
    const LogCapture log(CLog::LEVEL_ERROR);
    {
        MultiFriendSelectorView selectorView(
            services, *parent, SP<IMultiFriendSelectorSettings>(new AskLivesMultiFriendSelectorSettings()));
        EXPECT_NE(nullptr, selectorView.GetCloseButton());
        EXPECT_NE(nullptr, selectorView.GetSendButton());
        selectorView.AddFriendEntry(derar.GetFriends()[0], true);
        EXPECT_EQ(1, selectorView.GetEntries().GetSize());
    }
    CVector<CString> urls;
    urls.PushBack(CString("NullProfilePicUrl"));
    CVector<long long> ids;
    ids.PushBack(100);
    SP<Vedozorari::CAppSocialUser> helper(new Vedozorari::CAppSocialUser(derar.GetFriends()[0]));
    {
        CollaborationHelpDialogView help(services, helper, parent.get(), urls, ids);
        EXPECT_NE(nullptr, help.GetOkButton());
        EXPECT_NE(nullptr, help.GetCloseButton());
        ASSERT_EQ(3, help.GetSlots().GetSize());
        EXPECT_EQ(CollaborationEntryViewController::STATE_BOUGHT, help.GetSlots()[0]->GetState());
    }
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
}

// The help dialog, thanking a helper by name: its close cross lies on the plate and clear of the
// thanks, and is as large as every dialog's close cross (96 units at least: 24 pixels on a
// 320 x 480 window). The frame is left for a person to look at.
TEST_F(FriendSelectorScreenshot, HelpDialogsCloseCrossLiesOnItsPlateClearOfTheThanks)
{
    parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
    parent->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
    parent->GetTransformation().changed = true;
    scene->GetRootObject()->AddSceneObject(parent.get(), -1);
    CVector<CString> urls;
    urls.PushBack(CString("NullProfilePicUrl"));
    CVector<long long> ids;
    ids.PushBack(101);
    SP<Vedozorari::CAppSocialUser> helper(new Vedozorari::CAppSocialUser(derar.GetFriends()[1]));
    CollaborationHelpDialogView help(services, helper, parent.get(), urls, ids);
    scene->GetRootObject()->Update(false);
    CSceneCamera camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
    camera.projection.Ortho(0.0f, GAME_WIDTH, GAME_HEIGHT, 0.0f, -1000.0f, 1000.0f);
    camera.UpdateFrustum();
    scene->Render(renderer, 0.0f, &camera, false, nullptr);
    EXPECT_FALSE(Screenshot::Save("collaboration_help_dialog", gl).empty());

    const auto box = [this](const char* name)
    {
        CSceneObject* found = CSceneObjectUtil::FindShown(parent.get(), CStringId(name));
        EXPECT_NE(nullptr, found) << name;
        return found != nullptr ? CSceneObjectUtil::GetWorldBoundRecursive(found) : CAABB3D();
    };
    const CAABB3D plate = box("panel");
    const CAABB3D cross = box("CloseButton");
    const CAABB3D thanks = box("description_text");
    EXPECT_GE(cross.maxX - cross.minX, 96.0f);
    EXPECT_GE(cross.maxY - cross.minY, 96.0f);
    EXPECT_TRUE(cross.minX >= plate.minX && cross.maxX <= plate.maxX && cross.minY >= plate.minY &&
                cross.maxY <= plate.maxY)
        << "the cross leaves the plate";
    // The thanks is shown and does not reach the cross's box.
    EXPECT_GT(thanks.maxX - thanks.minX, 100.0f);
    EXPECT_TRUE(thanks.maxX <= cross.minX || thanks.minY >= cross.maxY) << "the thanks runs under the cross";
}
