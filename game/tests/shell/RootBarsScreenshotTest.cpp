// The root view's bars and a toplist of friends' cards as the player sees them: the shipped
// scenes and layouts, loaded as the application loads them, on the game's portrait screen. The
// frames are left in the build folder's screenshots/ for a person to look at.
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/NormalizedClippedCamera.h"
#include "core/platform/CTimer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/LogCapture.h"
#include "coretest/Screenshot.h"
#include "gametest/FakeShellModule.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/view/ProfilePictureView.h"
#include "shared/view/ToplistEntryView.h"
#include "shared/view/ToplistViewController.h"
#include "shell/IModule.h"
#include "shell/event/AppointmentTickEvent.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/GameStateTrackingModel.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/ModuleModel.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "shell/view/bars/BottomBarView.h"
#include "shell/view/bars/BottomBarViewMediator.h"
#include "shell/view/bars/SpinnerView.h"
#include "shell/view/bars/SpinnerViewMediator.h"
#include "shell/view/bars/TopBarView.h"
#include "shell/view/bars/TopBarViewMediator.h"
#include "switcher/model/IConnectionStatusModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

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

class Connected : public IConnectionStatusModel
{
public:
    void Initialise(bool, bool) override {}
    bool IsFacebookConnected() const override { return true; }
    bool IsFacebookAuthenticated() const override { return true; }
    void ConnectionChanged(GenericSwitcher::ConnectionState) override {}
};

class RootBarsScreenshot : public ShippedScenes
{
protected:
    RootBarsScreenshot() : ShippedScenes(WIDTH, HEIGHT), clipped(Math::CVector2i(WIDTH, HEIGHT)) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        for (const char* id : {"TopBarView", "BottomBarView", "SpinnerView"})
        {
            const std::string stem = id == std::string("TopBarView")      ? "top_bar_view"
                                     : id == std::string("BottomBarView") ? "bottom_bar_view"
                                                                          : "spinner_view";
            assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId(id), ("res/scenes/" + stem + ".xml").c_str(),
                                                           ("res/scenes/" + stem + "_layout.xml").c_str());
        }
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("FailedGameOverDialogView"),
                                                       "res/scenes/failed_game_over_dialog_view.xml",
                                                       "res/scenes/failed_game_over_dialog_view_layout.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("ToplistEntryView"), "res/scenes/top_list_entry_view.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("ProfilePictureTemp"),
                                            "res/scenes/map_objects/profile_picture_frame.xml");
        LoadScenes();

        CoreSystems::SSystems given = Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT));
        given.topClippedCamera = &clipped;
        systems = std::make_unique<CoreSystems>(given);

        services.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<IConnectionStatusModel, Connected>(&connected);
        services.RegisterSingleton<ILifeModel, LifeModel>();
        services.RegisterSingleton<CurrencyModel, CurrencyModel>();
        services.RegisterSingleton<ILevelsModel, LevelsModel>();
        services.RegisterSingleton<GameStateTrackingModel, GameStateTrackingModel>();
        services.RegisterSingleton<ModuleModel, ModuleModel>();
        services.RegisterSingleton<MessagesModel, MessagesModel>();
        mediators.MapView<TopBarView, TopBarViewMediator>();
        mediators.MapView<SpinnerView, SpinnerViewMediator>();
        mediators.MapView<BottomBarView, BottomBarViewMediator>();

        root = std::make_unique<CSceneObject>(nullptr, -1, 0);
        root->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root.get(), -1);
    }

    void TearDown() override
    {
        toplist.reset();
        if (picture && picture->GetSceneObject() != nullptr)
            picture->GetSceneObject()->RemoveFromParent();
        picture = SP<ProfilePictureView>();
        // Its sprites' textures go while the GL context is still there.
        pictureResources.reset();
        if (dialog && dialog->Get() != nullptr)
            dialog->Get()->RemoveFromParent();
        dialog = SP<ManagedSceneObject>();
        if (root)
        {
            while (root->GetNumChildren() > 0)
                root->GetChild(0)->RemoveFromParent();
        }
        topBar.reset();
        spinner.reset();
        bottomBar.reset();
        if (root)
            root->RemoveFromParent();
        root.reset();
        services.Reset();
        ShippedScenes::TearDown();
    }

    void Draw(const std::string& name) { frame = DrawScene(name, GAME_WIDTH, GAME_HEIGHT); }

    // Everything but the top layer, then the top layer (the toplist's cards) cut to the clip box,
    // as the base and the top camera draw them.
    void DrawClipped(const std::string& name)
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(0x7fffffff & ~16, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(0.0f, GAME_WIDTH, GAME_HEIGHT, 0.0f, -1000.0f, 1000.0f);
        camera.UpdateFrustum();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        CSceneCamera top(16, SRectangle{0, 0, WIDTH, HEIGHT}, false, CColorf::Black, false, 1.0f);
        top.projection = camera.projection;
        top.UpdateFrustum();
        clipped.Initialize(&top);
        toplist->UpdateClippingArea();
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
        return HalfSizeScreen::Count(frame, x0, y0, x1, y1, colour, 16);
    }

    void Dispatch(const CStringId& type) { dispatcher.DispatchEvent(Flash::Event(type)); }

    NormalizedClippedCamera clipped;
    std::unique_ptr<CoreSystems> systems;
    Flash::EventDispatcher dispatcher;
    Connected connected;
    Robotlegs::ServiceLocator services;
    Robotlegs::MediatorMap mediators;
    std::unique_ptr<CSceneObject> root;
    std::unique_ptr<Robotlegs::MediatedView<TopBarView>> topBar;
    std::unique_ptr<Robotlegs::MediatedView<SpinnerView>> spinner;
    std::unique_ptr<Robotlegs::MediatedView<BottomBarView>> bottomBar;
    SP<ManagedSceneObject> dialog;
    std::unique_ptr<ToplistViewController> toplist;
    CapturingHttpSender sender;
    std::unique_ptr<CSceneResources> pictureResources = std::make_unique<CSceneResources>();
    SP<ProfilePictureView> picture;
    std::vector<uint8_t> frame;
};
} // namespace

TEST_F(RootBarsScreenshot, BarsAndSpinnerStandAtTheScreensEdges)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    ILifeModel& lives = *services.Resolve<ILifeModel>();
    lives.SetMaxLives(5);
    lives.SetLives(3);
    lives.SetTimeToNextRegeneration(754.9f);
    services.Resolve<CurrencyModel>()->SetSoftCurrencyBalance(1234567);
    services.Resolve<CurrencyModel>()->SetHardCurrencyBalance(42);
    services.Resolve<ModuleModel>()->SetCurrentModule(SP<IModule>(new NamedModule("MapModule")));
    topBar = std::make_unique<Robotlegs::MediatedView<TopBarView>>(services, mediators);
    spinner = std::make_unique<Robotlegs::MediatedView<SpinnerView>>(services, mediators);
    bottomBar = std::make_unique<Robotlegs::MediatedView<BottomBarView>>(services, mediators);
    for (Robotlegs::View* view :
         std::initializer_list<Robotlegs::View*>{topBar->GetView(), spinner->GetView(), bottomBar->GetView()})
        root->AddSceneObject(view->GetSceneObject(), -1);
    Dispatch(AppointmentTickEvent::TICK);
    Dispatch(TopBarEvent::SHOW_TOP_BAR);
    Dispatch(BottomBarEvent::SHOW_BOTTOM_BAR);
    Dispatch(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED);
    EXPECT_STREQ("12:34", topBar->GetView()->GetLivesTimerString());
    Draw("root_bars");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);

    const SRgba bar{90, 60, 40, 255};
    const SRgba slot{40, 25, 15, 255};
    const SRgba syncing{255, 220, 90, 255};
    const SRgba gear{200, 200, 210, 255};
    // The top bar's plate between the lives' and the beans' slots, at the top edge.
    EXPECT_GT(Count(-200, -930, -160, -870, bar), 20);
    // The hard balance's slot between its gold bar and its number.
    EXPECT_GT(Count(300, -880, 330, -860, slot), 5);
    // Each balance shows its currency's one picture, the one the shop and the payment dialogs
    // show: green magic beans, a gold bar (their shaded bodies' middle tones).
    EXPECT_GT(Count(-130, -900, -90, -870, SRgba{132, 204, 84, 255}), 100);
    EXPECT_GT(Count(220, -900, 280, -875, SRgba{238, 186, 56, 255}), 100);
    // The bottom bar's plate in the middle of the bottom edge, the settings gear at the left.
    EXPECT_GT(Count(-100, 880, 100, 930, bar), 100);
    EXPECT_GT(Count(-470, 840, -370, 920, gear), 20);
    // The spinner's syncing arrows below the top bar at the right.
    EXPECT_GT(Count(400, -840, 520, -720, syncing), 10);
}

TEST_F(RootBarsScreenshot, AGameOverDialogShowsThreeCardsOfItsToplist)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    dialog = assets->CreateSceneObject(CStringId("FailedGameOverDialogView"));
    ASSERT_NE(nullptr, dialog->Get());
    root->AddSceneObject(dialog->Get(), -1);
    CSceneObject* container = dialog->Get()->Find(CStringId("ToplistContainer"));
    ASSERT_NE(nullptr, container);
    toplist = std::make_unique<ToplistViewController>(services, *container, CStringId("NoConnection"));
    const char* names[] = {"Ann", "Bartholomew Longname", "Chloé", "Dmitri"};
    CVector<SP<GrellSharedToplistEntry>> entries;
    for (int i = 0; i < 4; ++i)
        entries.PushBack(SP<GrellSharedToplistEntry>(
            new GrellSharedToplistEntry(100 + i, names[i], 40u - 10u * i, "", i == 1, i != 2)));
    toplist->StartToplistPopulation(entries);
    CTimer timer;
    for (int frame = 0; frame < 4; ++frame)
        toplist->Update(timer);
    ASSERT_EQ(4, toplist->GetEntryViews().GetSize());
    // A lone portrait of nobody, as the map shows one: the placeholder at the size asked for.
    picture = ProfilePictureView::CreateWithUser(*assets, *systems, sender, *pictureResources, 0, "", "",
                                                 Math::CVector2f(200.0f, 200.0f));
    ASSERT_NE(nullptr, picture->GetSceneObject());
    picture->GetSceneObject()->GetTransformation().translation = Math::CVector3f(-300.0f, -600.0f, 0.0f);
    picture->GetSceneObject()->GetTransformation().changed = true;
    root->AddSceneObject(picture->GetSceneObject(), -1);
    DrawClipped("toplist_cards");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);

    const SRgba card{250, 240, 214, 255};
    const SRgba sendLife{220, 60, 90, 255};
    // The first card at the window's left (x -280 in the dialog), the second in the middle.
    EXPECT_GT(Count(-330, 130, -230, 160, card), 20);
    EXPECT_GT(Count(-50, 130, 50, 160, card), 20);
    // The first friend may be sent a life; the own card in the middle has no button.
    EXPECT_GT(Count(-340, 385, -220, 405, sendLife), 10);
    EXPECT_EQ(0, Count(-60, 385, 60, 405, sendLife));
    // The fourth card lies beyond the window's right edge (x 420): cut off.
    EXPECT_EQ(0, Count(460, 385, 520, 405, sendLife));
    // The placeholder's grey fills the lone portrait's 200 units, no more.
    const SRgba placeholder{200, 200, 205, 255};
    EXPECT_GT(Count(-398, -698, -380, -680, placeholder), 20);
    EXPECT_EQ(0, Count(-440, -740, -410, -710, placeholder));
}
