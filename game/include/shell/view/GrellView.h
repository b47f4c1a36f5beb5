#pragma once
// The shell's root view: everything the shell shows hangs below its scene object, the current
// screen's scene object among them. It hosts the shell's own dialogs on layer 8, above the
// screens' dialogs, blocks the screen below while any dialog of the shared coordinator is open,
// and sends the back button to the current screen as a quit request when no dialog is open.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/View.h"
#include "shared/view/IModalLayerView.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/view/bars/BottomBarView.h"
#include "shell/view/bars/SpinnerView.h"
#include "shell/view/bars/TopBarView.h"

#include <functional>
#include <memory>
#include <vector>

class GorvaneCameras;
class IAssetManager;
class ICoreSystems;
class IModule;
class ProductPlacement;
class TutorialOverlayView;
struct BuyBoosterDialogViewData;
struct BuyLivesDialogViewData;
struct BuyProgressDialogViewData;
struct PaymentInfo;

namespace Robotlegs
{
class MediatorMap;
}

class GrellView : public Robotlegs::View, public IModalLayerView
{
public:
    static constexpr unsigned int SHELL_LAYER = 8;
    // The screens' own input layer, off while a dialog is open.
    static constexpr unsigned int SCREEN_INPUT_LAYER = 1;

    static const CStringId WAITING_SCENE;

    // The locator and the mediator map are the shell context's and outlive the view.
    GrellView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
              ModalViewCoordinator& coordinator);
    ~GrellView() override;

    void Update(const CTimer& timer);
    // The module's scene object becomes the last child, also when it was current already.
    void SetModule(const SP<IModule>& module);
    const SP<IModule>& GetModule() const { return module; }
    // On top of the open dialogs; it closes itself two seconds after the wait has ended.
    void AddWaitingForServerResponseScreen(bool showText);
    // The message centre, behind the open dialogs.
    void ShowMessageDialog();

    // The buy dialogs, each with its mediator. A purchase's outcome and the currency shop go on
    // top of the open dialogs; the offers of lives, of a booster and of the no-lives dialog
    // wait behind them.
    void ShowBuyProgressDialog(const BuyProgressDialogViewData& data);
    void ShowPaymentDialog(const CStringId& currency, const CVector<SP<PaymentInfo>>& entries,
                           const SP<ProductPlacement>& placement);
    void ShowBuyLivesDialog(const BuyLivesDialogViewData& data, const SP<ProductPlacement>& placement);
    void ShowBuyBoosterDialog(const BuyBoosterDialogViewData& data, const SP<ProductPlacement>& placement);
    void ShowNoLivesDialog(unsigned int levelId, unsigned int livesToBuy, unsigned int price);

    // Nothing while a dialog is open or still leaving: the layer has closed the top one for this
    // press already. Otherwise the current screen is asked to quit.
    void BackButtonPressed(const Flash::Event& event) override;
    void OnFirstModalViewAdded(const Flash::Event& event) override;
    void OnAllModalViewsRemoved(const Flash::Event& event) override;
    bool HasModalViews() const { return modalLayer->HasModalViews(); }

    // The bars live as long as the root view; their mediators take the shell's events and send
    // the bars' taps (lives and balances to the shops, settings, messages, retry).
    TopBarView& GetTopBar() const { return *topBar.GetView(); }
    SpinnerView& GetSpinner() const { return *spinner.GetView(); }
    BottomBarView& GetBottomBar() const { return *bottomBar.GetView(); }
    // The settings and connection dialogs. The settings panel opens only while no dialog is
    // open, the current screen's included; its callback runs when the player leaves for the main menu. The connection
    // dialogs go on top of the open ones.
    void ShowSettingsDialog(const std::function<void()>& callback);
    void ShowNoNetworkDialog();
    void ShowNoStoreConnectionDialog();
    // The kind of a dialog of the shell, as the lessons count it.
    static ELessonPanel LessonPanelOf(const ModalView& dialog);
    // The last settings panel opened; empty before the first.
    const ModalLayerView::ModalViewEntry& GetSettingsDialog() const { return settings; }

    // One tutorial overlay at a time, with its mediator, above the bars and the current screen:
    // showing another takes the one before away. Null or the overlay shown already changes nothing.
    void ShowTutorialOverlay(TutorialOverlayView* overlay);
    // Nothing when no overlay is shown.
    void HideTutorialOverlay();
    // Null while no overlay is shown.
    TutorialOverlayView* GetTutorialOverlay() const;

    Robotlegs::MediatorMap& GetMediatorMap() const { return mediatorMap; }

private:
    // Keeps the spinner at its place on screen while a side panel moves the main camera.
    void PlaceSpinner();

    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    ICoreSystems* coreSystems;
    SP<IModule> module;
    Robotlegs::MediatedView<TopBarView> topBar;
    Robotlegs::MediatedView<SpinnerView> spinner;
    Robotlegs::MediatedView<BottomBarView> bottomBar;
    GorvaneCameras* cameras;
    float spinnerHomeX;
    ModalLayerView::ModalViewEntry settings;
    std::unique_ptr<Robotlegs::MediatedView<TutorialOverlayView>> tutorialOverlay;
    // Overlays taken off the screen, freed at the next frame: the input that ended their lesson
    // (the back key that left the screen) may still be handing its event to their mediator.
    std::vector<std::unique_ptr<Robotlegs::MediatedView<TutorialOverlayView>>> leavingOverlays;
};
