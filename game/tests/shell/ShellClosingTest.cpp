// The game closing with the shell as loading leaves it with the application driver: the driver
// takes the root context and its locator down, and whatever is still open goes with them.
#include "app/AssetManager.h"
#include "app/CAppUpdater.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "gametest/FakeShellModule.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/IModalLayerView.h"
#include "shared/view/ModalLayerView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/GrellContext.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/model/ProductModel.h"
#include "shell/service/IDerarService.h"
#include "shell/view/GrellView.h"
#include "shell/view/buying/NoLivesDialogView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"
#include "wexmoorcommon/touch/CTouchButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A screen that hosts dialogs, as the board and the map do: its layer listens on the shell's
// coordinator and dispatcher until the screen goes.
class ScreenWithDialogLayer : public NamedModule, private IModalLayerView
{
public:
    ScreenWithDialogLayer(Robotlegs::ServiceLocator& shellLocator, ModalViewCoordinator& coordinator, bool& gone)
        : NamedModule("screen"), IModalLayerView(shellLocator, coordinator, 2), gone(gone)
    {
    }
    ~ScreenWithDialogLayer() override { gone = true; }

private:
    void OnFirstModalViewAdded(const Flash::Event&) override {}
    void OnAllModalViewsRemoved(const Flash::Event&) override {}

    bool& gone;
};

// The shipped dialog scenes and, for each run, a shell started on a locator of its own and
// handed to a driver, as loading does; the game services never answer a purchase.
class ShellClosing : public ShippedScenes
{
protected:
    ShellClosing() : ShippedScenes(540, 960) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("buy_dialog_view"), "res/scenes/buy_dialog_view.xml",
                                                       "res/scenes/buy_dialog_view_layout.xml");
        LoadScenes();
        systems = std::make_unique<CoreSystems>(Systems(Math::CVector2i(1080, 1920)));
    }

    void TearDown() override
    {
        updater.reset();
        systems.reset();
        ShippedScenes::TearDown();
    }

    void Start()
    {
        locator = new Robotlegs::ServiceLocator();
        Flash::EventDispatcher* dispatcher = new Flash::EventDispatcher();
        locator->RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(dispatcher);
        locator->RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        locator->RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        locator->RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        locator->RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
        shell = new GrellContext(*locator, systems.get());
        shell->Startup();
        updater =
            std::make_unique<CAppUpdater>(nullptr, nullptr, Math::CVector2i(1080, 1920), Math::CVector2i(540, 960),
                                          nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr,
                                          PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
        AppUpdaterTestAccess::GiveServiceLocator(*updater, locator, dispatcher);
        AppUpdaterTestAccess::GiveRootContext(*updater, shell);
        AppUpdaterTestAccess::SetLoaded(*updater);
    }

    // The root view's no-lives dialog with its buy button pressed: the purchase is under way and
    // the dialog holds the purchase outcome's flag.
    void BuyLivesInTheNoLivesDialog()
    {
        shell->GetEventDispatcher()->DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, 12));
        NoLivesDialogView* dialog =
            dynamic_cast<NoLivesDialogView*>(shell->GetRootView()->GetModalLayerView().GetTopModalView());
        ASSERT_NE(nullptr, dialog);
        ASSERT_NE(nullptr, dialog->GetBuyButton());
        CAppTouch touch;
        dialog->GetBuyButton()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
        ASSERT_FALSE(locator->Resolve<ProductModel>()->GetShowPurchaseOutcome());
    }

    Flash::TimerManager timers;
    FakeDerarService derar;
    std::unique_ptr<CoreSystems> systems;
    Robotlegs::ServiceLocator* locator = nullptr;
    GrellContext* shell = nullptr;
    std::unique_ptr<CAppUpdater> updater;
};
} // namespace

// The dialogs and screens still open reach the locator's models and the shell's coordinator as
// they go; the sanitizer build catches any of them reaching one already gone.
TEST_F(ShellClosing, WhatIsOpenGoesBeforeTheModelsAndTheShellItReaches)
{
    struct SCase
    {
        const char* name;
        bool purchaseUnderWay;
        bool screenWithDialogLayer;
    };
    const SCase cases[] = {
        {"the no-lives dialog with its purchase under way", true, false},
        {"a screen hosting dialogs", false, true},
        {"both", true, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Start();
        bool screenGone = false;
        if (test.screenWithDialogLayer)
        {
            ChangeToGivenModuleCommand command(*locator, SP<IModule>(new ScreenWithDialogLayer(
                                                             *locator, shell->GetModalViewCoordinator(), screenGone)));
            command.Execute();
            ASSERT_NE(nullptr, shell->GetRootView()->GetModule().Get());
        }
        if (test.purchaseUnderWay)
            BuyLivesInTheNoLivesDialog();
        updater.reset();
        EXPECT_EQ(test.screenWithDialogLayer, screenGone);
    }
}
