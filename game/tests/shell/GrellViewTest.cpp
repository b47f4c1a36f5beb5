/*
 * Checks how the shell's root view treats the current screen, the dialogs above it and the back
 * button. The RootView tests build a GrellView and a second modal layer by hand over one shared
 * coordinator, and call the view directly. The ShellFixture tests start the whole root context and
 * send events through the root dispatcher instead. In both, a DrawnModule stands in for the screen
 * and counts the quit requests that reach it. Dialogs leave in steps: they are closed, time is
 * advanced, and only then are the view or context and the input mask checked.
 */
#include "shell/view/GrellView.h"

#include "ShellFixture.h"
#include "app/CoreSystems.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "mainmenu/MainMenuCommunication.h"
#include "robotlegs/MediatorMap.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/ShowMultiFriendSelectorEvent.h"
#include "shared/view/DialogView.h"
#include "shared/view/ModalLayerView.h"
#include "shell/event/WaitForServerResponseEvent.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"

namespace
{
// A screen with a scene object of its own.
class DrawnModule : public FakeModule<MainMenuCommunication>
{
public:
    DrawnModule() : object(nullptr, -1, 0)
    {
        // Counts on the module's own dispatcher, so a quit request sent to another module would
        // not show up here.
        GetDispatcher().AddEventListener(QuitModuleEvent::QUIT, [this](const Flash::Event&) { ++quits; });
    }
    CSceneObject* GetSceneObject() override { return &object; }

    CSceneObject object;
    int quits = 0;
};

// A root view with a screen input manager, and a screen layer sharing its coordinator.
class RootView : public ::testing::Test
{
protected:
    // MakeSystems stores the address of input, so input has to stay declared before coreSystems.
    // It is static because it runs in the initialiser list, before coreSystems exists.
    RootView() : coreSystems(MakeSystems(input))
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        view = std::make_unique<GrellView>(locator, mediators, coordinator);
        screenLayer = std::make_unique<ModalLayerView>(locator, coordinator, ModalLayerView::SCREEN_LAYER);
    }
    // The views go first, while the scene objects they were given are still alive. Each object is
    // then unhooked from any parent before it is deleted, so no parent keeps a dangling child.
    ~RootView() override
    {
        screenLayer.reset();
        view.reset();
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
    DialogView* Make()
    {
        CSceneObject* object = new CSceneObject(nullptr, -1, 0);
        objects.push_back(object);
        // Gives the dialog a slide out of 0.5 that does not loop, so that closing takes time. The
        // tests step it by 0.6, just past its end.
        CSceneObjectAnimations::AddAnimation(object, DialogView::SLIDE_OUT, new StillTrack(0.5f))->clock.loopCount = 0;
        // The scene object stays owned by the objects list, while the dialog itself is returned
        // raw and has to be handed to Entry. The pointer is good only as long as the layer keeps
        // that entry.
        return new DialogView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(*object)), view->GetSceneObject(),
                              false, false, ModalView::LOCATION_CENTRE);
    }
    ModalLayerView::ModalViewEntry Entry(ModalView* dialog)
    {
        return ModalLayerView::ModalViewEntry(new Robotlegs::MediatedView<ModalView>(locator, mediators, dialog));
    }
    void Back() { view->BackButtonPressed(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON)); }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    GenericSwitcher::SceneObjectInputManager input;
    CoreSystems coreSystems;
    std::vector<CSceneObject*> objects;
    std::unique_ptr<GrellView> view;
    std::unique_ptr<ModalLayerView> screenLayer;
    CTimer timer;
};
} // namespace

TEST_F(RootView, BackWithoutADialogAsksTheCurrentScreenToQuitOnce)
{
    // With no module set yet, the press has nobody to ask and must simply do nothing.
    Back();
    SP<DrawnModule> module(new DrawnModule());
    view->SetModule(module);
    Back();
    EXPECT_EQ(1, module->quits);
}

TEST_F(RootView, BackWhileADialogIsOpenOrLeavingReachesNoScreen)
{
    SP<DrawnModule> module(new DrawnModule());
    view->SetModule(module);
    DialogView* dialog = Make();
    view->AddModalView(Entry(dialog));
    Back();
    dialog->Close();
    EXPECT_TRUE(dialog->IsClosing());
    Back();
    // Covers both presses: the one with the dialog open and the one during its slide out.
    EXPECT_EQ(0, module->quits);
    // Finishing the slide is followed by an update of the view, after which the layer no longer
    // counts the dialog and the next press reaches the screen.
    CSceneObjectAnimations::Update(dialog->GetSceneObject(), 0.6f);
    view->Update(timer);
    EXPECT_FALSE(view->HasModalViews());
    Back();
    EXPECT_EQ(1, module->quits);
}

TEST_F(RootView, ScreenInputIsOffWhileADialogOfAnyLayerSharingTheCoordinatorIsOpen)
{
    // Taken before any dialog opens, so the last check can show that the whole mask comes back and
    // not just the screen's bit.
    const unsigned int all = input.GetLayerMask();
    DialogView* screenDialog = Make();
    screenLayer->AddModalView(Entry(screenDialog));
    EXPECT_EQ(0u, input.GetLayerMask() & GrellView::SCREEN_INPUT_LAYER);
    DialogView* shellDialog = Make();
    view->AddModalView(Entry(shellDialog));
    shellDialog->Close();
    CSceneObjectAnimations::Update(shellDialog->GetSceneObject(), 0.6f);
    // Two dialogs were open in two layers and one is left. Input stays off because the layers
    // share the coordinator; if each layer decided alone, the shell dialog's end would switch it
    // on too early.
    EXPECT_EQ(0u, input.GetLayerMask() & GrellView::SCREEN_INPUT_LAYER);
    screenDialog->Close();
    CSceneObjectAnimations::Update(screenDialog->GetSceneObject(), 0.6f);
    // No view is updated here: the end of the last slide is enough to restore the mask.
    EXPECT_EQ(all, input.GetLayerMask());
}

TEST_F(RootView, SettingAModuleShowsItLastAndTheOneBeforeLeaves)
{
    CSceneObject* bar = new CSceneObject(view->GetSceneObject(), -1, 0);
    objects.push_back(bar);
    SP<DrawnModule> first(new DrawnModule());
    SP<DrawnModule> second(new DrawnModule());
    view->SetModule(first);
    view->SetModule(second);
    EXPECT_EQ(nullptr, first->object.GetParent());
    // The bar is child 0, so the new module follows it as child 1.
    EXPECT_EQ(&second->object, view->GetSceneObject()->GetChildren()[1]);
    // Current already: taken off and put back as the last child.
    CSceneObject* overlay = new CSceneObject(view->GetSceneObject(), -1, 0);
    objects.push_back(overlay);
    view->SetModule(second);
    // Before the call the order is bar, module, overlay; after it, bar, overlay, module, hence
    // index 2.
    EXPECT_EQ(&second->object, view->GetSceneObject()->GetChildren()[2]);
    // A null module is allowed and just takes the current one off.
    view->SetModule(SP<IModule>());
    EXPECT_EQ(nullptr, second->object.GetParent());
}

TEST_F(ShellFixture, TheRootContextShowsEachModuleInItsRootViewAndKnowsItsDialogs)
{
    Start();
    SP<DrawnModule> module(new DrawnModule());
    Switch(module);
    EXPECT_EQ(context->GetSceneObject(), module->object.GetParent());
    EXPECT_EQ(module.Get(), context->GetRootView()->GetModule().Get());
    EXPECT_FALSE(context->AreModalsActive());

    CSceneObject* object = new CSceneObject(nullptr, -1, 0);
    // This local map has to outlive the dialog wrapped with it, so the dialog is closed and
    // dropped before the test ends.
    Robotlegs::MediatorMap mediators;
    context->GetRootView()->AddModalView(ModalLayerView::ModalViewEntry(new Robotlegs::MediatedView<ModalView>(
        locator, mediators,
        new ModalView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(*object)), context->GetSceneObject(),
                      false, ModalView::LOCATION_CENTRE))));
    EXPECT_TRUE(context->AreModalsActive());
    context->GetRootView()->GetModalLayerView().GetTopModalView()->Close();
    // The object has no slide out animation, so a single update with no time passed is enough for
    // the dialog to go.
    context->Update(CTimer());
    EXPECT_FALSE(context->AreModalsActive());
    delete object;
}

TEST_F(ShellFixture, TheBackButtonClosesTheShellsTopDialogOrElseAsksTheScreenToQuit)
{
    Start();
    SP<DrawnModule> module(new DrawnModule());
    Switch(module);
    CSceneObject* object = new CSceneObject(nullptr, -1, 0);
    Robotlegs::MediatorMap mediators;
    context->GetRootView()->AddModalView(ModalLayerView::ModalViewEntry(new Robotlegs::MediatedView<ModalView>(
        locator, mediators,
        new ModalView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(*object)), context->GetSceneObject(),
                      false, ModalView::LOCATION_CENTRE))));
    const Flash::ButtonPressedEvent back(Flash::ButtonPressedEvent::BACK_BUTTON);
    rootDispatcher.DispatchEvent(back);
    // The first press was used up by the dialog, so the screen heard nothing.
    EXPECT_EQ(0, module->quits);
    context->Update(CTimer());
    EXPECT_FALSE(context->AreModalsActive());
    rootDispatcher.DispatchEvent(back);
    EXPECT_EQ(1, module->quits);
    delete object;
}

TEST_F(ShellFixture, TheWaitingScreenStaysUntilTwoSecondsAfterTheFirstResume)
{
    Start();
    rootDispatcher.DispatchEvent(WaitForServerResponseEvent(WaitForServerResponseEvent::START_WAIT, 0));
    EXPECT_TRUE(context->AreModalsActive());
    // Neither the back button nor a frame closes it before the wait ends.
    rootDispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    CTimer frame;
    // Five seconds is well past the two second delay, which shows that the countdown does not run
    // before a resume.
    frame.Advance(5.0f);
    timers.Update(frame);
    context->Update(frame);
    EXPECT_TRUE(context->AreModalsActive());

    rootDispatcher.DispatchEvent(WaitForServerResponseEvent(WaitForServerResponseEvent::RESUME, 0));
    frame.Advance(1.5f);
    timers.Update(frame);
    EXPECT_TRUE(context->AreModalsActive());
    // A second resume does not restart the countdown.
    rootDispatcher.DispatchEvent(WaitForServerResponseEvent(WaitForServerResponseEvent::RESUME, 0));
    // 1.5 + 0.5 reaches two seconds from the first resume. Had the second resume restarted the
    // countdown, 1.5 seconds would remain and the screen would still be up.
    frame.Advance(0.5f);
    timers.Update(frame);
    context->Update(frame);
    EXPECT_FALSE(context->AreModalsActive());
    // The second resume must not leave a timer of its own behind either.
    EXPECT_EQ(0, timers.GetTimerCount());
}

TEST_F(ShellFixture, AskingFriendsForLivesOpensTheFriendSelectorOnTheRootView)
{
    Start();
    EXPECT_FALSE(context->AreModalsActive());
    rootDispatcher.DispatchEvent(ShowMultiFriendSelectorEvent(ShowMultiFriendSelectorEvent::ASK_LIVES));
    EXPECT_TRUE(context->AreModalsActive());
    // The cast gives null for a dialog of another type, so this checks which dialog opened, not
    // just that one did.
    EXPECT_NE(nullptr,
              dynamic_cast<MultiFriendSelectorView*>(context->GetRootView()->GetModalLayerView().GetTopModalView()));
}
