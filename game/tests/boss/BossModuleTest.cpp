// The boss screen module and the boss difficulty dialog: what reaches the shell, which
// difficulty each button chooses, and the prices under the buttons.

#include "boss/BossModule.h"

#include "app/IAssetManager.h"
#include "boss/BossCommunication.h"
#include "boss/BossContext.h"
#include "boss/BossStartupParameters.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/model/BossLevel.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossDifficultySelectionDialogViewMediator.h"
#include "boss/view/BossEvent.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/MakeVector.h"
#include "gametest/SceneTree.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/ModalView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The dialog's scene built in code with the parts it looks up.
class BossTestAssets : public IAssetManager
{
public:
    // Says yes to any id, and the scene built below is the same whatever id is asked for.
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId&) override
    {
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        for (const char* name : {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3",
                                 "CloseButton", "buy_cost_text2", "buy_cost_text3"})
            SceneTree::Add(root, name);
        return SP<ManagedSceneObject>(new SceneTree(root));
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// Turns an event into a short text so that a test can compare a whole sequence of events at once.
// The type is compared before the cast, because the base event alone does not give the level or
// the difficulty. A type not handled here becomes "?", which makes a comparison fail visibly.
std::string Describe(const Flash::Event& event)
{
    if (event.GetType() == BossEvent::DIFFICULTY_SELECTED)
    {
        const BossEvent& boss = static_cast<const BossEvent&>(event);
        // The difficulty is dereferenced, so an event of this type must carry one.
        return std::string("selected ") + std::to_string(boss.levelId) + " " + boss.difficulty->GetName();
    }
    if (event.GetType() == BossEvent::DIFFICULTY_SELECTION_CLOSED)
        return "closed " + std::to_string(static_cast<const BossEvent&>(event).levelId);
    if (event.GetType() == TopBarEvent::HIDE_TOP_BAR)
        return "hide top";
    if (event.GetType() == TopBarEvent::SHOW_TOP_BAR)
        return "show top";
    if (event.GetType() == BottomBarEvent::SHOW_BOTTOM_BAR)
        return "show bottom";
    if (event.GetType() == ModuleEvent::MODULE_COMPLETE)
        return "complete";
    return "?";
}

// Builds the difficulty dialog with its mediator around a real dispatcher and records in heard
// what is sent there. Tests drive it with Tap or through the mediator and then compare the
// recorded order.
struct DialogRig
{
    explicit DialogRig(const CVector<int>& costs) : root(nullptr, -1, 0)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<IAssetManager, BossTestAssets>(&assets);
        // The mapping has to exist before the mediated view is created below, since that is where
        // the mediator is paired with the dialog.
        mediators.MapView<BossDifficultySelectionDialogView, BossDifficultySelectionDialogViewMediator>();
        // Listening starts before the dialog exists, so anything sent while it is built would be
        // recorded too. The close test relies on this when it expects an empty list at first.
        for (const CStringId* type :
             {&BossEvent::DIFFICULTY_SELECTED, &BossEvent::DIFFICULTY_SELECTION_CLOSED, &TopBarEvent::HIDE_TOP_BAR,
              &TopBarEvent::SHOW_TOP_BAR, &BottomBarEvent::SHOW_BOTTOM_BAR, &ModuleEvent::MODULE_COMPLETE})
            dispatcher.AddEventListener(*type, [this](const Flash::Event& event) { heard.push_back(Describe(event)); });
        // 21 is the level id that comes back in the "selected 21" and "closed 21" texts.
        dialog = new BossDifficultySelectionDialogView(locator, root, 21, costs);
        mediated = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediators, dialog);
    }
    // Ends the mediated view while all other members are alive. Left to the reverse order of
    // declaration, heard would be destroyed first, and an event sent during the teardown would be
    // pushed into a dead vector.
    ~DialogRig() { mediated = SP<Robotlegs::MediatedView<ModalView>>(); }

    // Takes a zero-based index: 0 to 2 become difficulty buttons 1 to 3, and anything higher means
    // the close button. The touch goes straight to the button's controller, so no hit test or
    // screen position is involved.
    void Tap(int button)
    {
        CAppTouch touch;
        touch.phase = CAppTouch::PHASE_UP;
        GenericSwitcher::ButtonViewController* tapped =
            button < 3 ? dialog->GetDifficultyButton(button + 1) : dialog->GetCloseButton();
        tapped->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    // The dispatcher and the assets are registered by address, so they are declared before the
    // locator and outlive it.
    Flash::EventDispatcher dispatcher;
    BossTestAssets assets;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    CSceneObject root;
    BossDifficultySelectionDialogView* dialog = nullptr;
    SP<Robotlegs::MediatedView<ModalView>> mediated;
    std::vector<std::string> heard;
};

CVector<int> Costs(std::initializer_list<int> values) { return MakeVector(values); }
} // namespace

TEST(BossDifficultySelectionDialog, EachButtonChoosesItsDifficultyAfterHidingTheTopBar)
{
    struct Case
    {
        int button;
        const char* difficulty;
    };
    // The buttons run from hardest to easiest, so index 0, the first button, must give "hard".
    const Case cases[] = {{0, "hard"}, {1, "medium"}, {2, "easy"}};
    for (const Case& c : cases)
    {
        DialogRig rig(Costs({0, 12, 30}));
        rig.Tap(c.button);
        EXPECT_EQ(rig.heard, (std::vector<std::string>{"hide top", std::string("selected 21 ") + c.difficulty}))
            << "button " << c.button + 1;
        // Choosing a difficulty does not close the dialog by itself; only the two events have gone
        // out.
        EXPECT_FALSE(rig.dialog->IsClosed());
    }
}

const CStringId BACK("back");

TEST(BossDifficultySelectionDialog, CloseAndBackEndTheBossScreen)
{
    // The first pass taps the close button and the second calls the mediator's back handler. Both
    // must produce the same four events in the same order.
    for (int viaBack = 0; viaBack < 2; ++viaBack)
    {
        DialogRig rig(Costs({0, 12, 30}));
        // The modal layer's own back-button close does nothing here.
        rig.dialog->BackButtonClose();
        // Also proves that building the dialog sent nothing, as the recording began before that.
        EXPECT_TRUE(rig.heard.empty());
        if (viaBack != 0)
            rig.mediated->GetMediator()->OnBackButtonPressed(Flash::Event(BACK));
        else
            rig.Tap(3);
        // Closed first, so that the lessons it carried end before the bars come back.
        EXPECT_EQ(rig.heard, (std::vector<std::string>{"closed 21", "complete", "show top", "show bottom"}));
    }
}

TEST(BossDifficultySelectionDialog, PricesOfMediumAndEasyOnly)
{
    struct Case
    {
        std::vector<int> costs;
        std::vector<std::string> texts;
    };
    // The first text stays empty even when a cost of 0 is given for it, because the hardest
    // difficulty shows no price. Costs are matched by position: in {0, 12, 30} the 12 goes under
    // button 2 and the 30 under button 3.
    const Case cases[] = {
        {{0, 12, 30}, {"", "12", "30"}},
        // Too few costs leave the scene's texts for the missing prices.
        {{0, 12}, {"", "12", ""}},
        {{}, {"", "", ""}},
    };
    for (const Case& c : cases)
    {
        CVector<int> costs;
        for (int cost : c.costs)
            costs.PushBack(cost);
        DialogRig rig(costs);
        // The cost texts are asked for by a number starting at 1, while the expected texts start
        // at 0.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.dialog->GetCostText(i + 1), c.texts[i]) << c.costs.size() << " costs, difficulty " << i + 1;
    }
}

TEST(BossModule, ForwardsTheChoiceAndTheEndToTheShell)
{
    CVector<SP<BossLevelSoftCurrencyInfoDTO>> infos;
    // Only hard and easy get an entry, yet medium is sent further down, so forwarding does not
    // depend on the choice being among these infos.
    infos.PushBack(
        SP<BossLevelSoftCurrencyInfoDTO>(new BossLevelSoftCurrencyInfoDTO(&BossDifficultySelectionEnum::HARD, 0, 1)));
    infos.PushBack(
        SP<BossLevelSoftCurrencyInfoDTO>(new BossLevelSoftCurrencyInfoDTO(&BossDifficultySelectionEnum::EASY, 30, 3)));
    SP<BossStartupParameters> parameters(
        new BossStartupParameters(SP<BossLevelDTO>(new BossLevelDTO(21, CString("3"), infos))));
    BossModule module(parameters, nullptr);
    EXPECT_EQ(module.GetModuleName(), CStringId("BossModule"));
    std::vector<std::string> heard;
    SP<Communication> communication = module.GetCommunication();
    // The listeners sit on the communication, the shell's side, while the events below are sent on
    // the context's own dispatcher. Whatever arrives in heard has therefore been forwarded by the
    // module.
    for (const CStringId* type : {&BossEvent::DIFFICULTY_SELECTED, &ModuleEvent::MODULE_COMPLETE})
        communication->AddEventListener(*type,
                                        [&heard](const Flash::Event& event) { heard.push_back(Describe(event)); });
    module.GetContext()->Startup();

    const SP<BossLevel>& level = static_cast<BossContext*>(module.GetContext())->GetBossLevel();
    // Stops the test here if no level was made, since the next lines dereference it.
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetLevelId(), 21u);
    ASSERT_EQ(level->GetSoftCurrencyInfos().GetSize(), 2);
    // The entry given second is still second, with its 30 as the input, so the order of the infos
    // is kept.
    EXPECT_EQ(level->GetSoftCurrencyInfos()[1]->GetInput(), 30u);

    Flash::IEventDispatcher& inside = *module.GetContext()->GetEventDispatcher();
    inside.DispatchEvent(BossEvent(BossEvent::DIFFICULTY_SELECTED, 21, &BossDifficultySelectionEnum::MEDIUM));
    inside.DispatchEvent(ModuleEvent(ModuleEvent::MODULE_COMPLETE));
    inside.DispatchEvent(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    EXPECT_EQ(heard, (std::vector<std::string>{"selected 21 medium", "complete"}));
}
