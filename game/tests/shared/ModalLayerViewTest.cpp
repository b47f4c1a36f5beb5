/*
 * Drives a layer of modal dialogs through opening, queueing, closing and freeing, with time
 * advanced by hand. The first fixture reaches the layer through a recording host and has no
 * cameras; the second builds the layer directly, with cameras and an input manager, so that side
 * panels can slide into view. Dialogs go in as shared entries, and a closed one is freed by a
 * later update of the layer, not by its own close. A frame therefore advances the timer, then the
 * animations, then the layer, in that order. Tests that watch the on-screen owner register it
 * first and then build the layer anew.
 */
#include "shared/view/ModalLayerView.h"

#include "app/CoreSystems.h"
#include "app/GorvaneCameras.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/mesh/CMesh.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneFixtures.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/view/DialogView.h"
#include "shared/view/IModalLayerView.h"
#include "shared/view/ModalView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A dialog that counts its appearances and reports its destruction.
class CountingDialog : public DialogView
{
public:
    CountingDialog(Robotlegs::ServiceLocator& locator, CSceneObject& object, CSceneObject* parent, bool* destroyed)
        : DialogView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(object)), parent, false, true,
                     LOCATION_CENTRE)
        , destroyed(destroyed)
    {
    }
    // Writes through a pointer into the test, so the flag must outlive the dialog. Null means the
    // test doesn't ask.
    ~CountingDialog() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    // Runs each time the dialog is brought on stage, not once per dialog: one that was covered and
    // comes back counts twice. The base call must stay, since the real appearing is done there.
    void OnAddedToStage() override
    {
        ++appearances;
        DialogView::OnAddedToStage();
    }

    int appearances = 0;
    bool* destroyed;
};

// Keeps the coordinator's notifications as words in one list, so a comparison checks their number
// and their order together.
class Host : public IModalLayerView
{
public:
    Host(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator)
        : IModalLayerView(locator, coordinator, ModalLayerView::SCREEN_LAYER)
    {
    }
    void OnFirstModalViewAdded(const Flash::Event&) override { calls.push_back("first"); }
    void OnAllModalViewsRemoved(const Flash::Event&) override { calls.push_back("all removed"); }

    std::vector<std::string> calls;
};

class ModalLayer : public ::testing::Test
{
protected:
    // The dispatcher is registered before the host is built, so it is already there for whatever
    // the layer looks up while being constructed.
    ModalLayer() : root(nullptr, -1, 0)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        host = std::make_unique<Host>(locator, coordinator);
    }
    ~ModalLayer() override
    {
        // The host goes first because the dialogs in its layer still refer to the scene objects.
        // These belong to the fixture and are detached from the root, which outlives this body,
        // before they are deleted.
        host.reset();
        for (CSceneObject* object : objects)
        {
            object->RemoveFromParent();
            delete object;
        }
    }

    // A dialog on a scene of its own, with 0.5 s slide tracks when asked.
    CountingDialog* Make(bool tracks = true, bool* destroyed = nullptr)
    {
        CSceneObject* object = new CSceneObject(nullptr, -1, 0);
        objects.push_back(object);
        if (tracks)
        {
            // The tracks must come to an end, because a closing dialog counts as closed only when
            // its slide-out is over. They are added under the names the dialog looks for.
            for (const CStringId* name : {&DialogView::SLIDE_IN, &DialogView::SLIDE_OUT})
                CSceneObjectAnimations::AddAnimation(object, *name, new StillTrack(0.5f))->clock.loopCount = 0;
        }
        return new CountingDialog(locator, *object, &root, destroyed);
    }
    ModalLayerView::ModalViewEntry Entry(ModalView* view)
    {
        // The entry shares ownership: the dialog lives until the last copy of its entry is gone,
        // so a test that keeps a copy also keeps the dialog.
        return ModalLayerView::ModalViewEntry(new Robotlegs::MediatedView<ModalView>(locator, mediators, view));
    }
    static bool Visible(const ModalView& view)
    {
        return view.GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }
    // Plays the slides to their end and lets the layer free what closed.
    void Frames(int count = 6)
    {
        // Six steps of 0.125 s make 0.75 s. That is past the 0.5 s slide, so the layer still gets
        // updates after the slide has ended. The animations run before the layer in each step,
        // which lets the layer see a slide that has just finished.
        for (int i = 0; i < count; ++i)
        {
            timer.Advance(0.125f);
            CSceneObjectAnimations::Update(&root, 0.125f);
            Layer().Update(timer);
        }
    }
    ModalLayerView& Layer() { return host->GetModalLayerView(); }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    CSceneObject root;
    // Owned by the fixture and deleted in its destructor; the dialogs only refer to them.
    std::vector<CSceneObject*> objects;
    std::unique_ptr<Host> host;
    CTimer timer;
};
} // namespace

TEST_F(ModalLayer, QueuedDialogWaitsHiddenUntilTheOneShownCloses)
{
    CountingDialog* a = Make();
    CountingDialog* b = Make();
    host->AddModalView(Entry(a));
    host->AddModalView(Entry(b));
    EXPECT_TRUE(Visible(*a));
    EXPECT_FALSE(Visible(*b));
    EXPECT_EQ(a, Layer().GetTopModalView());

    a->Close();
    EXPECT_TRUE(a->IsClosing());
    Frames();
    EXPECT_TRUE(Visible(*b));
    // One appearance and not two: waiting in the queue did not bring it on stage.
    EXPECT_EQ(1, b->appearances);
    EXPECT_EQ(b, Layer().GetTopModalView());
}

TEST_F(ModalLayer, DialogAddedToFrontShowsAtOnceAndTheOneBelowComesBack)
{
    CountingDialog* a = Make();
    CountingDialog* b = Make();
    host->AddModalView(Entry(a));
    host->AddModalViewToFront(Entry(b));
    EXPECT_FALSE(Visible(*a));
    EXPECT_TRUE(Visible(*b));

    b->Close();
    Frames();
    EXPECT_TRUE(Visible(*a));
    // Once when it was added and once more when b had gone from above it.
    EXPECT_EQ(2, a->appearances);
}

TEST_F(ModalLayer, CoordinatorTellsTheFirstOpeningAndTheLastClosingOnce)
{
    CountingDialog* a = Make();
    CountingDialog* b = Make();
    host->AddModalView(Entry(a));
    host->AddModalView(Entry(b));
    // The second dialog joins a layer that already has one, so it brings no further "first".
    EXPECT_EQ(std::vector<std::string>({"first"}), host->calls);

    a->Close();
    Frames();
    // With b still in the layer, the closing of a is not the last one and nothing is told.
    EXPECT_EQ(std::vector<std::string>({"first"}), host->calls);
    b->Close();
    Frames();
    EXPECT_EQ(std::vector<std::string>({"first", "all removed"}), host->calls);
    EXPECT_FALSE(coordinator.HasModalViews());
}

// Every dialog stands on the owner of what stands on screen from its opening until it is freed,
// whatever closes it (its close, or its screen going with it still open), and comes off once; two
// of a kind stand as two.
TEST_F(ModalLayer, EachDialogStandsOnScreenFromItsOpeningUntilItIsFreed)
{
    OnScreen onScreen(locator);
    locator.RegisterUnmanagedSingleton<OnScreen, OnScreen>(&onScreen);
    // Built again because OnScreen has only now been registered. The new host is constructed
    // before the old one is destroyed, so for a moment both use the same coordinator.
    host = std::make_unique<Host>(locator, coordinator);
    Layer().SetPanelKinds(ELessonPanel::SHELL_DIALOG, nullptr);
    int opened = 0;
    int closed = 0;
    onScreen.AddListener(
        [&opened, &closed](const OnScreen::SChange& change)
        {
            opened += change.type == OnScreen::EChange::OPENED ? 1 : 0;
            closed += change.type == OnScreen::EChange::CLOSED ? 1 : 0;
        });
    bool freed = false;
    CountingDialog* a = Make(true, &freed);
    host->AddModalView(Entry(a));
    // This one is merely queued behind a and hidden, yet it counts as standing too.
    host->AddModalView(Entry(Make()));
    EXPECT_EQ(2, onScreen.Count(ELessonPanel::SHELL_DIALOG));

    a->Close();
    EXPECT_EQ(2, onScreen.Count(ELessonPanel::SHELL_DIALOG)) << "off the screen while it still slides out";
    Frames();
    ASSERT_TRUE(freed);
    EXPECT_EQ(1, onScreen.Count(ELessonPanel::SHELL_DIALOG));

    // The second dialog was never closed; destroying the layer has to take it off, which makes the
    // second of the two closings counted below.
    host.reset();
    EXPECT_EQ(0, onScreen.Count(ELessonPanel::SHELL_DIALOG)) << "still standing after its screen went";
    EXPECT_EQ(2, opened);
    EXPECT_EQ(2, closed);
}

// A screen left ends its layer at once: its dialogs, open or sliding out, stand and count no more
// and take no touches, though they are freed only with the layer; nothing opens on it afterwards.
TEST_F(ModalLayer, AScreensLayerEndsWithItsScreen)
{
    OnScreen onScreen(locator);
    ScreenLife life(EScreen::MAP);
    locator.RegisterUnmanagedSingleton<OnScreen, OnScreen>(&onScreen);
    locator.RegisterUnmanagedSingleton<ScreenLife, ScreenLife>(&life);
    // The screen's life is registered and shown before the layer is built, so that the layer
    // starts out belonging to a live screen.
    life.ShowOn(&onScreen);
    host = std::make_unique<Host>(locator, coordinator);
    Layer().SetPanelKinds(ELessonPanel::MAP_DIALOG, nullptr);
    bool freed[2] = {false, false};
    CountingDialog* sliding = Make(true, &freed[0]);
    host->AddModalView(Entry(sliding));
    host->AddModalView(Entry(Make(true, &freed[1])));
    // No frame follows, so the layer ends with one dialog in the middle of its slide-out and
    // another that was never asked to close. Both still count at this point.
    sliding->Close();
    ASSERT_EQ(2, onScreen.Count(ELessonPanel::MAP_DIALOG));

    // The on-screen owner leaves first and the layer is ended after it. The checks below then look
    // at the layer before its destruction, to tell ending it apart from freeing it.
    onScreen.Leave();
    Layer().EndWithScreen();
    EXPECT_FALSE(coordinator.HasModalViews()) << "a dialog of the screen left still counts";
    EXPECT_TRUE(Layer().GetStack().empty());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"first", "all removed"}));
    EXPECT_EQ(0, onScreen.Count(ELessonPanel::MAP_DIALOG));
    EXPECT_FALSE(freed[0] || freed[1]) << "freed while the screen's teardown may still reach it";
    // Only now do the entries go, and the dialogs with them.
    host.reset();
    EXPECT_TRUE(freed[0] && freed[1]);
}

// Freed by the layer, a dialog comes off the owner of what stands on screen, also while another
// still holds it (an opener that keeps the last dialog it opened), and once only.
TEST_F(ModalLayer, AFreedDialogKeepsNoHoldWhoeverStillHoldsIt)
{
    OnScreen onScreen(locator);
    locator.RegisterUnmanagedSingleton<OnScreen, OnScreen>(&onScreen);
    host = std::make_unique<Host>(locator, coordinator);
    int closed = 0;
    onScreen.AddListener([&closed](const OnScreen::SChange& change)
                         { closed += change.type == OnScreen::EChange::CLOSED ? 1 : 0; });
    bool freed = false;
    CountingDialog* dialog = Make(true, &freed);
    // A second hold on the dialog, next to the one the layer takes. It keeps the dialog alive
    // after the layer has let go.
    ModalLayerView::ModalViewEntry kept = Entry(dialog);
    host->AddModalView(kept);
    dialog->Close();
    Frames();
    ASSERT_FALSE(Layer().HasModalViews());
    // The layer is empty but the object is still there, which is the state the count below is
    // about: coming off must not wait for the destructor.
    ASSERT_FALSE(freed);
    EXPECT_EQ(0, onScreen.Count(ELessonPanel::SHELL_DIALOG)) << "freed by the layer, it still stands";
    // Dropping the last entry destroys the dialog. The count of closings stays at one, so the
    // destructor does not report it again.
    kept = ModalLayerView::ModalViewEntry();
    EXPECT_TRUE(freed);
    EXPECT_EQ(1, closed);
}

// Torn down as the run ends, the dialogs go without telling anybody: no lesson behind them comes
// up over a screen that is going.
TEST_F(ModalLayer, DialogsTornDownAsTheRunEndsTellNobody)
{
    OnScreen onScreen(locator);
    locator.RegisterUnmanagedSingleton<OnScreen, OnScreen>(&onScreen);
    host = std::make_unique<Host>(locator, coordinator);
    host->AddModalView(Entry(Make()));
    int told = 0;
    // Added after the dialog has opened, so its opening is not counted and zero means silence from
    // here on.
    onScreen.AddListener([&told](const OnScreen::SChange&) { ++told; });
    // Has to come before the host is destroyed: during a run, destroying a layer with an open
    // dialog does report a closing, as the test of standing dialogs shows.
    onScreen.EndRun();
    host.reset();
    EXPECT_EQ(0, told);
}

TEST_F(ModalLayer, ClosedDialogStaysWholeUntilTheNextUpdate)
{
    bool destroyed = false;
    CountingDialog* a = Make(false, &destroyed);
    {
        // Captures the log while a dialog without slide tracks is opened and closed; the capture
        // ends with this block.
        const LogCapture quiet;
        host->AddModalView(Entry(a));
        // Without a slide-out track the dialog closes at once instead of staying open.
        a->Close();
    }
    EXPECT_TRUE(a->IsClosed());
    // Freeing is left to the layer's update, so code that has just called Close() can go on using
    // the dialog.
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(Layer().HasModalViews());
    // A closed dialog that still waits to be freed is in the layer but is no longer offered as the
    // top one.
    EXPECT_EQ(nullptr, Layer().GetTopModalView());

    // The timer has not moved; one update is enough, however little time has passed.
    Layer().Update(timer);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(Layer().HasModalViews());
}

TEST_F(ModalLayer, BackButtonClosesOnlyTheTopDialogAndCloseHappensOnce)
{
    bool aDestroyed = false;
    CountingDialog* a = Make(true, &aDestroyed);
    CountingDialog* b = Make();
    int closedEvents = 0;
    dispatcher.AddEventListener(ModalViewEvent::CLOSED, [&closedEvents](const Flash::Event&) { ++closedEvents; });
    host->AddModalView(Entry(a));
    host->AddModalView(Entry(b));

    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    // The back button has already started the close, so this call meets a dialog on its way out
    // and must not lead to a second CLOSED event.
    a->Close();
    Frames();
    EXPECT_EQ(1, closedEvents);
    EXPECT_TRUE(aDestroyed);
    // The same press must not run on to the dialog below, even though b becomes the top one once a
    // has gone.
    EXPECT_FALSE(b->IsClosed());
    EXPECT_EQ(b, Layer().GetTopModalView());
}

namespace
{
// A side panel or centred dialog whose scene carries a "modal_size" quad of the given width,
// and which counts the calls of Remove() where the test can read them after it is freed.
class Panel : public DialogView
{
public:
    Panel(Robotlegs::ServiceLocator& locator, CSceneObject& object, CSceneObject* parent, ViewLocation location,
          bool dims, int* removes)
        : DialogView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(object)), parent, dims, false, location)
        , removes(removes)
    {
    }
    // Replaces the base method without calling it, so the detaching is done here. Tests rely on it
    // when they check that the panel has lost its parent.
    void Remove() override
    {
        if (removes != nullptr)
            ++*removes;
        if (GetSceneObject() != nullptr)
            GetSceneObject()->RemoveFromParent();
    }
    int* removes;
};

// The shell's layer with a screen of 540 by 960 units, its cameras and its input manager.
class ShellLayer : public ::testing::Test
{
protected:
    // The input manager is declared before the core systems and so already exists when its address
    // is stored in them. Keep the two members in that order.
    ShellLayer() : root(nullptr, -1, 0), cameras(Math::CVector2i(540, 960)), coreSystems(MakeSystems(input))
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<GorvaneCameras, GorvaneCameras>(&cameras);
        layer = std::make_unique<ModalLayerView>(locator, coordinator, 8);
    }
    ~ShellLayer() override
    {
        // The layer goes before the objects its dialogs refer to. The meshes are members and are
        // destroyed after this body, so they outlive the objects that point at them.
        layer.reset();
        for (CSceneObject* object : objects)
        {
            object->RemoveFromParent();
            delete object;
        }
    }
    static CoreSystems::SSystems MakeSystems(GenericSwitcher::SceneObjectInputManager& manager)
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(540, 960);
        systems.sceneObjectInputManager = &manager;
        return systems;
    }
    CSceneObject* NewObject(CSceneObject* parent)
    {
        CSceneObject* object = new CSceneObject(parent, -1, 0);
        objects.push_back(object);
        return object;
    }
    // A panel with "SlideOut" and, when width > 0, a "modal_size" quad that wide.
    Panel* Make(ModalView::ViewLocation location, float width, bool dims = false, int* removes = nullptr)
    {
        CSceneObject* object = NewObject(nullptr);
        CSceneObjectAnimations::AddAnimation(object, DialogView::SLIDE_OUT, new StillTrack(0.5f))->clock.loopCount = 0;
        if (width > 0.0f)
        {
            // The layer takes the panel's width from this child. Without it the width counts as
            // zero: the panel is placed by the screen alone and the cameras stay where they are.
            CSceneObject* size = NewObject(object);
            size->SetName(CStringId("modal_size"));
            meshes.push_back(std::make_unique<CMesh>(MakeQuadData(0.0f, 0.0f, width, 100.0f), false, false));
            size->SetMesh(meshes.back().get());
        }
        return new Panel(locator, *object, &root, location, dims, removes);
    }
    ModalLayerView::ModalViewEntry Entry(ModalView* view)
    {
        return ModalLayerView::ModalViewEntry(new Robotlegs::MediatedView<ModalView>(locator, mediators, view));
    }
    void Frame(float seconds)
    {
        // One step of the given length. The animations come before the layer, so a slide-out that
        // ends within this step is seen by the layer at once.
        timer.Advance(seconds);
        CSceneObjectAnimations::Update(&root, seconds);
        layer->Update(timer);
    }
    // Closes the top dialog and plays its slide-out.
    void CloseTop()
    {
        // Needs a dialog on top. The 0.6 s outlast the 0.5 s slide-out, but neither the timer nor
        // the layer is updated, so a test can look at a closed dialog before the layer acts on it.
        layer->GetTopModalView()->Close();
        CSceneObjectAnimations::Update(&root, 0.6f);
    }
    void Tap(float x)
    {
        // Half way down the 960 unit screen, with the same point for all three positions, so the
        // touch has not moved.
        const Math::CVector2f at(x, 480.0f);
        dispatcher.DispatchEvent(ScreenTouchEvent(ScreenTouchEvent::TOUCH, 0, 0, at, at, at));
    }
    float CameraX() const { return cameras.mBaseCamera.transformation.translation.x; }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    CSceneObject root;
    GorvaneCameras cameras;
    GenericSwitcher::SceneObjectInputManager input;
    CoreSystems coreSystems;
    std::vector<CSceneObject*> objects;
    std::vector<std::unique_ptr<CMesh>> meshes;
    std::unique_ptr<ModalLayerView> layer;
    CTimer timer;
};
} // namespace

TEST_F(ShellLayer, SidePanelStartsOutsideItsEdgeAndTheCamerasRevealIt)
{
    struct Case
    {
        ModalView::ViewLocation location;
        float panelX;
        float cameraX;
    };
    // Half the screen plus half the panel, on the panel's side; the cameras move by its width.
    const Case cases[] = {{ModalView::LOCATION_LEFT, -370.0f, -200.0f},
                          {ModalView::LOCATION_RIGHT, 370.0f, 200.0f},
                          {ModalView::LOCATION_CENTRE, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        Panel* panel = Make(c.location, 200.0f);
        layer->AddModalView(Entry(panel));
        // With a screen 540 wide and a panel 200 wide this is 270 + 100 = 370. The centred dialog
        // has a size as well and still stays at 0.
        EXPECT_FLOAT_EQ(c.panelX, panel->GetSceneObject()->GetTransformation().translation.x);
        // Half of the way after 0.2 s means that the whole slide takes 0.4 s. The next step ends
        // at 0.5 s, past the end, and the cameras must hold at their target.
        Frame(0.2f);
        // Half way through the in-out cubic.
        EXPECT_FLOAT_EQ(c.cameraX * 0.5f, CameraX());
        Frame(0.3f);
        EXPECT_FLOAT_EQ(c.cameraX, CameraX());
        EXPECT_FLOAT_EQ(c.cameraX, cameras.mClippedCamera.transformation.translation.x);
        EXPECT_FLOAT_EQ(c.cameraX, cameras.mInterleavedCamera.transformation.translation.x);
        // The top camera keeps still while the other three slide.
        EXPECT_FLOAT_EQ(0.0f, cameras.mTopCamera.transformation.translation.x);

        CloseTop();
        // Brings the cameras home and lets the layer drop the panel, so the next case starts from
        // rest.
        Frame(0.5f);
        EXPECT_FLOAT_EQ(0.0f, CameraX());
        Frame(0.1f);
        EXPECT_FALSE(layer->HasModalViews());
    }
}

TEST_F(ShellLayer, TheLevelScreensLayerSlidesTheCamerasForASidePanelAndDimsBehindADialog)
{
    // The level screen's dialogs live on layer 4 and its objects are drawn on that layer.
    layer = std::make_unique<ModalLayerView>(locator, coordinator, 4);
    Panel* panel = Make(ModalView::LOCATION_LEFT, 200.0f);
    layer->AddModalView(Entry(panel));
    // The panel's object takes on the number of the layer it was added to.
    EXPECT_EQ(4, panel->GetSceneObject()->GetLayerFlags());
    EXPECT_FLOAT_EQ(-370.0f, panel->GetSceneObject()->GetTransformation().translation.x);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(-200.0f, CameraX());
    CloseTop();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(0.0f, CameraX());

    // A sibling of the dialog under the root, which is the dialog's parent; dimming works on what
    // hangs there.
    CSceneObject* behind = NewObject(&root);
    CMaterial behindMaterial;
    behind->AddMaterial(&behindMaterial);
    layer->AddModalView(Entry(Make(ModalView::LOCATION_CENTRE, 0.0f, true)));
    EXPECT_FLOAT_EQ(ModalView::DIMMED_AMBIENT, behindMaterial.lightState.ambient.r);
    CloseTop();
    // The light is back as soon as the dialog has closed, without an update of the layer.
    EXPECT_FLOAT_EQ(1.0f, behindMaterial.lightState.ambient.r);
}

TEST_F(ShellLayer, ClosedPanelStaysUntilTheCamerasAreBackAndThenRunsRemoveOnce)
{
    int removes = 0;
    Panel* panel = Make(ModalView::LOCATION_LEFT, 200.0f, false, &removes);
    layer->AddModalView(Entry(panel));
    Frame(0.5f);
    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    // Only the slide-out is played here. The panel is closed but stays attached, as it must remain
    // in view while the cameras move back.
    CSceneObjectAnimations::Update(&root, 0.6f);
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(&root, panel->GetSceneObject()->GetParent());
    // 0.3 s of the 0.4 s way back: too early for Remove(). The next 0.1 s completes it.
    Frame(0.3f);
    EXPECT_EQ(0, removes);
    EXPECT_TRUE(layer->HasModalViews());
    Frame(0.1f);
    EXPECT_EQ(1, removes);
    // A further frame must not run Remove() again.
    Frame(0.1f);
    EXPECT_EQ(1, removes);
    EXPECT_FALSE(layer->HasModalViews());
}

// A dialog stands on the owner of what stands on screen until it has left the window: a centred
// one until its slide out has played, a side panel until the cameras are back. Whatever it gets on
// its way (a second close, the back key, a tap beside it) it comes off once, then; that it leaves
// is told once, as it starts to.
TEST_F(ShellLayer, ADialogStandsUntilItHasLeftTheWindowWhateverItGetsOnItsWayOut)
{
    OnScreen onScreen(locator);
    locator.RegisterUnmanagedSingleton<OnScreen, OnScreen>(&onScreen);
    layer = std::make_unique<ModalLayerView>(locator, coordinator, 8);
    std::string told;
    // Each change adds a word to one string, so a change that comes twice, too early or out of
    // order shows up in the comparison.
    onScreen.AddListener(
        [&told](const OnScreen::SChange& change)
        {
            told += change.type == OnScreen::EChange::OPENED    ? "opened "
                    : change.type == OnScreen::EChange::LEAVING ? "leaving "
                    : change.type == OnScreen::EChange::CLOSED  ? "closed "
                                                                : "? ";
        });
    enum class ETap
    {
        CLOSE,
        BACK_KEY,
        TAP_BESIDE,
    };
    struct SCase
    {
        ModalView::ViewLocation location;
        ETap tap;
    };
    const SCase cases[] = {
        {ModalView::LOCATION_CENTRE, ETap::CLOSE},    {ModalView::LOCATION_CENTRE, ETap::BACK_KEY},
        {ModalView::LOCATION_LEFT, ETap::CLOSE},      {ModalView::LOCATION_LEFT, ETap::BACK_KEY},
        {ModalView::LOCATION_LEFT, ETap::TAP_BESIDE}, {ModalView::LOCATION_RIGHT, ETap::TAP_BESIDE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.location) + " " + std::to_string(static_cast<int>(c.tap)));
        told.clear();
        int removes = 0;
        Panel* panel = Make(c.location, 200.0f, false, &removes);
        layer->AddModalView(Entry(panel));
        Frame(0.5f);
        panel->Close();
        // SetPanelKinds() has not been called on this layer; its dialogs then count as
        // SHELL_DIALOG.
        ASSERT_EQ(1, onScreen.Count(ELessonPanel::SHELL_DIALOG));
        EXPECT_EQ("opened leaving ", told) << "not told as it starts to leave";
        // At most 30 frames of 0.05 s, 1.5 s in all. That covers the 0.5 s slide-out and the 0.4 s
        // camera slide, and a dialog that never leaves fails the check below instead of hanging
        // the test.
        for (int i = 0; i < 30 && layer->HasModalViews(); ++i)
        {
            if (c.tap == ETap::CLOSE)
                panel->Close();
            else if (c.tap == ETap::BACK_KEY)
                dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
            else
                Tap(c.location == ModalView::LOCATION_LEFT ? 500.0f : 40.0f);
            // Checked before the frame is played, while the layer still holds the dialog, so even
            // its last frame counts as standing.
            EXPECT_EQ(1, onScreen.Count(ELessonPanel::SHELL_DIALOG)) << "let go on its way out, frame " << i;
            Frame(0.05f);
        }
        EXPECT_FALSE(layer->HasModalViews());
        EXPECT_EQ(0, onScreen.Count(ELessonPanel::SHELL_DIALOG)) << "kept once gone";
        // A centred dialog goes without Remove(); a side panel gets it once, when the cameras are
        // back.
        EXPECT_EQ(c.location == ModalView::LOCATION_CENTRE ? 0 : 1, removes);
        EXPECT_EQ("opened leaving closed ", told);
    }
}

TEST_F(ShellLayer, PanelClosedWithTheCamerasAtRestStillLeaves)
{
    // Without a size the cameras never move.
    int removes = 0;
    Panel* panel = Make(ModalView::LOCATION_RIGHT, 0.0f, false, &removes);
    layer->AddModalView(Entry(panel));
    // Half the screen and nothing for the panel, since no width is known.
    EXPECT_FLOAT_EQ(270.0f, panel->GetSceneObject()->GetTransformation().translation.x);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(0.0f, CameraX());
    CloseTop();
    // There is no camera slide to wait for, so Remove() has already run when the slide-out ends,
    // before any update of the layer.
    EXPECT_EQ(1, removes);
    EXPECT_EQ(nullptr, panel->GetSceneObject()->GetParent());
}

TEST_F(ShellLayer, TwoPanelsClosingWithinOneSlideBothRunRemove)
{
    int firstRemoves = 0;
    int secondRemoves = 0;
    Panel* first = Make(ModalView::LOCATION_LEFT, 200.0f, false, &firstRemoves);
    Panel* second = Make(ModalView::LOCATION_RIGHT, 200.0f, false, &secondRemoves);
    layer->AddModalView(Entry(first));
    layer->AddModalViewToFront(Entry(second));
    Frame(0.5f);
    CloseTop();
    Frame(0.1f);
    // The second panel is 0.1 s into the 0.4 s camera slide when the first one closes too. Both
    // then wait for the cameras at once, and neither may be forgotten.
    CloseTop();
    // Five steps of 0.1 s are longer than a whole camera slide, even one begun only now.
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_EQ(1, firstRemoves);
    EXPECT_EQ(1, secondRemoves);
    EXPECT_FALSE(layer->HasModalViews());
}

TEST_F(ShellLayer, TapBesideASidePanelClosesItAndATapInsideDoesNot)
{
    struct Case
    {
        ModalView::ViewLocation location;
        float inside;
        float beside;
    };
    // With the cameras slid by 200: a left panel covers the screen's 0..200, a right one 340..540.
    const Case cases[] = {{ModalView::LOCATION_LEFT, 150.0f, 250.0f}, {ModalView::LOCATION_RIGHT, 400.0f, 300.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        Panel* panel = Make(c.location, 200.0f);
        layer->AddModalView(Entry(panel));
        Frame(0.5f);
        // Tap positions are screen coordinates, so the 200 units the cameras have moved must be
        // taken into account: 150 lies on the left panel although its object stands at -370.
        Tap(c.inside);
        EXPECT_FALSE(panel->IsClosing());
        Tap(c.beside);
        EXPECT_TRUE(panel->IsClosing());
        // Plays the slide-out and then the cameras' return, so that the next panel opens with the
        // cameras at rest.
        CSceneObjectAnimations::Update(&root, 0.6f);
        Frame(0.5f);
        Frame(0.1f);
    }
}

TEST_F(ShellLayer, CentredDialogIgnoresTapsAndLeavesAtOnce)
{
    int removes = 0;
    Panel* dialog = Make(ModalView::LOCATION_CENTRE, 200.0f, false, &removes);
    layer->AddModalView(Entry(dialog));
    // Close to the left and the right edge of the screen, where a tap would close a side panel on
    // the other side.
    Tap(5.0f);
    Tap(535.0f);
    EXPECT_FALSE(dialog->IsClosing());
    CloseTop();
    // Already detached when its slide-out ends; no layer update has run and no camera had to come
    // back.
    EXPECT_EQ(nullptr, dialog->GetSceneObject()->GetParent());
    EXPECT_EQ(0, removes);
}

TEST_F(ShellLayer, ScreenInputLayersAreOffOnlyWhileAShellDialogIsUp)
{
    // Kept in full so that the last check compares each bit, not just the two that are switched
    // off.
    const unsigned int all = input.GetLayerMask();
    Panel* dialog = Make(ModalView::LOCATION_CENTRE, 0.0f);
    layer->AddModalView(Entry(dialog));
    // The mask 6 is 2 + 4, the two layers below this one. The dialog itself stands on 8, which is
    // not among them.
    EXPECT_EQ(0u, input.GetLayerMask() & 6u);
    EXPECT_EQ(8, dialog->GetSceneObject()->GetLayerFlags());
    CloseTop();
    EXPECT_EQ(all, input.GetLayerMask());
}

TEST_F(ShellLayer, DimmingDialogDarkensItsParentEachTimeItIsTopAndRestoresOnClose)
{
    CSceneObject* behind = NewObject(&root);
    CMaterial behindMaterial;
    behind->AddMaterial(&behindMaterial);
    Panel* dims = Make(ModalView::LOCATION_CENTRE, 0.0f, true);
    CMaterial ownMaterial;
    dims->GetSceneObject()->AddMaterial(&ownMaterial);
    layer->AddModalView(Entry(dims));
    EXPECT_FLOAT_EQ(ModalView::DIMMED_AMBIENT, behindMaterial.lightState.ambient.r);
    // Dimming reaches what is under the parent but must leave the dialog's own material at full
    // light.
    EXPECT_FLOAT_EQ(1.0f, ownMaterial.lightState.ambient.r);

    Panel* plain = Make(ModalView::LOCATION_CENTRE, 0.0f);
    layer->AddModalViewToFront(Entry(plain));
    // Set back by hand, so that the dimmed value seen next can only come from the dialog dimming
    // again when it returns to the top.
    behindMaterial.lightState.ambient.r = 1.0f;
    CloseTop();
    // Back on top: dimmed again.
    EXPECT_FLOAT_EQ(ModalView::DIMMED_AMBIENT, behindMaterial.lightState.ambient.r);
    CloseTop();
    EXPECT_FLOAT_EQ(1.0f, behindMaterial.lightState.ambient.r);
}
