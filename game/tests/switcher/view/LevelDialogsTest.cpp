/*
 * Runs the level-information, booster-suggestion, boss-difficulty and settings dialogs with their
 * mediators on hand-built scene trees, without drawing anything. A fixture puts fakes and real
 * models into a service locator, hangs a view under a bare parent object and pairs it with a
 * mediator through the mediator map. The tests tap buttons or dispatch events on the shared
 * dispatcher, then compare the view's state with `heard`, the list of event types in the order
 * they were sent. Slides and timeouts move only when a test calls Frames. `heard` grows for the
 * whole test, so loops that compare it with an exact list clear it for each case.
 */
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/IAudioHandler.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossDifficultySelectionDialogViewMediator.h"
#include "boss/view/BossEvent.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "gametest/SceneTree.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/LevelInfoBoosterViewEvent.h"
#include "shared/event/LevelInfoCloseButtonClickedEvent.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/ModalViewEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/LevelInfoDialogViewMediator.h"
#include "shared/view/LevelSettingsView.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/BoosterSuggestionFinishedEvent.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrellSwitcherBoosterDTO.h"
#include "switcher/model/ToplistModel.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "switcher/view/LevelSettingsViewMediator.h"
#include "switcher/view/SuggestedBoosterView.h"
#include "switcher/view/SuggestedBoosterViewMediator.h"
#include "switcher/view/SwitcherLevelInfoDialogViewMediator.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Handed to each dialog that takes a level, and expected back in the boss event and in the product
// placement.
const unsigned int LEVEL = 42;

// The dialog's scene with every child it looks for, slide tracks of half a second, and an
// empty object per item picture; item pictures stand at x 7 as their scene places them.
class LevelInfoAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }
    // Picks a tree by scene name. The views find their parts by name, so a child they look up has
    // to be listed here under exactly that name. The returned SP takes over the tree, while `root`
    // is only borrowed to fill it.
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        requested.push_back(id);
        SceneTree* tree = new SceneTree();
        CSceneObject* root = tree->Get();
        root->SetName(id);
        if (id == LevelSettingsView::SCENE_NAME)
        {
            // Add returns the child it made, so the nested call puts the icon under its button and
            // not beside it.
            SceneTree::Add(SceneTree::Add(root, "button_green_0"), "icon_sound");
            SceneTree::Add(SceneTree::Add(root, "button_green_2"), "icon_music");
            SceneTree::Add(root, "button_green_3");
            SceneTree::Add(root, "button_back_to_game");
            return SP<ManagedSceneObject>(tree);
        }
        if (id == BossDifficultySelectionDialogView::DIALOG_NAME)
        {
            // Only the second and third buttons have a cost text; the first difficulty has no
            // place for a price.
            for (const char* name : {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3",
                                     "CloseButton", "buy_cost_text2", "buy_cost_text3"})
                SceneTree::Add(root, name);
            AddSlides(root);
            return SP<ManagedSceneObject>(tree);
        }
        if (id == SuggestedBoosterView::DIALOG_NAME)
        {
            // The parts that a suggestion keeps hidden are built as well, so that a test can see
            // the view hide them.
            for (const char* name :
                 {"button_buy", "button_exit", "title_text", "LevelText", "description_text", "amount_text",
                  "buy_cost_text", "currency_icon", "product_icon", "green_tick", "button_continue", "button_ask"})
                SceneTree::Add(root, name);
            AddSlides(root);
            return SP<ManagedSceneObject>(tree);
        }
        // Any other name is taken for an item picture. Its x of 7 is a value the row layout does
        // not produce, so a test can tell a picture that was left in place from one that was
        // moved.
        if (id != LevelInfoDialogView::DIALOG_NAME)
        {
            root->GetTransformation().translation.x = 7.0f;
            return SP<ManagedSceneObject>(tree);
        }
        // Both the normal and the boss variant are in the tree for every level; which of them
        // shows is up to the view.
        for (const char* name : {"PlayButton", "CloseButton", "NormalPanel", "BossPanel", "ClassicRequirementsGroup",
                                 "BossRequirementsGroup"})
            SceneTree::Add(root, name);
        // Both titles have a child of the same name, so a search has to start at the title to be
        // sure which text it gets.
        SceneTree::Add(SceneTree::Add(root, "NormalTitle"), "LevelText");
        SceneTree::Add(SceneTree::Add(root, "BossTitle"), "LevelText");
        CSceneObject* stars = SceneTree::Add(root, "Stars");
        // The stars share one name, and so do the bars below, so only their order tells them
        // apart. CountShown counts the direct children of a group, so nothing else may be added
        // directly under these two.
        for (int i = 0; i < 3; ++i)
            SceneTree::Add(stars, "Star");
        CSceneObject* bar = SceneTree::Add(root, "GrowthBar");
        for (int i = 0; i < 4; ++i)
            SceneTree::Add(bar, "Bar");
        SceneTree::Add(root, "ToplistContainer");
        SceneTree::Add(SceneTree::Add(root, "NoConnection"), "ConnectButton");
        CSceneObject* boosters = SceneTree::Add(root, "Boosters");
        // There is no fourth slot, and a test relies on that to see an unknown slot name refused.
        for (const char* slotName : {"booster1", "booster2", "booster3"})
        {
            CSceneObject* slot = SceneTree::Add(boosters, slotName);
            for (const char* part : {"AmountLabel", "Quantity", "Plus"})
                SceneTree::Add(slot, part);
        }
        AddSlides(root);
        return SP<ManagedSceneObject>(tree);
    }
    // Gives a root both slide tracks, half a second each. Frames(60) advances 0.6 seconds and so
    // outlasts either of them.
    static void AddSlides(CSceneObject* root)
    {
        int layer = 0;
        for (const CStringId* track : {&DialogView::SLIDE_IN, &DialogView::SLIDE_OUT})
        {
            CSceneObjectAnimation* added = CSceneObjectAnimations::AddAnimation(root, *track, new StillTrack(0.5f));
            added->clock.loopCount = 0;
            // The slide-in gets layer 0 and the slide-out layer 1, so the two tracks never share a
            // layer.
            added->layer = layer++;
        }
    }
    // Nothing is handed back here: each tree belongs to the SP that CreateSceneObject returned.
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

    std::vector<CStringId> requested;
};

// Lives held in a plain field that tests set directly. It starts at the maximum, so a test meets a
// shortage only if it asks for one.
class FakeLives : public ILifeModel
{
public:
    unsigned int GetLives() const override { return lives; }
    unsigned int GetMaxLives() const override { return 5; }
    void SetLives(unsigned int value) override { lives = value; }
    void SetMaxLives(unsigned int) override {}
    // Derived from the field so that it agrees with GetMaxLives: 5 lives are full, 2 are not.
    bool HasMaxLives() const override { return lives >= 5; }
    float GetTimeToNextLifeRegeneration() const override { return 0.0f; }
    void SetTimeToNextRegeneration(float) override {}
    unsigned int GetSoftCurrencyAmountPerLife() const override { return 0; }

    unsigned int lives = 5;
};

// Sound and music start with opposite values, so a switch wired to the wrong setting would show
// the wrong state.
class FakeAudio : public IAudioHandler
{
public:
    bool GetSound() const override { return sound; }
    bool GetMusic() const override { return music; }

    bool sound = false;
    bool music = true;
};

// Booster 5 comes in package 5010.
class FakeProducts : public IProductAndItemTypeHandler
{
public:
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType) const override
    {
        return CVector<Vedozorari::ItemType>();
    }
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int) const override { return 0; }
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType) const override
    {
        return SP<Vedozorari::Money>();
    }
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType, Vedozorari::ProductPackageType) const override
    {
        return 0;
    }
    // The suggestion tests always offer booster 5, so a purchase has to carry 5010. A 0 would mean
    // that some other booster id had been asked for.
    Vedozorari::ProductPackageType GetProductPackageForBoosterId(unsigned int boosterId) const override
    {
        return boosterId == 5 ? 5010 : 0;
    }
    // Money and connection both answer yes, so no test here meets a purchase refused for either
    // reason.
    bool CanAfford(Vedozorari::ProductPackageType) const override { return true; }
    bool IsOnline() const override { return true; }
};

// Sends the release event straight to the controller, with no touch-down and no hit test, so the
// button's position and visibility play no part. The ASSERT leaves only this helper: with a null
// button the test is marked failed, but the caller runs on.
void TapButton(GenericSwitcher::ButtonViewController* button)
{
    ASSERT_NE(nullptr, button);
    CAppTouch touch;
    button->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
}

// Looks at the object's own visibility and not at its parents', so a part can count as shown
// inside a hidden dialog. Null counts as hidden, so a false result does not prove that the part
// exists.
bool Shown(CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

SP<ViewItemTarget> Target(unsigned int type, unsigned int amount)
{
    return SP<ViewItemTarget>(new ViewItemTarget(type, amount));
}

// `hard` and `soft` are the numbers of the packages that sell the booster for each currency, not
// prices. A 0 for `soft` stands for no such package.
SP<GenericSwitcher::SwitcherBooster> Booster(unsigned int id, unsigned long long amount, unsigned int hard,
                                             unsigned int soft, bool locked)
{
    const GrellSwitcherBoosterDTO dto(id, amount, true, CVector<CString>(), false, "Shovel", hard, soft, 100, 0, true,
                                      locked);
    return SP<GenericSwitcher::SwitcherBooster>(
        new GrellSwitcherBooster(dto, GenericSwitcher::SwitcherBooster::EffectMapping()));
}

// The dialog on a plain parent, with the shell's base mediator or the level's, and every event
// it sends recorded in order.
class LevelInfoDialog : public ::testing::Test
{
protected:
    // Everything is registered before a test builds its first view, because views and mediators
    // are given the locator to get their services from.
    LevelInfoDialog()
        : coreSystems(CoreSystems::SSystems()), boosters(locator), toplist(locator), parent(nullptr, -1, 0)
    {
        // The locator receives addresses of fixture members and must not own them. The fixture
        // keeps them alive until the dialogs are gone.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, LevelInfoAssets>(&assets);
        locator.RegisterUnmanagedSingleton<EntityIdToNameMapping, EntityIdToNameMapping>(&entityNames);
        locator.RegisterUnmanagedSingleton<BoosterIdToNameMapping, BoosterIdToNameMapping>(&boosterNames);
        locator.RegisterUnmanagedSingleton<ILifeModel, FakeLives>(&lives);
        locator
            .RegisterUnmanagedSingleton<GenericSwitcher::SwitcherBoostersModel, GenericSwitcher::SwitcherBoostersModel>(
                &boosters);
        locator.RegisterUnmanagedSingleton<ToplistModel, ToplistModel>(&toplist);
        locator.RegisterUnmanagedSingleton<IProductAndItemTypeHandler, FakeProducts>(&products);
        locator.RegisterUnmanagedSingleton<IAudioHandler, FakeAudio>(&audio);
        // Types 1 and 2 are the only ones the target tests use. Booster 8, which the in-level
        // tests add, has no name here, and those tests do not look at its picture.
        entityNames.Add(1, CStringId("item_carrot"));
        entityNames.Add(2, CStringId("item_apple"));
        boosterNames.SetName(5, "shovel");
        boosterNames.SetName(6, "hunter");
        // Only the types in this list reach `heard`. The events that tests dispatch themselves,
        // such as a back-button press, a connect attempt or a failed purchase, are left out, so an
        // exact comparison sees just the answers to them.
        for (const CStringId* type :
             {&LevelInfoPlayButtonClickedEvent::CLICKED, &LevelInfoCloseButtonClickedEvent::CLICKED,
              &NotEnoughLivesEvent::NOT_ENOUGH_LIVES, &TopBarEvent::SHOW_TOP_BAR, &BottomBarEvent::SHOW_BOTTOM_BAR,
              &BossEvent::SHOW_DIFFICULTY_SELECTION, &ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED,
              &UpdateToplistEvent::UPDATE_TOPLIST, &GenericSwitcher::GameOverDialogClosedEvent::CLOSED,
              &PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, &BoosterSuggestionFinishedEvent::FINISHED,
              &TopBarEvent::HIDE_TOP_BAR, &BuyProductPackageEvent::TRY_BUY, &BossEvent::DIFFICULTY_SELECTED,
              &ModuleEvent::MODULE_COMPLETE, &ToggleMutedEvent::TOGGLE_SOUND_MUTED,
              &ToggleMutedEvent::TOGGLE_MUSIC_MUTED, &TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED})
            dispatcher.AddEventListener(
                *type,
                [this](const Flash::Event& event)
                {
                    // The type and the payload are copied out during the call, because the event
                    // is a reference to an object that may not outlive its dispatch.
                    heard.push_back(event.GetType());
                    if (const BossEvent* boss = dynamic_cast<const BossEvent*>(&event))
                    {
                        // Kept as a pointer, since the difficulties are single shared objects and
                        // the tests compare their addresses.
                        difficulty = boss->difficulty;
                        bossLevel = boss->levelId;
                    }
                    // The shop view's event and the direct purchase both write `package` and
                    // `placement`, so the fields hold whichever came last; `heard` tells which
                    // kind it was.
                    if (const PaymentViewEvent* buy = dynamic_cast<const PaymentViewEvent*>(&event))
                    {
                        package = buy->productPackageType;
                        placement = buy->productPlacement;
                    }
                    if (const BuyProductPackageEvent* buy = dynamic_cast<const BuyProductPackageEvent*>(&event))
                    {
                        package = buy->productPackageType;
                        placement = buy->productPlacement;
                    }
                });
    }
    // The dialogs go first, while all the members still live. Left to the reverse order of
    // declaration, `heard` would be destroyed before them, and an event sent while a dialog is
    // torn down would be pushed into a dead vector.
    ~LevelInfoDialog() override
    {
        boss.reset();
        suggestion.reset();
        dialog.reset();
    }
    // Maps the mediator before the MediatedView is made, since that is where the pairing is looked
    // up. On a repeated call the new dialog is built before reset frees the old one, so both exist
    // for a moment. The returned reference is good until the next call or until boss.reset().
    BossDifficultySelectionDialogView& ChooseDifficulty(const CVector<int>& costs)
    {
        mediators.MapView<BossDifficultySelectionDialogView, BossDifficultySelectionDialogViewMediator>();
        boss.reset(new Robotlegs::MediatedView<BossDifficultySelectionDialogView>(
            locator, mediators, new BossDifficultySelectionDialogView(locator, parent, LEVEL, costs)));
        return *boss->GetView();
    }
    // Always suggests booster 5, the one that has both a name and a package in the fakes. A price
    // of 0 makes the suggestion free.
    SuggestedBoosterView& Suggest(unsigned int price, unsigned int amount)
    {
        mediators.MapView<SuggestedBoosterView, SuggestedBoosterViewMediator>();
        suggestion.reset(new Robotlegs::MediatedView<SuggestedBoosterView>(
            locator, mediators, new SuggestedBoosterView(locator, parent, 5, LEVEL, price, amount)));
        return *suggestion->GetView();
    }

    // The template argument chooses the mediator, so the same view can be tested with the shell's
    // behaviour or with the level's. The toplist is passed as null. As with the other openers, a
    // second call replaces the dialog, and references taken from the first one are then dead.
    template <typename M>
    LevelInfoDialogView& Open(unsigned int stars = 0, const CVector<SP<ViewItemTarget>>& targets = {},
                              bool boss = false)
    {
        mediators.MapView<LevelInfoDialogView, M>();
        dialog.reset(new Robotlegs::MediatedView<LevelInfoDialogView>(
            locator, mediators, new LevelInfoDialogView(locator, parent, LEVEL, stars, nullptr, targets, boss)));
        return *dialog->GetView();
    }
    // Needs a preceding Open and must not be called after dialog.reset(), as the pointer is not
    // checked.
    LevelInfoDialogView& View() const { return *dialog->GetView(); }
    CSceneObject* Find(const char* name) const { return View().GetSceneObject()->Find(CStringId(name)); }
    // Counts direct children only, by their own visibility. The group has to exist in the tree,
    // because the result of Find is used unchecked.
    int CountShown(const char* group) const
    {
        int shown = 0;
        for (CSceneObject* child : Find(group)->GetChildren())
            shown += Shown(child) ? 1 : 0;
        return shown;
    }
    // Moves time on by `count` steps of 10 ms: 10 frames are 0.1 seconds, 60 are 0.6 and 600 are
    // 6.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            timer.Advance(0.01f);
            // A slide-out runs on an animation track below `parent` and on a timeout in the timer
            // manager, so both are advanced by the same step. Moving only one would let them drift
            // apart.
            CSceneObjectAnimations::Update(&parent, 0.01f);
            Flash::TimerManager::Get().Update(timer);
        }
    }
    // Finds the first slot that holds the given booster type, or null. An empty slot has type 0.
    // The pointer is borrowed from the view, so it is fetched anew for each use and not kept.
    LevelInfoBoosterViewController* Slot(unsigned int typeId) const
    {
        for (const SP<LevelInfoBoosterViewController>& slot : View().GetBoosterViews())
        {
            if (slot->GetBoosterTypeId() == typeId)
                return slot.Get();
        }
        return nullptr;
    }

    // The order of the members matters: `boosters` and `toplist` are constructed with the locator,
    // so it has to be declared before them, and `parent` has to come before the dialogs that hang
    // under it.
    Robotlegs::ServiceLocator locator;
    Flash::EventDispatcher dispatcher;
    CoreSystems coreSystems;
    LevelInfoAssets assets;
    EntityIdToNameMapping entityNames;
    BoosterIdToNameMapping boosterNames;
    FakeLives lives;
    FakeProducts products;
    FakeAudio audio;
    GenericSwitcher::SwitcherBoostersModel boosters;
    ToplistModel toplist;
    Robotlegs::MediatorMap mediators;
    CSceneObject parent;
    CTimer timer;
    std::unique_ptr<Robotlegs::MediatedView<LevelInfoDialogView>> dialog;
    std::unique_ptr<Robotlegs::MediatedView<SuggestedBoosterView>> suggestion;
    std::unique_ptr<Robotlegs::MediatedView<BossDifficultySelectionDialogView>> boss;
    std::vector<CStringId> heard;
    // Null until a BossEvent is heard, and not reset by heard.clear().
    const BossDifficultySelectionEnum* difficulty = nullptr;
    unsigned int bossLevel = 0;
    // -1 until a buy event is heard, which keeps "nothing asked for" apart from package 0.
    int package = -1;
    SP<ProductPlacement> placement;
};

TEST_F(LevelInfoDialog, ShowsTheStarsEarnedAndAFullBarForThree)
{
    // One bar lights per star, except that the third star also lights the fourth bar: 2 stars give
    // 2 bars, 3 stars give 4.
    const struct
    {
        unsigned int stars;
        int starsShown;
        int barsShown;
    } cases[] = {{3, 3, 4}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        Open<LevelInfoDialogViewMediator>(c.stars);
        EXPECT_EQ(c.starsShown, CountShown("Stars")) << c.stars;
        EXPECT_EQ(c.barsShown, CountShown("GrowthBar")) << c.stars;
    }
}

TEST_F(LevelInfoDialog, CentresTheTargetsWithAmountsInARow)
{
    // A target with amount 0 gets no picture. The rest stand 100 apart around the centre, so n
    // pictures begin at -50 * (n - 1): {5, 0, 7} leaves two, at -50 and 50, and four begin at
    // -150.
    const struct
    {
        std::vector<unsigned int> amounts;
        std::vector<float> xs;
    } cases[] = {
        {{5, 0, 7}, {-50, 50}},
        {{5, 6, 7}, {-100, 0, 100}},
        {{5, 6, 7, 8}, {-150, -50, 50, 150}},
        // One picture keeps the place its scene gives it.
        {{0, 3}, {7}},
        {{0, 0}, {}},
    };
    for (const auto& c : cases)
    {
        CVector<SP<ViewItemTarget>> targets;
        // The size before the push alternates the types 1, 2, 1, 2, so that each target has a
        // named picture.
        for (unsigned int amount : c.amounts)
            targets.PushBack(Target(1 + targets.GetSize() % 2, amount));
        Open<LevelInfoDialogViewMediator>(0, targets);
        const CVector<SP<ManagedSceneObject>>& items = View().GetRequirementItems();
        // An ASSERT, because the loop below indexes `xs` and `shown` by the number of pictures.
        ASSERT_EQ(static_cast<int>(c.xs.size()), items.GetSize());
        // The expected texts without the zero amounts, so that an index means the picture and not
        // the target: for {5, 0, 7}, picture 1 has to read "7".
        std::vector<std::string> shown;
        for (unsigned int amount : c.amounts)
        {
            if (amount != 0)
                shown.push_back(std::to_string(amount));
        }
        for (int i = 0; i < items.GetSize(); ++i)
        {
            EXPECT_FLOAT_EQ(c.xs[i], items[i]->Get()->GetTransformation().translation.x) << i;
            EXPECT_EQ(Find("ClassicRequirementsGroup"), items[i]->Get()->GetParent());
            EXPECT_EQ(shown[static_cast<size_t>(i)], View().GetAmountText(i)) << "each picture's amount";
        }
        // An index one past the last picture has to give an empty text and not null or a stray
        // read.
        EXPECT_STREQ("", View().GetAmountText(items.GetSize())) << "no amount without a picture";
        EXPECT_EQ(CSceneObject::VISIBILITY_ALWAYS, Find("ClassicRequirementsGroup")->GetVisibility());
        EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, Find("BossRequirementsGroup")->GetVisibility());
    }
}

TEST_F(LevelInfoDialog, ABossLevelShowsTheBossPanelAndNoTargets)
{
    // A target is passed on purpose: the boss variant has to ignore it and build no picture.
    CVector<SP<ViewItemTarget>> targets;
    targets.PushBack(Target(1, 5));
    Open<LevelInfoDialogViewMediator>(0, targets, true);
    EXPECT_FALSE(Shown(Find("NormalPanel")));
    EXPECT_FALSE(Shown(Find("NormalTitle")));
    EXPECT_TRUE(Shown(Find("BossPanel")));
    EXPECT_TRUE(Shown(Find("BossTitle")));
    EXPECT_EQ(CSceneObject::VISIBILITY_ALWAYS, Find("BossRequirementsGroup")->GetVisibility());
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, Find("ClassicRequirementsGroup")->GetVisibility());
    EXPECT_EQ(0, View().GetRequirementItems().GetSize());
}

TEST_F(LevelInfoDialog, ABoosterSlotShowsItsAmountOrAPlus)
{
    Open<LevelInfoDialogViewMediator>();
    // The type decides first: type 0 is an empty slot and shows neither part. With a type, an
    // amount of 0 shows the plus and any other amount shows the number.
    const struct
    {
        const char* slot;
        unsigned int typeId;
        unsigned long long amount;
        bool plus;
        bool quantity;
        const char* text;
    } cases[] = {
        {"booster1", 6, 0, true, false, ""},
        {"booster2", 0, 0, false, false, ""},
        {"booster3", 6, 12, false, true, "12"},
        // Cut to seven characters, never past its buffer.
        {"booster1", 6, 123456789012ull, false, true, "1234567"},
    };
    // All the cases run on one open dialog. The last one fills booster1 again, which the first
    // case left with its plus showing, so filling a slot also has to undo its earlier state.
    for (const auto& c : cases)
    {
        const SP<LevelInfoBoosterViewController> slot = View().CreateBoosterView(CStringId(c.slot), c.typeId, c.amount);
        ASSERT_FALSE(slot.IsNull()) << c.slot;
        CSceneObject* object = slot->GetSceneObject();
        EXPECT_EQ(c.plus, Shown(object->Find(CStringId("Plus")))) << c.amount;
        EXPECT_EQ(c.quantity, Shown(object->Find(CStringId("Quantity")))) << c.amount;
        EXPECT_EQ(c.quantity, Shown(object->Find(CStringId("AmountLabel")))) << c.amount;
        EXPECT_STREQ(c.text, slot->GetQuantityText()) << c.amount;
    }
    EXPECT_STREQ("booster_hunter", Slot(6)->GetIconName());
    EXPECT_TRUE(View().CreateBoosterView(CStringId("booster4"), 6, 1).IsNull());
}

TEST_F(LevelInfoDialog, PlayStartsAClassicLevelAtOnce)
{
    Open<LevelInfoDialogViewMediator>();
    TapButton(View().GetPlayButton());
    EXPECT_TRUE(View().IsClosed());
    // The whole list is compared, so playing must not bring back the bars as closing does.
    EXPECT_EQ(std::vector<CStringId>{LevelInfoPlayButtonClickedEvent::CLICKED}, heard);
    // A second tap on a closed dialog must not start the level twice.
    TapButton(View().GetPlayButton());
    EXPECT_EQ(1u, heard.size());
}

TEST_F(LevelInfoDialog, PlayOnABossLevelAsksForTheDifficultyOnlyWithLives)
{
    // Set before the dialog opens, and changed to 2 for the second half, where a new dialog
    // replaces the closed or refused one.
    lives.lives = 0;
    Open<LevelInfoDialogViewMediator>(0, {}, true);
    TapButton(View().GetPlayButton());
    EXPECT_EQ(std::vector<CStringId>{NotEnoughLivesEvent::NOT_ENOUGH_LIVES}, heard);

    heard.clear();
    lives.lives = 2;
    Open<LevelInfoDialogViewMediator>(0, {}, true);
    TapButton(View().GetPlayButton());
    // The top bar is asked for before the difficulty selection. The event carries EASY although
    // the player has not chosen yet.
    EXPECT_EQ((std::vector<CStringId>{TopBarEvent::SHOW_TOP_BAR, BossEvent::SHOW_DIFFICULTY_SELECTION}), heard);
    EXPECT_EQ(&BossDifficultySelectionEnum::EASY, difficulty);
}

TEST_F(LevelInfoDialog, CloseSlidesOutAndBringsTheBarsBack)
{
    Open<LevelInfoDialogViewMediator>();
    TapButton(View().GetCloseButton());
    // The second tap falls into the slide-out and must add nothing to the three events below.
    TapButton(View().GetCloseButton());
    // Closing and closed are separate states: the events go out at the tap, but the dialog counts
    // as closed only when the slide-out is over.
    EXPECT_TRUE(View().IsClosing());
    EXPECT_FALSE(View().IsClosed());
    EXPECT_EQ((std::vector<CStringId>{LevelInfoCloseButtonClickedEvent::CLICKED, TopBarEvent::SHOW_TOP_BAR,
                                      BottomBarEvent::SHOW_BOTTOM_BAR}),
              heard);
    Frames(60);
    EXPECT_TRUE(View().IsClosed());
}

TEST_F(LevelInfoDialog, AskForAFreshToplistOnlyWhenConnected)
{
    Open<LevelInfoDialogViewMediator>();
    // A connection that is still being made is not enough; the request has to wait for the
    // connected state.
    dispatcher.DispatchEvent(ConnectionStateChangedEvent(
        ConnectionStateChangedEvent::CHANGED, GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK));
    EXPECT_TRUE(heard.empty());
    dispatcher.DispatchEvent(ConnectionStateChangedEvent(
        ConnectionStateChangedEvent::CHANGED, GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK));
    // The cache is dropped before the update is asked for, so the order of the two events is part
    // of the check.
    EXPECT_EQ((std::vector<CStringId>{ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED,
                                      UpdateToplistEvent::UPDATE_TOPLIST}),
              heard);
}

TEST_F(LevelInfoDialog, InTheLevelSlotsShowTheLevelsBoostersAndOfferToBuyMissingOnes)
{
    // Three kinds of booster: 6 is out of stock with both packages, 5 is in stock but locked, and
    // 8 is in stock without a soft-currency package. The slots fill in this order.
    boosters.AddBooster(Booster(6, 0, 601, 602, false));
    boosters.AddBooster(Booster(5, 3, 501, 502, true));
    boosters.AddBooster(Booster(8, 2, 801, 0, false));
    Open<SwitcherLevelInfoDialogViewMediator>();
    // booster2 offers the locked shovel: an empty slot.
    ASSERT_EQ(3, View().GetBoosterViews().GetSize());
    EXPECT_EQ(6u, View().GetBoosterViews()[0]->GetBoosterTypeId());
    EXPECT_EQ(0u, View().GetBoosterViews()[1]->GetBoosterTypeId());
    EXPECT_EQ(8u, View().GetBoosterViews()[2]->GetBoosterTypeId());

    // Two are in stock, so a tap has nothing to sell and sends no event.
    TapButton(Slot(8));
    EXPECT_TRUE(heard.empty());
    TapButton(Slot(6));
    ASSERT_EQ(std::vector<CStringId>{PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW}, heard);
    // The soft-currency package first.
    EXPECT_EQ(602, package);
    ASSERT_FALSE(placement.IsNull());
    EXPECT_EQ(LEVEL, static_cast<unsigned int>(placement->GetLevelId()));
    EXPECT_STREQ(ProductPlacement::PRE.Get(), placement->GetName().Get());

    // The dialog stays open while the stock changes from 0 to 4, and the event is what tells it to
    // read the model again. Slot(6) is looked up after that, so the check does not depend on
    // whether the refresh keeps the old controller.
    boosters.ClearBoosters();
    boosters.AddBooster(Booster(6, 4, 601, 602, false));
    dispatcher.DispatchEvent(GenericSwitcher::BoostersChangedEvent(GenericSwitcher::BoostersChangedEvent::CHANGED));
    EXPECT_STREQ("4", Slot(6)->GetQuantityText());
}

TEST_F(LevelInfoDialog, AMissingBoosterWithoutASoftPackageIsOfferedForHardCurrency)
{
    // With a soft package of 0 the choice falls back to the hard one, 801.
    boosters.AddBooster(Booster(8, 0, 801, 0, false));
    Open<SwitcherLevelInfoDialogViewMediator>();
    TapButton(Slot(8));
    EXPECT_EQ(801, package);
}

TEST_F(LevelInfoDialog, InTheLevelTheBackButtonEndsTheLevelOnce)
{
    Open<SwitcherLevelInfoDialogViewMediator>();
    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    // The second press and the tap on the close button come after the dialog has ended, and
    // neither may end the level again.
    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    TapButton(View().GetCloseButton());
    int closed = 0;
    for (const CStringId& type : heard)
        closed += type == GenericSwitcher::GameOverDialogClosedEvent::CLOSED ? 1 : 0;
    EXPECT_EQ(1, closed);
    // No frames have run, so with this mediator the dialog closes at once, unlike the shell's,
    // which waits for the slide-out.
    EXPECT_TRUE(View().IsClosed());
    EXPECT_EQ(LevelInfoCloseButtonClickedEvent::CLICKED, heard.front());
}

TEST_F(LevelInfoDialog, TheToplistsConnectButtonClosesTheDialog)
{
    Open<SwitcherLevelInfoDialogViewMediator>();
    // Sent on the shared dispatcher, where the mediator listens, so the toplist itself needs no
    // connect button in this test.
    dispatcher.DispatchEvent(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT));
    EXPECT_TRUE(View().IsClosed());
    EXPECT_EQ(GenericSwitcher::GameOverDialogClosedEvent::CLOSED, heard.back());
}

TEST_F(LevelInfoDialog, FreedWhileSlidingInOrOutNothingFiresIntoIt)
{
    // The first pass frees the dialog 0.2 seconds after it is shown, the second 0.1 seconds after
    // its close button is tapped.
    for (bool closeFirst : {false, true})
    {
        Open<SwitcherLevelInfoDialogViewMediator>();
        View().SetVisible(true);
        Frames(10);
        if (closeFirst)
            TapButton(View().GetCloseButton());
        Frames(10);
        dialog.reset();
        // The slide tracks' and the slide-out timeout's time passes with the dialog gone.
        Frames(600);
        // A listener left behind by the mediator would be called here on a freed object. Nothing
        // is compared: the test passes if no callback reaches the dialog after its end.
        dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    }
}
TEST_F(LevelInfoDialog, ASuggestionIsBuiltHiddenWithTheBoostersPicture)
{
    SuggestedBoosterView& view = Suggest(15, 3);
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, view.GetSceneObject()->GetVisibility());
    EXPECT_STREQ("booster_shovel", view.GetProductIconName());
    for (const char* hidden : {"green_tick", "button_continue", "button_ask", "title_text"})
        EXPECT_FALSE(Shown(view.GetSceneObject()->Find(CStringId(hidden)))) << hidden;
    // Shown does not look at the parents, so the level text counts as shown while the dialog
    // around it is still hidden.
    EXPECT_TRUE(Shown(view.GetSceneObject()->Find(CStringId("LevelText"))));
}

TEST_F(LevelInfoDialog, BuyingTheSuggestionEndsItThenAsksTheShopInLevel)
{
    SuggestedBoosterView& view = Suggest(15, 3);
    TapButton(view.GetBuyButton());
    // The first tap has already ended the suggestion, so a second one must not buy again.
    TapButton(view.GetBuyButton());
    EXPECT_TRUE(view.IsClosing());
    // The suggestion reports its end before the purchase is tried.
    EXPECT_EQ((std::vector<CStringId>{BoosterSuggestionFinishedEvent::FINISHED, TopBarEvent::HIDE_TOP_BAR,
                                      BuyProductPackageEvent::TRY_BUY}),
              heard);
    // The package that the product handler gives for booster 5. The placement is INGAME here,
    // where the level-information slots use PRE.
    EXPECT_EQ(5010, package);
    ASSERT_FALSE(placement.IsNull());
    EXPECT_STREQ(ProductPlacement::INGAME.Get(), placement->GetName().Get());
    EXPECT_EQ(static_cast<int>(LEVEL), placement->GetLevelId());
}

TEST_F(LevelInfoDialog, AFreeSuggestionsBuyButtonDoesNothingButExitAndBackEndIt)
{
    const struct
    {
        const char* how;
        bool back;
    } cases[] = {{"exit", false}, {"back", true}};
    for (const auto& c : cases)
    {
        heard.clear();
        SuggestedBoosterView& view = Suggest(0, 1);
        TapButton(view.GetBuyButton());
        // With a price of 0 there is nothing to buy, so the tap neither sends an event nor ends
        // the suggestion.
        EXPECT_TRUE(heard.empty()) << c.how;
        if (c.back)
        {
            dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
            dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
        }
        else
        {
            TapButton(view.GetExitButton());
        }
        // Both ways out send the same two events once, without a purchase, even though the back
        // button was pressed twice.
        EXPECT_EQ((std::vector<CStringId>{BoosterSuggestionFinishedEvent::FINISHED, TopBarEvent::HIDE_TOP_BAR}), heard)
            << c.how;
        Frames(60);
        EXPECT_TRUE(view.IsClosed()) << c.how;
    }
}

TEST_F(LevelInfoDialog, ASuggestionFreedWhileSlidingOutLeavesNothingBehind)
{
    SuggestedBoosterView& view = Suggest(15, 3);
    view.SetVisible(true);
    Frames(10);
    TapButton(view.GetExitButton());
    Frames(10);
    suggestion.reset();
    Frames(600);
    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    // The two events are those of the exit tap. The slide-out's remaining time and the back press
    // after the dialog is gone may add none.
    EXPECT_EQ(2u, heard.size());
}
TEST_F(LevelInfoDialog, EachDifficultyButtonChoosesItsDifficultyOnceAndLeavesTheDialogOpen)
{
    // The buttons run from hard to easy, so button 1 has to yield HARD and button 3 EASY.
    const struct
    {
        int button;
        const BossDifficultySelectionEnum* difficulty;
    } cases[] = {{1, &BossDifficultySelectionEnum::HARD},
                 {2, &BossDifficultySelectionEnum::MEDIUM},
                 {3, &BossDifficultySelectionEnum::EASY}};
    for (const auto& c : cases)
    {
        heard.clear();
        // An empty cost list is allowed: the buttons work without any prices.
        BossDifficultySelectionDialogView& view = ChooseDifficulty(CVector<int>());
        TapButton(view.GetDifficultyButton(c.button));
        TapButton(view.GetDifficultyButton(c.button));
        EXPECT_EQ((std::vector<CStringId>{TopBarEvent::HIDE_TOP_BAR, BossEvent::DIFFICULTY_SELECTED}), heard)
            << c.button;
        EXPECT_EQ(c.difficulty, difficulty) << c.button;
        EXPECT_EQ(LEVEL, bossLevel);
        // Choosing does not close the dialog, because the purchase behind the choice can still
        // fail and the player then has to choose again.
        EXPECT_FALSE(view.IsClosing() || view.IsClosed());
    }
}

// The choice's purchase failed: every difficulty answers again (a second choice, the free one), and
// the top bar the choice hid comes back; a failure with no choice made changes nothing.
TEST_F(LevelInfoDialog, AFailedPurchaseLetsEveryDifficultyBeChosenAgain)
{
    BossDifficultySelectionDialogView& view = ChooseDifficulty(CVector<int>());
    heard.clear();
    dispatcher.DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::FAILED, 5301, SP<ProductPlacement>()));
    // The FAILED type is not recorded itself, so an empty list means that the mediator did not
    // answer it.
    EXPECT_TRUE(heard.empty());
    TapButton(view.GetDifficultyButton(2));
    dispatcher.DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::FAILED, 5301, SP<ProductPlacement>()));
    TapButton(view.GetDifficultyButton(1));
    // The choice of button 1 locks the buttons again, so this tap is ignored. The list therefore
    // reads: hide and select for button 2, show for the failure, hide and select for button 1.
    TapButton(view.GetDifficultyButton(3));
    EXPECT_EQ(
        (std::vector<CStringId>{TopBarEvent::HIDE_TOP_BAR, BossEvent::DIFFICULTY_SELECTED, TopBarEvent::SHOW_TOP_BAR,
                                TopBarEvent::HIDE_TOP_BAR, BossEvent::DIFFICULTY_SELECTED}),
        heard);
    EXPECT_EQ(&BossDifficultySelectionEnum::HARD, difficulty);
    EXPECT_FALSE(view.IsClosing() || view.IsClosed());
}

TEST_F(LevelInfoDialog, TheDifficultyDialogsBackButtonGivesTheBossLevelUp)
{
    BossDifficultySelectionDialogView& view = ChooseDifficulty(CVector<int>());
    // The layer's own back-button close leaves it to the mediator.
    view.BackButtonClose();
    // The view ignores this call and stays open. The back-button event on the dispatcher is what
    // gives the level up, through the mediator.
    EXPECT_FALSE(view.IsClosing());
    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    // The dialog is already closing, so this tap must not send the three events a second time.
    TapButton(view.GetCloseButton());
    EXPECT_TRUE(view.IsClosing());
    EXPECT_EQ((std::vector<CStringId>{ModuleEvent::MODULE_COMPLETE, TopBarEvent::SHOW_TOP_BAR,
                                      BottomBarEvent::SHOW_BOTTOM_BAR}),
              heard);
}

TEST_F(LevelInfoDialog, ADifficultyChoiceFreedWhileSlidingLeavesNothingBehind)
{
    for (bool closeFirst : {false, true})
    {
        BossDifficultySelectionDialogView& view = ChooseDifficulty(CVector<int>());
        view.SetVisible(true);
        Frames(10);
        if (closeFirst)
            TapButton(view.GetCloseButton());
        Frames(10);
        boss.reset();
        Frames(600);
        dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    }
    // `heard` is not cleared between the passes: the first sends nothing and the second sends the
    // three events of the close button. A fourth would come from a mediator that outlived its
    // dialog.
    EXPECT_EQ(3u, heard.size());
}

TEST_F(LevelInfoDialog, TheDifficultyDialogPricesMediumAndEasy)
{
    // The costs are indexed from button 1, so {0, 12, 30} gives 12 to button 2 and 30 to button 3.
    // A missing entry leaves the text empty: {0, 12} prices only the medium button.
    const struct
    {
        std::vector<int> costs;
        const char* medium;
        const char* easy;
    } cases[] = {{{0, 12, 30}, "12", "30"}, {{0, 12}, "12", ""}, {{}, "", ""}};
    for (const auto& c : cases)
    {
        CVector<int> costs;
        for (int cost : c.costs)
            costs.PushBack(cost);
        BossDifficultySelectionDialogView& view = ChooseDifficulty(costs);
        EXPECT_STREQ(c.medium, view.GetCostText(2));
        EXPECT_STREQ(c.easy, view.GetCostText(3));
    }
}
TEST_F(LevelInfoDialog, TheSettingsSwitchesStartFromTheSettingsFlipThemAndFollowTheMusic)
{
    // Declared before the panel so that they are destroyed after it; the view still reads the
    // music state from the service while it lives.
    CSilentSoundManager soundManager;
    CSounds sounds(&soundManager, 0);
    WexmoorCommon::SoundService soundService(soundManager, &sounds);
    mediators.MapView<LevelSettingsView, LevelSettingsViewMediator>();
    Robotlegs::MediatedView<LevelSettingsView> panel(locator, mediators,
                                                     new LevelSettingsView(locator, &parent, []() {}));
    LevelSettingsView& view = *panel.GetView();
    ASSERT_NE(nullptr, view.GetSoundToggle());
    ASSERT_NE(nullptr, view.GetMusicToggle());
    // The fake audio settings start with sound off and music on.
    EXPECT_FALSE(view.GetSoundToggle()->GetButtonState());
    EXPECT_TRUE(view.GetMusicToggle()->GetButtonState());
    TapButton(view.GetSoundToggle());
    TapButton(view.GetMusicToggle());
    EXPECT_EQ((std::vector<CStringId>{ToggleMutedEvent::TOGGLE_SOUND_MUTED, ToggleMutedEvent::TOGGLE_MUSIC_MUTED}),
              heard);
    // The switch flips itself at the tap: nothing in this test acts on the event, and the fake
    // setting stays off. The music switch is not checked at this point, since it follows the sound
    // service.
    EXPECT_TRUE(view.GetSoundToggle()->GetButtonState());
    // The music switch shows what the sound service plays, whoever changed it.
    soundService.EnableMusic(true);
    // The view reads the service in its Update, so a change made elsewhere shows only after the
    // next one.
    view.Update(CTimer());
    EXPECT_TRUE(view.GetMusicToggle()->GetButtonState());
    soundService.EnableMusic(false);
    view.Update(CTimer());
    EXPECT_FALSE(view.GetMusicToggle()->GetButtonState());
}

TEST_F(LevelInfoDialog, OnlyTheSettingsLeaveButtonLeavesAndOnlyOnceThePanelIsRemoved)
{
    mediators.MapView<LevelSettingsView, LevelSettingsViewMediator>();
    // `left` is how often the leave callback must have run by the end: once for the leave button,
    // not at all for the back button or the menu key.
    const struct
    {
        const char* button;
        int left;
    } cases[] = {{"back", 0}, {"leave", 1}, {"menu", 0}};
    for (const auto& c : cases)
    {
        // The callback holds a reference to this counter, so it is declared before the panel and
        // outlives it.
        int left = 0;
        Robotlegs::MediatedView<LevelSettingsView> panel(
            locator, mediators, new LevelSettingsView(locator, &parent, [&left]() { ++left; }));
        LevelSettingsView& view = *panel.GetView();
        if (std::string(c.button) == "menu")
            view.MenuButtonPressed(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::MENU_BUTTON));
        else
            TapButton(std::string(c.button) == "leave" ? view.GetLeaveButton() : view.GetBackButton());
        EXPECT_TRUE(view.IsClosed()) << c.button;
        // Closing alone does not leave the level, not even by the leave button; the callback waits
        // for Remove.
        EXPECT_EQ(0, left) << c.button;
        view.Remove();
        // A second removal must not leave again: for the leave button the count goes from 0 to 1
        // and stays there.
        view.Remove();
        EXPECT_EQ(c.left, left) << c.button;
    }
}
} // namespace
