// The buy dialogs as the root view opens them: the shipped scenes, loaded as the application
// loads them, behind the root view's mediator. One frame of the gold shop is left in the build
// folder's screenshots/ for a person to look at.
#include "BuyingFakes.h"
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/math/CAABB3D.h"
#include "core/platform/CReachability.h"
#include "core/platform/CTimer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/text/CFonts.h"
#include "core/text/CSceneObjectText.h"
#include "coretest/LogCapture.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/ShowMessagesViewEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/FacebookConnexionView.h"
#include "shared/view/MapSettingsView.h"
#include "shared/view/ModalLayerView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/event/NoLivesDialogClosedEvent.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/event/StartMainMenuEvent.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/CollaborationModel.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/ProductModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/view/GrellView.h"
#include "shell/view/GrellViewMediator.h"
#include "shell/view/buying/BuyBoosterDialogView.h"
#include "shell/view/buying/BuyBoosterDialogViewMediator.h"
#include "shell/view/buying/BuyLivesDialogView.h"
#include "shell/view/buying/BuyLivesDialogViewMediator.h"
#include "shell/view/buying/BuyProgressDialogView.h"
#include "shell/view/buying/BuyProgressDialogViewMediator.h"
#include "shell/view/buying/NoLivesDialogView.h"
#include "shell/view/buying/NoLivesDialogViewMediator.h"
#include "shell/view/buying/PaymentDialogView.h"
#include "shell/view/buying/PaymentDialogViewMediator.h"
#include "shell/view/buying/PaymentEntryViewController.h"
#include "shell/view/buying/PaymentInfo.h"
#include "shell/view/messages/MessagesView.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;
using HalfSizeScreen::HEIGHT;
using HalfSizeScreen::WIDTH;

// The lives offers look up their price under this id: a price of 900 set here shows as 9 in the
// dialogs. Several expected texts spell the number out, as in "TRY_BUY 5200", so a change of this
// constant has to be made there too.
const int LIFE_PACKAGE = 5200;
// The result dialog of this package shows special_panel in place of normal_panel, so it stands for
// the second layout in the tests.
const int COLLABORATION_PACKAGE = 5251;

std::string PrintedText(CSceneObject* object)
{
    const CSceneObjectText* text = object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
    return text != nullptr && text->GetPrintedText() != nullptr ? text->GetPrintedText() : "<none>";
}

std::string Key(CSceneObject* object)
{
    const CSceneObjectText* text = object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
    return text != nullptr && text->GetKey() != nullptr ? text->GetKey() : "<none>";
}

// A missing object counts as not hidden. Expecting true therefore also proves that the part
// exists, while expecting false does not: where a part has to be shown, test for null as well, as
// ShowsPanelTextsAndButtons does.
bool Hidden(CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() == CSceneObject::VISIBILITY_NEVER;
}

// Fixture that drives the shop the way the shell does. A test dispatches an event, the root view's
// mediator reacts by opening a dialog in the view's modal layer, and the test finds it there with
// Top or Dialogs. What the mediators send back out is collected as text in heard. The models are
// the real ones; prices, deliveries and the connection come from the fake service.
class BuyDialogs : public ShippedScenes
{
protected:
    BuyDialogs() : ShippedScenes(WIDTH, HEIGHT, 512) {}

    // Builds from the bottom up: scene names, core systems, services, then the view and its
    // mediator, which take the locator and resolve from it. A new service has to be registered
    // before the view is made. The listeners come last, so whatever is sent while the root view is
    // set up does not land in heard.
    void SetUp() override
    {
        ShippedScenes::SetUp();
        // Reachability is a setting outside the fixture and outlives a test, so it is put to a
        // known value here and again in TearDown.
        Network::SetReachabilitySetting(true);
        // For these three the id is also the stem of both file names: "buy_dialog_view" maps to
        // res/scenes/buy_dialog_view.xml and res/scenes/buy_dialog_view_layout.xml. Scenes whose
        // id differs from the file name are mapped one by one below.
        for (const char* name : {"buy_dialog_view", "buy_currency_view", "map_settings_view"})
        {
            const std::string scene = std::string("res/scenes/") + name + ".xml";
            const std::string layout = std::string("res/scenes/") + name + "_layout.xml";
            assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId(name), scene.c_str(), layout.c_str());
        }
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("FacebookConnexionView"),
                                                       "res/scenes/facebook_connexion_view.xml",
                                                       "res/scenes/facebook_connexion_view_layout.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("currency_box_view_template"),
                                            "res/scenes/view_templates/currency_box_view_template.xml");
        LoadScenes();

        // The systems get the game's full size, while the base fixture was built with WIDTH and
        // HEIGHT. Positions in the scene are therefore in game units, and the tests that look at
        // pixels halve them first.
        CoreSystems::SSystems given = Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT));
        given.sceneObjectInputManager = &inputManager;
        systems = std::make_unique<CoreSystems>(given);

        // These are handed over as plain pointers to objects the fixture holds, so they have to
        // exist for as long as the locator may give them out. TearDown resets the locator while
        // they are still there.
        services.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        services.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<IDerarService, BuyingFakeDerarService>(&derar);
        // From here on the locator makes the objects itself. A test reaches the same instance as
        // the mediators through Get, so a balance or a number of lives set there is what the next
        // dialog sees.
        services.RegisterSingleton<BoostersModel, BoostersModel>();
        services.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
        services.RegisterSingleton<ICollaborationModel, CollaborationModel>();
        services.RegisterSingleton<BoosterIdToNameMapping, BoosterIdToNameMapping>();
        services.RegisterSingleton<ILevelsModel, LevelsModel>();
        services.RegisterSingleton<ILifeModel, LifeModel>();
        services.RegisterSingleton<CurrencyModel, CurrencyModel>();
        services.RegisterSingleton<BossPowerUpProductMappingModel, BossPowerUpProductMappingModel>();
        services.RegisterSingleton<ProductModel, ProductModel>();
        // These pairs give each buying dialog its mediator when it is opened through the modal
        // layer. A dialog that a test constructs directly on the stack does not pass through
        // there, so such tests check the view's own contents.
        mediators.MapView<BuyBoosterDialogView, BuyBoosterDialogViewMediator>();
        mediators.MapView<BuyLivesDialogView, BuyLivesDialogViewMediator>();
        mediators.MapView<BuyProgressDialogView, BuyProgressDialogViewMediator>();
        mediators.MapView<PaymentDialogView, PaymentDialogViewMediator>();
        mediators.MapView<NoLivesDialogView, NoLivesDialogViewMediator>();

        view = std::make_unique<GrellView>(services, mediators, coordinator);
        mediator = std::make_unique<GrellViewMediator>(services);
        // The mediator is given its view before Register, after which it answers the events on the
        // dispatcher.
        mediator->SetView(view.get());
        mediator->Register();
        // The root sits in the middle of the game's area, so a dialog's own coordinates count from
        // the screen's centre. The pixel checks rely on this when they add offsets such as -460 to
        // GAME_WIDTH / 2.
        view->GetSceneObject()->GetTransformation().translation =
            Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        // The translation was written straight into the field, so the change has to be flagged by
        // hand for the transformation to be worked out again.
        view->GetSceneObject()->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(view->GetSceneObject(), -1);

        // Only the types in this list reach heard. A test that compares the whole of heard says
        // nothing about other events, for example HIDE_BOTTOM_BAR. A type added here also needs
        // its own name in Describe, or it is recorded as CLOSED_BY_CLICKING_BUTTON.
        for (const CStringId* type :
             {&BuyProductPackageEvent::TRY_BUY, &ConnectionViewEvent::NO_NETWORK,
              &ConnectionViewEvent::NO_STORE_CONNECTION, &TopBarEvent::SHOW_TOP_BAR, &TopBarEvent::HIDE_TOP_BAR,
              &BottomBarEvent::SHOW_BOTTOM_BAR, &NoLivesDialogClosedEvent::CLOSED_BY_CLICKING_BUTTON,
              &LevelSelectedEvent::LEVEL_SELECTED, &PaymentViewEvent::PAYMENT_VIEW_CLOSED})
        {
            // The lambda copies the pointer and not the id. That works because the ids are static
            // members of the event classes and outlive the loop.
            dispatcher.AddEventListener(*type, [this, type](const Flash::Event& event)
                                        { heard.push_back(Describe(*type, event)); });
        }
    }

    // Takes things down in the reverse order of SetUp: the mediator leaves while its view and the
    // dispatcher still exist, then the view goes, then the services, and the base fixture with its
    // assets comes last.
    void TearDown() override
    {
        mediator->Remove();
        mediator.reset();
        // The scene still holds the view's object at this point, so it is detached before the view
        // is destroyed.
        if (view && view->GetSceneObject() != nullptr)
            view->GetSceneObject()->RemoveFromParent();
        view.reset();
        services.Reset();
        Network::SetReachabilitySetting(true);
        ShippedScenes::TearDown();
    }

    // The dialogs' fonts (small and large texts) as system fonts, registered first: their texts
    // keep what they print. The screenshot draws with the shipped fonts instead.
    void AddFontsBeforeShipped(CFonts& into) override
    {
        // With the flag set nothing is added here, and the texts are drawn with the shipped fonts.
        if (shippedFont)
            return;
        for (const char* name : {"American", "AmericanLarge"})
            into.AddSystemFont(CStringId(name), "DejaVu Sans", CStringId(), Math::CVector2f(0, 0),
                               Math::CVector2f(1, 1));
    }

    // Turns an event into one line of text, so that a test can compare a whole sequence of events
    // with a list of strings. Purchases and level choices carry their data; the others give their
    // bare name.
    static std::string Describe(const CStringId& type, const Flash::Event& event)
    {
        // Gives for example "TRY_BUY 5125 " followed by the placement's text, or "TRY_BUY 5125
        // none" without a placement. The prefix with its space is 8 characters long, and
        // AFailedPurchaseInTheShopEndsThePurchaseItWasOpenedFor reads the id from that position.
        if (type == BuyProductPackageEvent::TRY_BUY)
        {
            // The cast is not checked at run time: the event's type id alone vouches for its
            // class. The same goes for the level event below.
            const auto& buy = static_cast<const BuyProductPackageEvent&>(event);
            return "TRY_BUY " + std::to_string(buy.productPackageType) + " " +
                   (buy.productPlacement ? buy.productPlacement->GetText().Get() : "none");
        }
        if (type == LevelSelectedEvent::LEVEL_SELECTED)
            return "LEVEL_SELECTED " + std::to_string(static_cast<const LevelSelectedEvent&>(event).levelId);
        // The last branch is the fallback and takes any type not named above it.
        const std::string name = type == ConnectionViewEvent::NO_NETWORK            ? "NO_NETWORK"
                                 : type == ConnectionViewEvent::NO_STORE_CONNECTION ? "NO_STORE_CONNECTION"
                                 : type == TopBarEvent::SHOW_TOP_BAR                ? "SHOW_TOP_BAR"
                                 : type == TopBarEvent::HIDE_TOP_BAR                ? "HIDE_TOP_BAR"
                                 : type == BottomBarEvent::SHOW_BOTTOM_BAR          ? "SHOW_BOTTOM_BAR"
                                 : type == PaymentViewEvent::PAYMENT_VIEW_CLOSED    ? "PAYMENT_VIEW_CLOSED"
                                                                                    : "CLOSED_BY_CLICKING_BUTTON";
        return name;
    }

    // Gives null both when no dialog is open and when the one in front is of another class, so the
    // tests assert the result before they use it.
    template <typename T>
    T* Top() const
    {
        return dynamic_cast<T*>(view->GetModalLayerView().GetTopModalView());
    }

    // The dialogs in stack order, of the given class.
    template <typename T>
    std::vector<T*> Dialogs() const
    {
        // Other classes in the stack are passed over, and an empty result means that no such
        // dialog is there. Tests that open several in a row compare the size with the one before,
        // or take back() for the latest.
        std::vector<T*> found;
        for (const ModalLayerView::ModalViewEntry& entry : view->GetModalLayerView().GetStack())
        {
            if (T* dialog = dynamic_cast<T*>(entry->GetView()))
                found.push_back(dialog);
        }
        return found;
    }

    // Sends the release of a touch straight to the button, past the input manager, so neither its
    // place on the screen nor what lies in front of it plays a part. A null button fails the test
    // but leaves only this function: the caller goes on with its next line.
    static void Press(GenericSwitcher::ButtonViewController* button)
    {
        ASSERT_NE(nullptr, button);
        CAppTouch touch;
        button->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    // Plays the service reporting the end of a purchase. The event goes through the shared
    // dispatcher, so the root view's mediator and the mediators of open dialogs get it alike. With
    // delivered at false the purchase was paid for but its goods did not come.
    void Outcome(const CStringId& type, int package, bool delivered = true)
    {
        dispatcher.DispatchEvent(DerarServiceProductPackageEvent(type, package, delivered));
    }

    // Five gold-bar packs of 50, 80, 100, 200 and 500 bars, sold by the store.
    void StockGoldBars()
    {
        // Fills packages 5124 to 5128. Amounts are in hundredths: for i = 2, package 5126 costs
        // 299 USD cents, delivers 10000 VHC, which is 100 bars, and shows the store's text
        // "$2.99". The numeric price and the store's text are set independently, so a check on a
        // shown price has to go by the prices array.
        const int bars[] = {50, 80, 100, 200, 500};
        const char* prices[] = {"$0.99", "$1.99", "$2.99", "$4.99", "$9.99"};
        CVector<Vedozorari::ProductPackageType> packages;
        for (int i = 0; i < 5; ++i)
        {
            derar.SetPrice(5124 + i, 99 + 100 * i, "USD");
            derar.SetDelivered(5124 + i, bars[i] * 100, "VHC");
            derar.storePrices[5124 + i] = prices[i];
            packages.PushBack(5124 + i);
        }
        Get<ProductModel>().SetHardCurrencyProductPackages(packages);
    }

    // T has to be the type the service was registered under: ILifeModel, not LifeModel.
    template <typename T>
    T& Get()
    {
        return *services.Resolve<T>();
    }

    // Members are destroyed from the last to the first, so the view and the mediator have to stay
    // below the dispatcher, the locator, the mediator map and the coordinator they work with.
    GenericSwitcher::SceneObjectInputManager inputManager;
    std::unique_ptr<CoreSystems> systems;
    Flash::EventDispatcher dispatcher;
    Flash::TimerManager timers;
    BuyingFakeDerarService derar;
    Robotlegs::ServiceLocator services;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    std::unique_ptr<GrellView> view;
    std::unique_ptr<GrellViewMediator> mediator;
    // Grows in the order the events were dispatched and is not emptied by itself. Tests clear it
    // just before the step whose events they compare.
    std::vector<std::string> heard;
    // Consulted when the fonts are loaded during set-up, so it has to be set in a constructor; in
    // a test body it would come too late.
    bool shippedFont = false;
};

// Variant for tests that look at pixels, drawn with the shipped fonts. Its direct tests check
// keys, visibility and colours and leave printed texts alone, since those are kept with the system
// fonts.
class BuyDialogsScreenshot : public BuyDialogs
{
protected:
    BuyDialogsScreenshot() { shippedFont = true; }

    // The dialog after its slide-in, as the frames after opening show it; the frame is kept in
    // screenshots/ under the name and returned. left is the world x at the frame's left edge.
    std::vector<uint8_t> Draw(ModalView& dialog, const char* name, float left = 0.0f)
    {
        // Ten steps of 0.1 seconds carry the animations one second on, past the slide-in. The
        // transformations are brought up to date afterwards, so that the frame shows the positions
        // the animations ended on.
        for (int step = 0; step < 10; ++step)
            CSceneObjectAnimations::Update(dialog.GetSceneObject(), 0.1f);
        CSceneObjectAnimations::UpdateTransformation(dialog.GetSceneObject());
        return DrawScene(name, GAME_WIDTH, GAME_HEIGHT, left);
    }
};
} // namespace

TEST_F(BuyDialogs, ShippedScenesHaveEveryPartTheDialogsLookUp)
{
    // Has to stand before the first dialog is opened, since it counts the errors logged from then
    // on. A part that the shipped scenes lack is expected to be logged as an error when its dialog
    // looks it up.
    const LogCapture log(CLog::LEVEL_ERROR);
    StockGoldBars();
    derar.connected = true;
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    dispatcher.DispatchEvent(
        PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 0, SP<ProductPlacement>(), 0));
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, SP<ProductPlacement>(), 0));
    dispatcher.DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, 3));
    // A failed purchase is the shortest way to the result dialog, and this package makes it use
    // its special panel.
    Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, COLLABORATION_PACKAGE);
    EXPECT_EQ(1u, Dialogs<PaymentDialogView>().size());
    EXPECT_EQ(1u, Dialogs<BuyLivesDialogView>().size());
    EXPECT_EQ(1u, Dialogs<NoLivesDialogView>().size());
    EXPECT_EQ(1u, Dialogs<BuyProgressDialogView>().size());
    EXPECT_EQ(5, Dialogs<PaymentDialogView>()[0]->GetEntries().GetSize());
    // On a failure the first captured message is printed, which tells more than the bare count.
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
}

TEST_F(BuyDialogs, BoosterCostOfZeroPrintsNothingAndNoPriceMinusOne)
{
    struct SCase
    {
        int64_t cost;
        const char* printed;
    };
    // Zero leaves the cost empty, while -1 is printed as it stands. The two must not be treated
    // alike: -1 is what an offer without a price carries.
    const SCase cases[] = {{0, ""}, {-1, "-1"}, {25, "25"}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.cost);
        BuyBoosterDialogViewData data;
        data.productPackageType = 5020;
        data.boosterId = 3;
        data.amount = 2;
        data.cost = c.cost;
        // Built directly, with the root view's object as parent and no mediator, so what is
        // checked comes from the data alone.
        BuyBoosterDialogView dialog(services, *view->GetSceneObject(), data, SP<ProductPlacement>());
        EXPECT_EQ(c.printed, PrintedText(dialog.Child("buy_cost_text")));
        EXPECT_EQ("x2", PrintedText(dialog.Child("amount_text")));
        EXPECT_EQ("booster.3.name", Key(dialog.Child("title_text")));
        EXPECT_TRUE(Hidden(dialog.Child("button_ask")));
        EXPECT_TRUE(Hidden(dialog.Child("ask_friends")));
    }
}

TEST_F(BuyDialogs, BoosterTextKeysAreCutTo31Characters)
{
    CString key;
    // The largest unsigned id comes out as -1, so the key is formatted as a signed number.
    // "booster.-1." takes 11 of the 31 characters and leaves 20 of the last part:
    // "booster.-1.a-very-long-part-of-".
    BuyBoosterDialogView::GetBoosterTextKey(4294967295u, "a-very-long-part-of-the-key", key);
    EXPECT_EQ(std::string("booster.-1.a-very-long-part-of-the-key").substr(0, 31), key.Get());
}

TEST_F(BuyDialogs, ShopShowsAtMostFiveEntries230Apart)
{
    struct SCase
    {
        int offers;
        int shown;
    };
    // Six offers are more than the shop has room for, and the surplus one is dropped. No offers at
    // all still make a valid, empty shop.
    for (const SCase& c : {SCase{6, 5}, SCase{0, 0}, SCase{2, 2}})
    {
        SCOPED_TRACE(c.offers);
        CVector<SP<PaymentInfo>> offers;
        for (int i = 0; i < c.offers; ++i)
        {
            SP<PaymentInfo> offer(new PaymentInfo());
            offer->productPackageType = 5010 + i;
            offer->delivered = Vedozorari::Money(1000 * (i + 1), "VSC");
            offers.PushBack(offer);
        }
        PaymentDialogView shop(services, *view->GetSceneObject(), offers, CStringId("VSC"), SP<ProductPlacement>());
        ASSERT_EQ(c.shown, shop.GetEntries().GetSize());
        // The box from the scene serves as the pattern: it gives the place of the first entry and
        // is itself hidden. With five entries the last one stands at x0 + 920.
        const float x0 = shop.Child("currency_box_0")->GetTransformation().translation.x;
        for (int i = 0; i < c.shown; ++i)
            EXPECT_FLOAT_EQ(x0 + 230.0f * i, shop.GetEntries()[i]->GetSceneObject()->GetTransformation().translation.x);
        EXPECT_TRUE(Hidden(shop.Child("currency_box_0")));
        EXPECT_EQ("payment.buy.softCurrency", Key(shop.Child("title_text")));
    }
}

TEST_F(BuyDialogs, ShopEntryShowsItsStickerAmountAndPriceAsData)
{
    struct SCase
    {
        bool bestValue;
        bool youNeed;
        bool mostPopular;
        long long cents;
        const char* price;
        const char* sticker;
        const char* amount;
    };
    // When several marks are set, one sticker is shown: best value goes before most popular, and
    // that before "you need". Amounts are cut to whole units, not rounded: 12345 gives 123 and 99
    // gives 0. The price full of percent signs has to appear unchanged, which fails if it is ever
    // used as a format.
    const SCase cases[] = {
        {true, true, false, 12345, "$19.99", "payment.bestValueSticker", "123"},
        {false, true, true, 99, "EUR19.99", "payment.mostPopularSticker", "0"},
        {false, true, false, 25000, "%s%n%d", "payment.youNeedSticker", "250"},
        {false, false, false, 100, "2", nullptr, "1"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.price);
        PaymentInfo info;
        info.productPackageType = 5124;
        info.priceText = CString(c.price);
        info.bestValue = c.bestValue;
        info.youNeed = c.youNeed;
        info.mostPopular = c.mostPopular;
        info.delivered = Vedozorari::Money(c.cents, "VHC");
        CVector<SP<PaymentInfo>> offers;
        offers.PushBack(SP<PaymentInfo>(new PaymentInfo(info)));
        PaymentDialogView shop(services, *view->GetSceneObject(), offers, CStringId("VHC"), SP<ProductPlacement>());
        ASSERT_EQ(1, shop.GetEntries().GetSize());
        PaymentEntryViewController& entry = *shop.GetEntries()[0];
        // Without a mark the whole tag is hidden, so its text is not looked at in that case.
        EXPECT_EQ(c.sticker == nullptr, Hidden(entry.Child("tag")));
        if (c.sticker != nullptr)
        {
            EXPECT_EQ(c.sticker, Key(entry.Child("tag_text")));
        }
        EXPECT_EQ(c.amount, PrintedText(entry.Child("amount_text")));
        // An entry has two groups for the price and shows one of them. Here it is gold_price; in
        // the beans shop, whose packs are paid for in gold bars, it is magic_bean_price.
        EXPECT_FALSE(Hidden(entry.Child("gold_price")));
        EXPECT_TRUE(Hidden(entry.Child("magic_bean_price")));
        EXPECT_EQ(c.price, PrintedText(entry.Child("gold_price")->Find(CStringId("sale_price_text"))));
        EXPECT_TRUE(Hidden(entry.Child("discount_text")));
    }
}

TEST_F(BuyDialogs, OutcomeDialogNamesTheProductAndItsResult)
{
    struct SCase
    {
        int package;
        bool success;
        const char* title;
        bool amountHidden;
        bool specialPanel;
    };
    // The title is chosen by the package id, and a failure adds ".failed" to the same key. An id
    // that belongs to no known kind, here 9999, falls back to the general currency title. For
    // lives the amount is hidden although the data says 3.
    const SCase cases[] = {
        {LIFE_PACKAGE, true, "payment.life.title", true, false},
        {5020, false, "payment.booster.title.failed", false, false},
        {5124, true, "payment.currencyAdded.title.hardCurrency", false, false},
        {5010, false, "payment.currencyAdded.title.softCurrency.failed", false, false},
        {9999, true, "payment.currencyAdded.title", false, false},
        {COLLABORATION_PACKAGE, false, "payment.collaboration.title.failed", false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.package);
        BuyProgressDialogViewData data;
        data.success = c.success;
        data.productPackageType = c.package;
        data.amount = 3;
        BuyProgressDialogView dialog(services, *view->GetSceneObject(), data);
        EXPECT_EQ(c.title, std::string(BuyProgressDialogView::GetTitleKey(c.package, c.success).Get()));
        EXPECT_EQ(c.amountHidden, Hidden(dialog.Child("amount_text")));
        EXPECT_EQ(c.specialPanel, !Hidden(dialog.Child("special_panel")));
        EXPECT_EQ(c.specialPanel, Hidden(dialog.Child("normal_panel")));
        // Both panels contain a child called title_text, so the search has to start in the title
        // group of the panel that is shown.
        CSceneObject* title = c.specialPanel ? dialog.Child("special_title")->Find(CStringId("title_text"))
                                             : dialog.Child("normal_title")->Find(CStringId("title_text"));
        EXPECT_EQ(c.title, Key(title));
        EXPECT_EQ(c.success ? "payment.item.description" : "payment.item.description.failed",
                  Key(dialog.Child("description_text_with_icon")));
        EXPECT_TRUE(Hidden(dialog.Child("button_buy")));
        EXPECT_TRUE(Hidden(dialog.Child("ask_friends")));
    }
}

// Paid for, and the booster never came: the outcome says so, not "bought" nor "not bought".
TEST_F(BuyDialogs, OutcomeOfABoosterThatNeverArrivedSaysSo)
{
    BuyProgressDialogViewData data;
    // Success stays true beside undelivered, since the payment did go through. The undelivered
    // texts have to win over the ones for a success.
    data.success = true;
    data.undelivered = true;
    data.productPackageType = 5023;
    data.amount = 1;
    BuyProgressDialogView dialog(services, *view->GetSceneObject(), data);
    EXPECT_EQ(BuyProgressDialogView::UNDELIVERED_TITLE,
              Key(dialog.Child("normal_title")->Find(CStringId("title_text"))));
    EXPECT_EQ(BuyProgressDialogView::UNDELIVERED_DESCRIPTION, Key(dialog.Child("description_text_with_icon")));
}

// Not told in time whether it was charged: a gold-bar pack or a booster reads as being checked,
// with neither a tick nor a cross, never as "not added" or "not bought".
TEST_F(BuyDialogs, OutcomeOfAPurchaseStillBeingCheckedSaysSo)
{
    // One currency pack and one booster, because each has a title of its own otherwise; while
    // checking, both share the same one.
    for (const int package : {5124, 5020})
    {
        SCOPED_TRACE(package);
        BuyProgressDialogViewData data;
        data.checking = true;
        data.productPackageType = package;
        data.amount = 10;
        BuyProgressDialogView dialog(services, *view->GetSceneObject(), data);
        EXPECT_EQ(BuyProgressDialogView::CHECKING_TITLE,
                  Key(dialog.Child("normal_title")->Find(CStringId("title_text"))));
        EXPECT_EQ(BuyProgressDialogView::CHECKING_DESCRIPTION, Key(dialog.Child("description_text_with_icon")));
        EXPECT_TRUE(Hidden(dialog.Child("purchase_status_icon")));
    }
}

TEST_F(BuyDialogs, PriceTextsShowGameCurrencyInWholeUnitsAndMoneyWithSymbolOrCode)
{
    Get<CurrencyModel>().SetCurrencySymbol(CStringId("USD"), CString("$"));
    // A symbol made of format directives shows that it is copied as text and not interpreted.
    Get<CurrencyModel>().SetCurrencySymbol(CStringId("XLS"), CString("%s%s%s%n-long-symbol"));
    struct SCase
    {
        long long cents;
        const char* code;
        std::string text;
    };
    // Game currencies are cut to whole units, so 250 VHC gives 2; real money gets its symbol or,
    // failing that, its code. The expected .88 is what 1234567.89 gives in single precision, where
    // the nearest value is 1234567.875. The long symbol is cut to 15 characters,
    // "%s%s%s%n-long-s", which leaves no room for the price.
    const SCase cases[] = {
        {1999, "USD", "$19.99"},
        {1999, "EUR", "EUR19.99"},
        {250, "VHC", "2"},
        {99, "VSC", "0"},
        {1999, "", "19.99"},
        {123456789, "EUR", "EUR1234567.88"},
        {100, "XLS", std::string("%s%s%s%n-long-symbol1.00").substr(0, 15)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        CString out("untouched");
        mediator->CreatePriceString(SP<Vedozorari::Money>(new Vedozorari::Money(c.cents, c.code)), out);
        EXPECT_EQ(c.text, out.Get());
    }
    // Without a sum the output is left as it was, so a caller has to give it a sensible value
    // beforehand.
    CString out("untouched");
    mediator->CreatePriceString(SP<Vedozorari::Money>(), out);
    EXPECT_STREQ("untouched", out.Get());
}

TEST_F(BuyDialogs, OffersStartWithThePackageThatCoversTheWaitingPurchase)
{
    StockGoldBars();
    derar.SetPrice(5020, 12000, "VHC");
    derar.SetPrice(5030, 500, "VSC");
    struct SCase
    {
        const char* name;
        int waiting;
        unsigned int hardHeld;
        std::vector<int> offers;
        int youNeed;
    };
    // A waiting package of 0 means that nothing waits. For 5020 at 120 bars with 30 held, 90 are
    // missing: the packs of 50 and 80 fall short and are left out, and 5126 with 100 bars comes
    // first. With 120 held nothing is missing, so the list is complete and its first pack is
    // marked. Package 5030 costs beans, which no gold pack delivers, so nothing is offered.
    const SCase cases[] = {
        {"nothing waits", 0, 0, {5124, 5125, 5126, 5127, 5128}, -1},
        {"120 bars needed with 30 held", 5020, 30, {5126, 5127, 5128}, 5126},
        {"120 bars needed with 120 held", 5020, 120, {5124, 5125, 5126, 5127, 5128}, 5124},
        {"no package delivers beans", 5030, 0, {}, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Get<ProductModel>().SetProductPackageIdToBuyWhenAffordable(c.waiting);
        Get<CurrencyModel>().SetHardCurrencyBalance(c.hardHeld);
        CVector<SP<PaymentInfo>> offers;
        mediator->CreatePaymentInfos(Get<ProductModel>().GetHardCurrencyProductPackages(), offers);
        std::vector<int> packages;
        for (const SP<PaymentInfo>& offer : offers)
        {
            packages.push_back(offer->productPackageType);
            EXPECT_EQ(offer->productPackageType == c.youNeed, offer->youNeed);
            // Best value goes to the last pack of the list, whichever pack the list starts with.
            EXPECT_EQ(offer->productPackageType == 5128, offer->bestValue);
            EXPECT_FALSE(offer->mostPopular);
            EXPECT_EQ(CStringId::FromValue(PaymentInfo::OFFER_KIND), offer->offerKind);
        }
        EXPECT_EQ(c.offers, packages);
    }
}

TEST_F(BuyDialogs, OffersSkipPackagesWithoutPriceAndCountTheBeansHeld)
{
    CVector<Vedozorari::ProductPackageType> packages;
    for (int i = 0; i < 4; ++i)
    {
        packages.PushBack(5010 + i);
        derar.SetDelivered(5010 + i, 100000 * (i + 1), "VSC");
        // Package 5011 is left without a price. It has to drop out of the list without ending it,
        // so the packs after it still appear and the last of them is marked as best value.
        if (i != 1)
            derar.SetPrice(5010 + i, 1000 * (i + 1), "VHC");
    }
    CVector<SP<PaymentInfo>> offers;
    mediator->CreatePaymentInfos(packages, offers);
    ASSERT_EQ(3, offers.GetSize());
    EXPECT_EQ(5013, offers[2]->productPackageType);
    EXPECT_TRUE(offers[2]->bestValue);
    EXPECT_STREQ("10", offers[0]->priceText.Get());

    // 3500 beans wanted, 1100 held: the package of 3000 covers it with what is held.
    derar.SetPrice(5040, 350000, "VSC");
    Get<ProductModel>().SetProductPackageIdToBuyWhenAffordable(5040);
    Get<CurrencyModel>().SetSoftCurrencyBalance(1100);
    offers.Clear();
    mediator->CreatePaymentInfos(packages, offers);
    // 2400 beans are missing. Package 5010 brings 1000 and falls short, 5011 still has no price,
    // and so 5012 and 5013 with 3000 and 4000 remain.
    ASSERT_EQ(2, offers.GetSize());
    EXPECT_EQ(5012, offers[0]->productPackageType);
    EXPECT_TRUE(offers[0]->youNeed);
}

TEST_F(BuyDialogs, ShopNeedsTheNetworkAndTheGoldShopTheStore)
{
    StockGoldBars();
    struct SCase
    {
        const char* name;
        bool online;
        bool connected;
        bool storeReady;
        const char* heard;
        bool shopOpens;
    };
    // The network and the server are looked at before the store, and both report NO_NETWORK. The
    // order within each text matters as well: the reason is sent first, then the closing that ends
    // the waiting purchase.
    const SCase cases[] = {
        // A shop that cannot open ends the purchase it was to afford, as closing it does.
        {"offline", false, true, true, "NO_NETWORK PAYMENT_VIEW_CLOSED", false},
        {"no server", true, false, true, "NO_NETWORK PAYMENT_VIEW_CLOSED", false},
        {"store not ready", true, true, false, "NO_STORE_CONNECTION PAYMENT_VIEW_CLOSED", false},
        {"all there", true, true, true, nullptr, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        heard.clear();
        Network::SetReachabilitySetting(c.online);
        derar.connected = c.connected;
        derar.storeReady = c.storeReady;
        // The count is taken anew for each case, so the expectation does not depend on shops left
        // from an earlier one.
        const size_t before = Dialogs<PaymentDialogView>().size();
        dispatcher.DispatchEvent(
            PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 0, SP<ProductPlacement>(), 0));
        std::string said;
        for (const std::string& one : heard)
            said += (said.empty() ? "" : " ") + one;
        EXPECT_EQ(c.heard == nullptr ? std::string() : std::string(c.heard), said);
        EXPECT_EQ(before + (c.shopOpens ? 1 : 0), Dialogs<PaymentDialogView>().size());
    }
}

TEST_F(BuyDialogs, ShopStaysOpenUntilTheOutcomeOfItsOwnPurchase)
{
    StockGoldBars();
    derar.connected = true;
    // The placement given to the shop has to come out again in the TRY_BUY event, so the purchase
    // is booked to the place the shop was opened from.
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::MAP, 4));
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 0, placement, 0));
    PaymentDialogView* shop = Top<PaymentDialogView>();
    ASSERT_NE(nullptr, shop);
    // The second entry is package 5125. Pressing it sends the request and nothing else; the shop
    // waits for the outcome before it closes.
    Press(shop->GetEntries()[1]->GetBuyButton());
    EXPECT_EQ((std::vector<std::string>{"TRY_BUY 5125 " + std::string(placement->GetText().Get())}), heard);
    EXPECT_FALSE(shop->IsClosing());

    Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5020);
    // Both states are asked for because a dialog may still be sliding out or already be gone. The
    // result for 5020 belongs to another purchase and must leave this shop alone.
    EXPECT_FALSE(shop->IsClosing() || shop->IsClosed());
    // A failure of its own package closes it like a success; the result dialog reports it.
    Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, 5125);
    EXPECT_TRUE(shop->IsClosing() || shop->IsClosed());
    // One result for the other package, one for this failure.
    EXPECT_EQ(2u, Dialogs<BuyProgressDialogView>().size());
}

// Opened to afford a waiting purchase: the failure of the gold it sold ends that purchase as
// closing the shop does, and a success leaves it to go through.
TEST_F(BuyDialogs, AFailedPurchaseInTheShopEndsThePurchaseItWasOpenedFor)
{
    for (const bool fails : {true, false})
    {
        SCOPED_TRACE(fails ? "failed" : "bought");
        StockGoldBars();
        derar.connected = true;
        heard.clear();
        dispatcher.DispatchEvent(
            PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 5020, SP<ProductPlacement>(), 0));
        PaymentDialogView* shop = Top<PaymentDialogView>();
        ASSERT_NE(nullptr, shop);
        Press(shop->GetEntries()[0]->GetBuyButton());
        ASSERT_EQ(1u, heard.size());
        // The pack is read from the event instead of being assumed, because which pack stands
        // first depends on the purchase that waits.
        const int pack = std::stoi(heard[0].substr(8));
        Outcome(fails ? DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED
                      : DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
                pack);
        EXPECT_TRUE(shop->IsClosing() || shop->IsClosed());
        EXPECT_EQ(fails ? 1 : 0, std::count(heard.begin(), heard.end(), "PAYMENT_VIEW_CLOSED"));
    }
}

TEST_F(BuyDialogs, ClosingTheShopTellsTheShellOnce)
{
    StockGoldBars();
    derar.connected = true;
    dispatcher.DispatchEvent(
        PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 0, SP<ProductPlacement>(), 0));
    PaymentDialogView* shop = Top<PaymentDialogView>();
    ASSERT_NE(nullptr, shop);
    Press(shop->GetCloseButton());
    // The second press meets a shop that is already closing. It must not send the event again,
    // since PAYMENT_VIEW_CLOSED ends the waiting purchase.
    Press(shop->GetCloseButton());
    EXPECT_EQ((std::vector<std::string>{"PAYMENT_VIEW_CLOSED"}), heard);
}

TEST_F(BuyDialogs, OutcomesShowTheResultDialogExceptForBossPowerUps)
{
    CVector<Vedozorari::ProductPackageType> bossPackages;
    bossPackages.PushBack(5301);
    // Maps package 5301 to a boss power-up. That mapping is what keeps both its success and its
    // failure from opening a result dialog.
    Get<BossPowerUpProductMappingModel>().AddMapping(40, bossPackages);
    derar.packageItems[5020] = {3, 2};
    derar.SetDelivered(5126, 10000, "VHC");
    struct SCase
    {
        const char* name;
        const CStringId* type;
        int package;
        bool showOutcome;
        int dialogs;
        unsigned int amount;
        bool delivered = true;
    };
    // The wish not to see the outcome silences a plain success only: a failure and an undelivered
    // booster are told regardless. The amounts come from what the package brings: {3, 2} is item 3
    // twice, shown as x2, and 10000 VHC are 100 bars, shown as x100.
    const SCase cases[] = {
        {"booster bought", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5020, true, 1, 2},
        {"booster that never came, told even unasked", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
         5020, false, 1, 2, false},
        {"gold bought", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5126, true, 1, 100},
        {"outcome not wanted", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5020, false, 0, 0},
        {"failure always", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, 5020, false, 1, 2},
        {"boss power-up", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5301, true, 0, 0},
        {"boss power-up failed", &DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, 5301, true, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Get<ProductModel>().SetShowPurchaseOutcome(c.showOutcome);
        const size_t before = Dialogs<BuyProgressDialogView>().size();
        Outcome(*c.type, c.package, c.delivered);
        ASSERT_EQ(before + c.dialogs, Dialogs<BuyProgressDialogView>().size());
        if (c.dialogs > 0)
        {
            BuyProgressDialogView* shown = Top<BuyProgressDialogView>();
            ASSERT_NE(nullptr, shown);
            EXPECT_EQ("x" + std::to_string(c.amount), PrintedText(shown->Child("amount_text")));
            // Compares two yes-or-no answers, so the undelivered text is required when the goods
            // did not come and ruled out in the other cases.
            EXPECT_EQ(!c.delivered, Key(shown->Child("description_text_with_icon")) ==
                                        BuyProgressDialogView::UNDELIVERED_DESCRIPTION);
        }
    }
}

TEST_F(BuyDialogs, BoosterOfferWithoutPriceOnlyReportsNoNetwork)
{
    Get<BoosterDescriptionsModel>().AddDescription(
        SP<BoosterDescription>(new BoosterDescription(5, "shovel", 5, 5020, 5021)));
    dispatcher.DispatchEvent(
        PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, 5021, SP<ProductPlacement>(), 0));
    // Without a price there is nothing to offer, and the player is told of the network instead of
    // being shown a dialog. The lives offer differs here: it opens and shows -1.
    EXPECT_EQ((std::vector<std::string>{"NO_NETWORK"}), heard);
    EXPECT_TRUE(Dialogs<BuyBoosterDialogView>().empty());

    heard.clear();
    // A price is enough for the booster offer to open; the fake's connected flag is not set
    // anywhere in this test.
    derar.SetPrice(5021, 1500, "VSC");
    derar.packageItems[5021] = {5, 3};
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::INGAME, 8));
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, 5021, placement, 0));
    EXPECT_EQ((std::vector<std::string>{"SHOW_TOP_BAR"}), heard);
    ASSERT_EQ(1u, Dialogs<BuyBoosterDialogView>().size());
    BuyBoosterDialogView* dialog = Dialogs<BuyBoosterDialogView>()[0];
    EXPECT_EQ("15", PrintedText(dialog->Child("buy_cost_text")));
    EXPECT_EQ("x3", PrintedText(dialog->Child("amount_text")));

    heard.clear();
    Press(dialog->GetBuyButton());
    // The request goes out before the bar is hidden, and the order in the list is part of what is
    // checked.
    EXPECT_EQ((std::vector<std::string>{"TRY_BUY 5021 " + std::string(placement->GetText().Get()), "HIDE_TOP_BAR"}),
              heard);
}

TEST_F(BuyDialogs, LivesOfferNeedsTheNetworkAndShowsMinusOneWithoutPrice)
{
    Get<ILifeModel>().SetMaxLives(5);
    Get<ILifeModel>().SetLives(2);
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, SP<ProductPlacement>(), 0));
    EXPECT_EQ((std::vector<std::string>{"NO_NETWORK"}), heard);
    EXPECT_TRUE(Dialogs<BuyLivesDialogView>().empty());

    heard.clear();
    derar.connected = true;
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, SP<ProductPlacement>(), 0));
    EXPECT_EQ((std::vector<std::string>{"SHOW_TOP_BAR"}), heard);
    ASSERT_EQ(1u, Dialogs<BuyLivesDialogView>().size());
    BuyLivesDialogView* dialog = Dialogs<BuyLivesDialogView>()[0];
    // The offer fills the lives up to the maximum: 5 at most and 2 held make x3. Its price is not
    // known yet, so the cost reads -1.
    EXPECT_EQ("x3", PrintedText(dialog->Child("amount_text")));
    EXPECT_EQ("-1", PrintedText(dialog->Child("buy_cost_text")));

    // Asking while logged out to the social network connects first and closes the offer.
    heard.clear();
    Press(dialog->GetAskButton());
    EXPECT_TRUE(dialog->IsClosing() || dialog->IsClosed());

    // Buying asks for the life package where the offer was made.
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::MAP, 0));
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, placement, 0));
    // The earlier offer may still be in the stack, so the latest one is taken from the end.
    BuyLivesDialogView* priced = Dialogs<BuyLivesDialogView>().back();
    EXPECT_EQ("9", PrintedText(priced->Child("buy_cost_text")));
    heard.clear();
    Press(priced->GetBuyButton());
    EXPECT_EQ((std::vector<std::string>{"TRY_BUY 5200 " + std::string(placement->GetText().Get())}), heard);
    EXPECT_TRUE(priced->IsClosing() || priced->IsClosed());
}

// The title fits the lives held: out of them at none, a refill with any left.
TEST_F(BuyDialogs, LivesOfferTitleFitsTheLivesHeld)
{
    derar.connected = true;
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    Get<ILifeModel>().SetMaxLives(5);
    // The amount is the maximum of 5 less the lives held: 5, 4 and 1. The title has two forms and
    // changes between 0 and 1 life.
    const struct
    {
        unsigned int held;
        const char* title;
        const char* amount;
    } cases[] = {
        {0, "payment.buyLives", "x5"}, {1, "payment.buyLives.refill", "x4"}, {4, "payment.buyLives.refill", "x1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.held);
        Get<ILifeModel>().SetLives(c.held);
        dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, SP<ProductPlacement>(), 0));
        ASSERT_FALSE(Dialogs<BuyLivesDialogView>().empty());
        BuyLivesDialogView* dialog = Dialogs<BuyLivesDialogView>().back();
        EXPECT_EQ(c.title, Key(dialog->Child("title_text")));
        EXPECT_EQ(c.amount, PrintedText(dialog->Child("amount_text")));
        // Closed, so that the next offer is the one in front.
        Press(dialog->GetExitButton());
    }
}

TEST_F(BuyDialogs, NoLivesDialogOffersTheMissingLivesOrTheOfflineButton)
{
    struct SCase
    {
        unsigned int lives;
        unsigned int price;
        const char* amount;
        bool buyShown;
    };
    for (const SCase& c : {SCase{3, 9, "x3", true}, SCase{0, 0, "", false}})
    {
        SCOPED_TRACE(c.price);
        // The arguments are the level, the missing lives and the price. The price is already in
        // whole bars here, 9 and not 900, and 0 stands for no price: the offline button then takes
        // the place of the buying one, and the amount stays empty.
        NoLivesDialogView dialog(services, *view->GetSceneObject(), 12, c.lives, c.price);
        EXPECT_EQ(c.amount, PrintedText(dialog.Child("amount_text")));
        EXPECT_EQ(!c.buyShown, Hidden(dialog.Child("button_buy")));
        EXPECT_EQ(c.buyShown, Hidden(dialog.Child("buy_button_offline")));
        ASSERT_NE(nullptr, dialog.GetBuyOfflineButton());
        if (c.buyShown)
        {
            EXPECT_EQ("9", PrintedText(dialog.Child("buy_cost_text")));
        }
    }
}

// A purchase of lives on a normal level plays it at once; a boss level is left to its own
// difficulty choice.
TEST_F(BuyDialogs, NoLivesDialogPlaysOnAfterLivesAreBoughtExceptOnBossLevels)
{
    SP<Level> normal(new Level(12));
    SP<Level> boss(new Level(40));
    // The game mode in the level model is what makes 40 a boss level here; the number itself has
    // no such meaning.
    boss->SetGameMode(&GrellGameModeEnum::GRELL_BOSS);
    Get<ILevelsModel>().AddLevel(normal);
    Get<ILevelsModel>().AddLevel(boss);
    Get<ILifeModel>().SetMaxLives(5);
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    struct SCase
    {
        unsigned int level;
        std::vector<std::string> heard;
    };
    const SCase cases[] = {{12, {"LEVEL_SELECTED 12"}}, {40, {}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        Get<ILifeModel>().SetLives(0);
        dispatcher.DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, c.level));
        NoLivesDialogView* dialog = Dialogs<NoLivesDialogView>().back();
        EXPECT_EQ("9", PrintedText(dialog->Child("buy_cost_text")));
        EXPECT_EQ("x5", PrintedText(dialog->Child("amount_text")));
        Get<ILevelsModel>().SetLastPlayedLevelId(c.level);
        heard.clear();
        Press(dialog->GetBuyButton());
        EXPECT_EQ((std::vector<std::string>{std::string("TRY_BUY 5200 ") +
                                            ProductPlacement(ProductPlacement::PRE, c.level).GetText().Get()}),
                  heard);
        // The dialog handles the result of its own purchase, so it switches off the root view's
        // result dialog for as long as the purchase runs. The flag lies in the shared ProductModel
        // and affects other purchases too, so it has to be given back at the end.
        EXPECT_FALSE(Get<ProductModel>().GetShowPurchaseOutcome());

        // Another package's outcome changes nothing.
        heard.clear();
        Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5020);
        EXPECT_FALSE(dialog->IsClosed());
        EXPECT_FALSE(Get<ProductModel>().GetShowPurchaseOutcome());

        // The lives are raised before the outcome is reported, so the level that follows finds
        // them in the model.
        Get<ILifeModel>().SetLives(5);
        heard.clear();
        Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, LIFE_PACKAGE);
        EXPECT_TRUE(dialog->IsClosed());
        EXPECT_EQ(c.heard, heard);
        // The flag is back, yet no result dialog has opened, neither for this purchase nor for the
        // one of 5020 that ended while the flag was off.
        EXPECT_TRUE(Get<ProductModel>().GetShowPurchaseOutcome());
        EXPECT_TRUE(Dialogs<BuyProgressDialogView>().empty());
        // Gives the view a turn to deal with the closed dialog before the next case opens a new
        // one.
        view->Update(CTimer());
    }
}

TEST_F(BuyDialogs, NoLivesDialogGivesTheOutcomeFlagBackWhenItsPurchaseFailsOrItClosesFirst)
{
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    dispatcher.DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, 12));
    NoLivesDialogView* dialog = Dialogs<NoLivesDialogView>().back();
    Press(dialog->GetBuyButton());
    ASSERT_FALSE(Get<ProductModel>().GetShowPurchaseOutcome());
    Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, LIFE_PACKAGE);
    // A failure gives the flag back but leaves the dialog open, so the player can try again, as
    // the second press below does.
    EXPECT_TRUE(Get<ProductModel>().GetShowPurchaseOutcome());
    EXPECT_FALSE(dialog->IsClosing() || dialog->IsClosed());

    // Closed while the purchase is still under way: its success is reported by the root view.
    Press(dialog->GetBuyButton());
    ASSERT_FALSE(Get<ProductModel>().GetShowPurchaseOutcome());
    // Removes the dialog's mediator directly, as happens when a dialog goes away. The mediator has
    // to give the flag back at that point, since it will not hear the outcome any more; left at
    // false, a later success would pass in silence.
    for (const ModalLayerView::ModalViewEntry& entry : view->GetModalLayerView().GetStack())
    {
        if (entry->GetView() == dialog)
            entry->GetMediator()->Remove();
    }
    EXPECT_TRUE(Get<ProductModel>().GetShowPurchaseOutcome());
}

TEST_F(BuyDialogs, BackClosesTheNoLivesDialogAsItsExitButtonDoes)
{
    // Back reaches the dialog through the dispatcher and the exit button through its own touch
    // event. Both ways have to send the same two events in the same order.
    for (bool back : {true, false})
    {
        SCOPED_TRACE(back);
        dispatcher.DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, 12));
        NoLivesDialogView* dialog = Top<NoLivesDialogView>();
        ASSERT_NE(nullptr, dialog);
        heard.clear();
        if (back)
            dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
        else
            Press(dialog->GetExitButton());
        EXPECT_TRUE(dialog->IsClosing() || dialog->IsClosed());
        EXPECT_EQ((std::vector<std::string>{"CLOSED_BY_CLICKING_BUTTON", "SHOW_BOTTOM_BAR"}), heard);
    }
}

// The gold shop while a booster waits for 120 bars and the player holds 30: it opens on the
// pack that covers the rest, marked for the player.
TEST_F(BuyDialogsScreenshot, GoldShopOpensOnThePackThatCoversTheWaitingPurchase)
{
    StockGoldBars();
    derar.connected = true;
    derar.SetPrice(5020, 12000, "VHC");
    Get<CurrencyModel>().SetHardCurrencyBalance(30);
    Get<ProductModel>().SetProductPackageIdToBuyWhenAffordable(5020);
    dispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 5020,
                                              SP<ProductPlacement>(new ProductPlacement(ProductPlacement::INGAME, 3)),
                                              0));
    PaymentDialogView* shop = Top<PaymentDialogView>();
    ASSERT_NE(nullptr, shop);
    // 90 bars are missing, so the packs of 50 and 80 are left out and those of 100, 200 and 500
    // stay.
    ASSERT_EQ(3, shop->GetEntries().GetSize());
    EXPECT_EQ("payment.youNeedSticker", Key(shop->GetEntries()[0]->Child("tag_text")));

    const std::vector<uint8_t> frame = Draw(*shop, "gold_shop_you_need");
    // The sticker's red on the first box, above its centre (box 0 at x -460; tag 250 above).
    int red = 0;
    // The searched area is 40 by 120 game units around the tag, which is 20 rows of 60 pixels in
    // the halved frame. More than 20 red pixels among these 1200 are asked for, so small shifts of
    // the sticker do no harm.
    for (int y = (GAME_HEIGHT / 2 - 270) / 2; y < (GAME_HEIGHT / 2 - 230) / 2; ++y)
    {
        for (int x = (GAME_WIDTH / 2 - 460 - 60) / 2; x < (GAME_WIDTH / 2 - 460 + 60) / 2; ++x)
        {
            // The frame holds four bytes for each pixel, red, green and blue first, row after row
            // with WIDTH pixels to a row.
            const size_t i = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
            red += frame[i] > 180 && frame[i + 1] < 90 && frame[i + 2] < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
}

// The beans shop sells its packs for gold bars: beside each price stands the gold bar's picture,
// its gold drawn just right of the number.
TEST_F(BuyDialogsScreenshot, TheBeansShopShowsTheGoldBarBesideEachPrice)
{
    CVector<Vedozorari::ProductPackageType> packages;
    const int bars[] = {10, 25, 75, 200, 300};
    for (int i = 0; i < 5; ++i)
    {
        packages.PushBack(5010 + i);
        derar.SetDelivered(5010 + i, 100000 * (i + 1), "VSC");
        // Prices are in hundredths of a bar, so the first pack at 1000 VHC costs 10 bars.
        derar.SetPrice(5010 + i, bars[i] * 100, "VHC");
    }
    Get<ProductModel>().SetSoftCurrencyProductPackages(packages);
    derar.connected = true;
    dispatcher.DispatchEvent(
        PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY, 0, SP<ProductPlacement>(), 0));
    PaymentDialogView* shop = Top<PaymentDialogView>();
    ASSERT_NE(nullptr, shop);
    ASSERT_EQ(5, shop->GetEntries().GetSize());
    const std::vector<uint8_t> frame = Draw(*shop, "beans_shop");
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(bars[i]);
        CSceneObject* group = shop->GetEntries()[i]->Child("magic_bean_price");
        ASSERT_NE(nullptr, group);
        // Hidden is false for a missing object as well, so this check relies on the null check
        // just before it.
        ASSERT_FALSE(Hidden(group));
        CSceneObject* price = group->Find(CStringId("sale_price_text"));
        ASSERT_NE(nullptr, price);
        // The frame is drawn at half the game's size; gold: red and green high, blue low.
        const CAABB3D text = CSceneObjectUtil::GetWorldBoundRecursive(price);
        int gold = 0;
        for (int y = static_cast<int>(text.minY) / 2; y < static_cast<int>(text.maxY) / 2; ++y)
        {
            // Searches from the right edge of the number to 80 game units beyond it, over the
            // height of the text. The area follows the measured text, because numbers of two and
            // three digits end at different places.
            for (int x = static_cast<int>(text.maxX) / 2; x < static_cast<int>(text.maxX + 80.0f) / 2; ++x)
            {
                const size_t p = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
                gold += frame[p] > 190 && frame[p + 1] > 110 && frame[p + 1] < 235 && frame[p + 2] < 120 ? 1 : 0;
            }
        }
        EXPECT_GT(gold, 30) << "no gold bar right of the price " << text.minX << "," << text.minY << " .. " << text.maxX
                            << "," << text.maxY;
    }
}

TEST_F(BuyDialogsScreenshot, NoLivesDialogShowsPriceAndButtons)
{
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    dispatcher.DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, 12));
    NoLivesDialogView* dialog = Top<NoLivesDialogView>();
    ASSERT_NE(nullptr, dialog);
    const std::vector<uint8_t> frame = Draw(*dialog, "no_lives_dialog");
    // The buy button's green below the centre (at y 290), left of its label.
    const size_t i = (static_cast<size_t>((GAME_HEIGHT / 2 + 290) / 2) * WIDTH + WIDTH / 2 - 62) * 4;
    EXPECT_GT(frame[i + 1], 120);
    EXPECT_LT(frame[i], 120);
}

// Each dialog as the root view opens it on the shell's event: drawn, its texts keyed and
// printed, the parts of its kind shown and the others hidden. The texts are drawn with the
// system font, which keeps what it prints.
class DialogOpenedByTheRootView : public BuyDialogsScreenshot, public ::testing::WithParamInterface<int>
{
protected:
    // The base constructor has already set the flag, and this one runs after it and clears it
    // again, because the test reads printed texts.
    DialogOpenedByTheRootView() { shippedFont = false; }
};

TEST_P(DialogOpenedByTheRootView, ShowsPanelTextsAndButtons)
{
    // The state for all the cases is set up together, though each run opens one dialog. The
    // parameter makes every case a test with its own fixture, so no dialog is left over from
    // another.
    derar.connected = true;
    derar.SetPrice(LIFE_PACKAGE, 900, "VHC");
    derar.SetPrice(5021, 1500, "VSC");
    derar.packageItems[5021] = {5, 3};
    Get<ILifeModel>().SetMaxLives(5);
    Get<ILifeModel>().SetLives(2);
    Get<BoosterDescriptionsModel>().AddDescription(
        SP<BoosterDescription>(new BoosterDescription(5, "shovel", 5, 5020, 5021)));
    struct SCase
    {
        const char* name;
        std::function<void()> open;
        std::vector<std::pair<const char*, const char*>> keys;
        std::vector<std::pair<const char*, const char*>> printed;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // The test's parameter is the index into this table, so a new case also needs a wider range
    // where the suite is instantiated. An empty list skips that kind of check. The lives held, 2
    // of 5, give the refill title and x3; 1500 VSC give a cost of 15.
    const SCase cases[] = {
        {"buy_lives_dialog",
         [this]() {
             dispatcher.DispatchEvent(
                 PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, SP<ProductPlacement>(), 0));
         },
         {{"title_text", "payment.buyLives.refill"}},
         {{"amount_text", "x3"}, {"buy_cost_text", "9"}},
         {"normal_panel", "button_ask", "button_buy", "button_exit"},
         {"button_continue"}},
        {"buy_booster_dialog",
         [this]()
         {
             dispatcher.DispatchEvent(
                 PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, 5021, SP<ProductPlacement>(), 0));
         },
         {{"title_text", "booster.5.name"}},
         {{"amount_text", "x3"}, {"buy_cost_text", "15"}},
         {"normal_panel", "button_buy", "button_exit"},
         {"button_ask", "button_continue"}},
        {"buy_outcome_dialog",
         [this]() { Outcome(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, 5020); },
         {{"title_text", "payment.booster.title.failed"}},
         {},
         {"normal_panel", "button_continue", "button_exit"},
         {"button_buy", "button_ask"}},
        {"map_settings_panel",
         [this]() { dispatcher.DispatchEvent(ShowSettingsViewEvent(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW)); },
         {{"Title", "settings.title"},
          {"button_green_3Text", "settings.mainMenu"},
          {"button_back_to_mapText", "settings.backToMap"}},
         {},
         {"button_green_0", "button_green_2", "button_green_3", "button_back_to_map"},
         {}},
        // The shop tapped offline: the title tells of the network, not of friends.
        {"no_network_dialog",
         [this]() { dispatcher.DispatchEvent(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK)); },
         {{"NoNetworkTitle", "connexion.title.noNetwork"}, {"NoNetworkText", "connexion.noNetwork"}},
         {{"NoNetworkTitle", "Offline"}},
         {"NoNetwork"},
         {"Connecting", "Success", "Failure", "NoStoreConnection"}},
        {"no_store_dialog",
         [this]() { dispatcher.DispatchEvent(ConnectionViewEvent(ConnectionViewEvent::NO_STORE_CONNECTION)); },
         {{"NoStoreConnectionTitle", "connexion.title.noStore"}, {"NoStoreConnectionText", "connexion.noStore"}},
         {{"NoStoreConnectionTitle", "Shop"}},
         {"NoStoreConnection"},
         {"Connecting", "Success", "Failure", "NoNetwork"}},
    };
    const SCase& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    c.open();
    ModalView* dialog = view->GetModalLayerView().GetTopModalView();
    ASSERT_NE(nullptr, dialog);
    // A side panel waits beside the screen for the cameras, which are not here: the frame moves
    // by its width as they would.
    const CAABB3D& box = view->GetModalLayerView().GetDialogBox();
    // The difference is the box's width as a negative number, so the frame starts that far left of
    // the screen's edge.
    const std::vector<uint8_t> frame = Draw(*dialog, c.name, box.minX - box.maxX);
    // The panel covers a good part of the black screen.
    size_t lit = 0;
    // A pixel counts as lit when its three colours add up to more than 60. With four bytes to a
    // pixel, the limit below is an eighth of the frame's pixels.
    for (size_t i = 0; i + 3 < frame.size(); i += 4)
        lit += frame[i] + frame[i + 1] + frame[i + 2] > 60 ? 1 : 0;
    EXPECT_GT(lit, frame.size() / 4 / 8);
    CSceneObject* root = dialog->GetSceneObject();
    auto find = [root](const char* name) { return root->Find(CStringId(name)); };
    for (const auto& text : c.keys)
    {
        // The key shows that the right text was chosen; the two checks after it show that
        // something was printed for that key.
        EXPECT_EQ(text.second, Key(find(text.first))) << text.first;
        EXPECT_NE("<none>", PrintedText(find(text.first))) << text.first;
        EXPECT_FALSE(PrintedText(find(text.first)).empty()) << text.first;
    }
    for (const auto& text : c.printed)
        EXPECT_EQ(text.second, PrintedText(find(text.first))) << text.first;
    for (const char* part : c.shown)
    {
        // The null check comes first because Hidden answers false for a missing part, which would
        // pass as shown. The hidden parts below need no such check: a missing one fails there.
        ASSERT_NE(nullptr, find(part)) << part;
        EXPECT_FALSE(Hidden(find(part))) << part;
    }
    for (const char* part : c.hidden)
        EXPECT_TRUE(Hidden(find(part))) << part;
}

// The end of the range is exclusive, so 0 to 6 covers the six cases of the table, indices 0 to 5.
INSTANTIATE_TEST_SUITE_P(BuyDialogs, DialogOpenedByTheRootView, ::testing::Range(0, 6));

// A tutorial's veil owns the screen: the message centre asked for meanwhile does not open, and
// opens again on request once the veil is gone.
TEST_F(BuyDialogs, MessageCentreStaysShutWhileATutorialOverlayIsShown)
{
    const auto askForCentre = [this]()
    { dispatcher.DispatchEvent(ShowMessagesViewEvent(ShowMessagesViewEvent::SHOW_MESSAGES_VIEW)); };
    dispatcher.DispatchEvent(TutorialEvent(TutorialEvent::SHOW_TUTORIAL_OVERLAY, nullptr, nullptr));
    EXPECT_TRUE(mediator->IsTutorialOverlayShown());
    askForCentre();
    EXPECT_TRUE(Dialogs<MessagesView>().empty());

    dispatcher.DispatchEvent(TutorialEvent(TutorialEvent::HIDE_TUTORIAL_OVERLAY, nullptr, nullptr));
    EXPECT_FALSE(mediator->IsTutorialOverlayShown());
    askForCentre();
    EXPECT_EQ(1u, Dialogs<MessagesView>().size());
}

TEST_F(BuyDialogs, ConnectionFlagFollowsOnlyDisconnectedAndConnectedStates)
{
    struct SCase
    {
        GenericSwitcher::ConnectionState state;
        bool connected;
    };
    // The order matters, since the mediator keeps its flag from one case to the next. Connecting
    // leaves it true because connected came before, and an opened session leaves it false because
    // disconnected came before.
    const SCase cases[] = {
        {GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK, true},
        {GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK, true},
        {GenericSwitcher::CONNECTION_STATE_DISCONNECTED, false},
        {GenericSwitcher::CONNECTION_STATE_SOCIAL_SESSION_OPENED, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        dispatcher.DispatchEvent(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, c.state));
        EXPECT_EQ(c.connected, mediator->IsSocialNetworkConnected());
    }
}

// The store's own price text is data: carried as it stands, shown cut to the text buffer.
TEST_F(BuyDialogs, StorePriceTextIsCarriedAsItStandsAndShownCut)
{
    StockGoldBars();
    const std::string storeText = "%s%n%x US$ 1,234,567.89 per pack of gold";
    derar.storePrices[5124] = storeText;
    // Package 5125 keeps its numeric price but loses the store's text. It still makes an offer,
    // with an empty price text.
    derar.storePrices.erase(5125);
    const SP<PaymentInfo> offer = mediator->CreatePaymentInfoForProductPackage(5124);
    ASSERT_TRUE(offer);
    EXPECT_EQ(storeText, offer->priceText.Get());
    EXPECT_EQ(CStringId("USD"), offer->priceCurrency);
    const SP<PaymentInfo> unlisted = mediator->CreatePaymentInfoForProductPackage(5125);
    ASSERT_TRUE(unlisted);
    // An empty string may be held as a null pointer or as a bare terminator, and either is
    // accepted.
    EXPECT_TRUE(unlisted->priceText.Get() == nullptr || unlisted->priceText.Get()[0] == '\0');

    CVector<SP<PaymentInfo>> offers;
    offers.PushBack(offer);
    PaymentDialogView shop(services, *view->GetSceneObject(), offers, CStringId("VHC"), SP<ProductPlacement>());
    ASSERT_EQ(1, shop.GetEntries().GetSize());
    // The offer carries the complete text; the cut to 31 characters happens when it is shown, and
    // here it ends in "per pac".
    EXPECT_EQ(storeText.substr(0, 31),
              PrintedText(shop.GetEntries()[0]->Child("gold_price")->Find(CStringId("sale_price_text"))));
}

TEST_F(BuyDialogs, SettingsPanelLeavesForTheMenuWithTheBarsHiddenFirst)
{
    std::vector<std::string> order;
    const std::pair<const CStringId*, const char*> watched[] = {{&TopBarEvent::HIDE_TOP_BAR, "hide top bar"},
                                                                {&BottomBarEvent::HIDE_BOTTOM_BAR, "hide bottom bar"},
                                                                {&StartMainMenuEvent::START_MAINMENU, "main menu"}};
    // Listens for itself because heard does not record the hiding of the bottom bar or the start
    // of the main menu.
    for (const auto& [type, label] : watched)
        dispatcher.AddEventListener(*type, [&order, label](const Flash::Event&) { order.push_back(label); });
    dispatcher.DispatchEvent(ShowSettingsViewEvent(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW));
    auto* panel = dynamic_cast<MapSettingsView*>(view->GetModalLayerView().GetTopModalView());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(order.empty());
    // Marks that the panel is to leave for the menu. The events are sent on closing and not here,
    // so this has to be set before Close.
    panel->SetQuit(true);
    // Closed with the cameras at rest, the panel leaves within the close.
    panel->Close();
    EXPECT_EQ((std::vector<std::string>{"hide top bar", "hide bottom bar", "main menu"}), order);
}

TEST_F(BuyDialogs, MissingNetworkOrStoreOpensTheConnectionDialogInThatState)
{
    const std::pair<const CStringId*, FacebookConnexionView::EState> cases[] = {
        {&ConnectionViewEvent::NO_NETWORK, FacebookConnexionView::STATE_NO_NETWORK},
        {&ConnectionViewEvent::NO_STORE_CONNECTION, FacebookConnexionView::STATE_NO_STORE_CONNECTION},
    };
    for (const auto& [type, state] : cases)
    {
        SCOPED_TRACE(static_cast<int>(state));
        // The second dialog is asked for while the first may still be open; it has to be in front
        // and show its own state, not that of the one before.
        dispatcher.DispatchEvent(ConnectionViewEvent(*type));
        auto* dialog = dynamic_cast<FacebookConnexionView*>(view->GetModalLayerView().GetTopModalView());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(state, dialog->GetShownState());
    }
}
