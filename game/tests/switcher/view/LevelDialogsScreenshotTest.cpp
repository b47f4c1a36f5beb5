// The level-information and suggested-booster dialogs as the player sees them: the shipped
// scenes, loaded as the application loads them, drawn at half the game's size. The frames are
// left in the build folder's screenshots/ for a person to look at.
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/SceneRegistry.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "core/containers/CStaticArray.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/math/CAABB3D.h"
#include "core/platform/CTimer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CSceneObjectText.h"
#include "coretest/LogCapture.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/MakeVector.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/LevelSettingsView.h"
#include "shared/view/ToplistViewController.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ILifeModel.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "switcher/view/CollectibleAchievedView.h"
#include "switcher/view/CollectionPanelViewController.h"
#include "switcher/view/PlayerQuitSwipeView.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "switcher/view/SuggestedBoosterView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

class LevelDialogsScreenshot : public ShippedScenes
{
protected:
    LevelDialogsScreenshot() : ShippedScenes(WIDTH, HEIGHT) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        SceneRegistry::Register(*assets);
        LoadScenes();

        systems = std::make_unique<CoreSystems>(Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT)));
        // Scenes are built when they are asked for: the switches' pictures then find the systems.
        multiSprite = std::make_unique<MultiSpriteLoader>(systems.get());
        sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), multiSprite.get()));

        entityNames.Add(1, CStringId("item_apple"));
        entityNames.Add(2, CStringId("item_carrot"));
        boosterNames.SetName(5, "shovel");
        boosterNames.SetName(6, "hunter");
        boosterNames.SetName(8, "tractor");
        services.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<EntityIdToNameMapping, EntityIdToNameMapping>(&entityNames);
        services.RegisterUnmanagedSingleton<BoosterIdToNameMapping, BoosterIdToNameMapping>(&boosterNames);

        parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
        parent->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        parent->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(parent.get(), -1);
    }

    void TearDown() override
    {
        if (parent)
            parent->RemoveFromParent();
        parent.reset();
        ShippedScenes::TearDown();
        multiSprite.reset();
    }

    void Draw(const std::string& name) { frame = DrawScene(name, GAME_WIDTH, GAME_HEIGHT); }

    // A point in game units from the screen's centre, y downwards, of the frame last read.
    SRgba At(int x, int y) const { return HalfSizeScreen::At(frame, x, y); }

    // Pixels of about the given colour in a box of game units around the centre.
    int Count(int x0, int y0, int x1, int y1, const SRgba& colour, int tolerance = 14) const
    {
        return HalfSizeScreen::Count(frame, x0, y0, x1, y1, colour, tolerance);
    }
    // Dark pixels, as text draws them, in a box.
    int Dark(int x0, int y0, int x1, int y1) const
    {
        int dark = 0;
        for (int y = y0; y < y1; y += 2)
        {
            for (int x = x0; x < x1; x += 2)
            {
                const SRgba p = At(x, y);
                dark += p[0] + p[1] + p[2] < 300 ? 1 : 0;
            }
        }
        return dark;
    }

    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<MultiSpriteLoader> multiSprite;
    Flash::EventDispatcher dispatcher;
    EntityIdToNameMapping entityNames;
    BoosterIdToNameMapping boosterNames;
    Robotlegs::ServiceLocator services;
    std::unique_ptr<CSceneObject> parent;
    std::vector<uint8_t> frame;
};

const SRgba PLATE{250, 236, 200, 255};
const SRgba APPLE{140, 13, 19, 255};
const SRgba ORANGE{246, 146, 45, 255};
const SRgba BUTTON_GREEN{70, 170, 60, 255};
const SRgba STAR{255, 210, 40, 255};
const SRgba UNLIT_STAR{180, 170, 150, 255};
} // namespace

TEST_F(LevelDialogsScreenshot, LevelInformationShowsTheTitleStarsTargetsToplistSlotsAndPlay)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    CVector<SP<ViewItemTarget>> targets;
    targets.PushBack(SP<ViewItemTarget>(new ViewItemTarget(1, 30)));
    targets.PushBack(SP<ViewItemTarget>(new ViewItemTarget(2, 20)));
    CVector<SP<GrellSharedToplistEntry>> toplist;
    toplist.PushBack(SP<GrellSharedToplistEntry>(new GrellSharedToplistEntry(1, "Ann", 52000, "", false, false)));
    toplist.PushBack(SP<GrellSharedToplistEntry>(new GrellSharedToplistEntry(2, "Bob", 31000, "", true, false)));
    LevelInfoDialogView view(services, *parent, 12, 2, &toplist, targets, false, MakeVector<unsigned int>({15, 25, 35}),
                             26);
    view.SetVisible(true);
    view.CreateBoosterView(CStringId("booster1"), 6, 3);
    view.CreateBoosterView(CStringId("booster2"), 5, 0);
    view.CreateBoosterView(CStringId("booster3"), 0, 0);
    for (int i = 0; i < 3; ++i)
        view.Update(CTimer());
    Draw("level_info_dialog");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);

    EXPECT_GT(Count(-460, 300, -420, 400, PLATE), 100);
    // "Level 12" in the title band.
    EXPECT_GT(Dark(-200, -700, 200, -620), 50);
    // Two stars of three lit; the third goal still has its star, unlit.
    EXPECT_GT(Count(-140, -580, -100, -540, STAR), 20);
    EXPECT_GT(Count(-20, -580, 20, -540, STAR), 20);
    EXPECT_EQ(0, Count(100, -580, 140, -540, STAR));
    EXPECT_GT(Count(100, -580, 140, -540, UNLIT_STAR), 20);
    // The apple left of the centre, the carrot right of it, 200 apart, each with its amount under it.
    EXPECT_GT(Count(-130, -290, -70, -230, APPLE), 20);
    EXPECT_GT(Count(70, -290, 130, -230, ORANGE), 20);
    EXPECT_STREQ("30", view.GetAmountText(0));
    EXPECT_STREQ("20", view.GetAmountText(1));
    EXPECT_GT(Dark(-130, -190, -70, -146), 10);
    EXPECT_GT(Dark(70, -190, 130, -146), 10);
    // Each star's growth goal under it, and the moves in the goals' line, which runs wider than
    // the plain one.
    EXPECT_STREQ("15%", view.GetStarGoalText(0));
    EXPECT_STREQ("35%", view.GetStarGoalText(2));
    for (int x : {-120, 0, 120})
        EXPECT_GT(Dark(x - 30, -540, x + 30, -508), 5) << x;
    EXPECT_GT(Dark(200, -420, 320, -372), 10);
    // Without a social connection the toplist offers its connect hint and button; Play is green.
    EXPECT_GT(Dark(-250, -40, 250, 10), 20);
    EXPECT_TRUE(view.GetToplist().IsShowingConnectButton());
    EXPECT_GT(Count(-120, 570, 120, 630, BUTTON_GREEN), 100);
}

TEST_F(LevelDialogsScreenshot, SuggestedBoosterShowsTheBoosterItsAmountAndItsPrice)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    SuggestedBoosterView view(services, *parent, 5, 12, 15, 3);
    view.SetVisible(true);
    Draw("suggested_booster_dialog");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
    // The buy dialogs' shared panel.
    EXPECT_GT(Count(-400, 300, -360, 400, SRgba{236, 214, 160, 255}), 100);
    // "Level 12" above the booster.
    EXPECT_GT(Dark(-100, -400, 100, -320), 20);
    // The buy button is green and the price, in white, stands beside the gold bar on it.
    EXPECT_GT(Count(-150, 310, 150, 340, BUTTON_GREEN), 100);
    EXPECT_GT(Count(90, 276, 130, 304, SRgba{240, 190, 40, 255}), 10);
    EXPECT_GT(Count(20, 260, 80, 300, SRgba{255, 255, 255, 255}, 40), 10);
}

TEST_F(LevelDialogsScreenshot, TheWonCollectionDialogRevealsItsCollectiblesInItsPanel)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    // Any shipped pictures will do for the animals.
    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> animals;
    const char* names[] = {"booster_hunter", "booster_shovel", "booster_tractor"};
    for (unsigned int id = 1; id <= 3; ++id)
        animals.PushBack(
            SP<GrellSwitcherCollectibleDescriptionDTO>(new GrellSwitcherCollectibleDescriptionDTO(id, names[id - 1])));
    CVector<unsigned int> owned;
    owned.PushBack(1);
    SuccessCollectionGameOverDialogView view(services,
                                             assets->CreateSceneObject(CStringId("SuccessCollectionDialogView")),
                                             parent.get(), 80, 12, 2, animals, owned);
    view.SetVisible(true);
    ASSERT_NE(nullptr, view.GetCollectionPanel());
    ASSERT_EQ(3, view.GetCollectionPanel()->GetEntries().GetSize());
    CTimer timer;
    for (int frame = 0; frame < 90; ++frame)
    {
        timer.Advance(1.0f / 30.0f);
        Flash::TimerManager::Get().Update(timer);
    }
    for (const SP<CollectionPanelEntryViewController>& entry : view.GetCollectionPanel()->GetEntries())
        EXPECT_TRUE(entry->IsRevealed());
    Draw("success_collection_dialog");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
    // The owned and the won entries are ticked at the right end of their lines; the third is a
    // silhouette at the left of its line without a tick, in its tint rather than white.
    const SRgba tick{60, 170, 60, 255};
    EXPECT_GT(Count(400, -310, 460, -250, tick, 40), 0);
    EXPECT_GT(Count(400, -230, 460, -170, tick, 40), 0);
    EXPECT_EQ(0, Count(400, -150, 460, -90, tick, 40));
    EXPECT_GT(Count(-440, -150, -380, -90, SRgba{179, 112, 20, 255}), 100);
    EXPECT_EQ(0, Count(-440, -150, -380, -90, SRgba{255, 255, 255, 255}, 8));
}

// The won dialogs as they open on the shipped scenes, for a growth that wins all three stars:
// the level named in one text, its word and number a space apart ("Level 7"), and no mark in a
// row beside the stars that does not stand under one of them.
TEST_F(LevelDialogsScreenshot, TheWonDialogNamesTheLevelInOneTextAndMarksNothingBesideItsStars)
{
    GenericSwitcher::TimelineManager timelines(services);
    for (const char* name : {"SuccessDialogView", "SuccessBossDialogView"})
    {
        SCOPED_TRACE(name);
        SuccessGameOverDialogView view(services, assets->CreateSceneObject(CStringId(name)), parent.get(), timelines,
                                       100, 12, 7, MakeVector<unsigned int>({30, 60, 90}));
        CSceneObject* root = view.GetSceneObject();
        CSceneObject* number = root->Find(CStringId("LevelNumber"));
        const CSceneObjectText* text = number != nullptr ? number->GetComponent<CSceneObjectText>() : nullptr;
        ASSERT_NE(nullptr, text);
        ASSERT_NE(nullptr, text->GetKey());
        EXPECT_STREQ("levelinfo.level", text->GetKey());
        // Drawn with its word: "Level 7" is over three sizes wide, the number alone under one.
        Draw("success_dialog_level_number");
        const CAABB3D drawn = CSceneObjectUtil::GetWorldBoundRecursive(number);
        EXPECT_GT(drawn.maxX - drawn.minX, 3.0f * text->GetProperties().size.y);
        std::vector<float> stars;
        char part[32];
        for (int n = 1; n <= 3; ++n)
        {
            std::snprintf(part, sizeof(part), "Star%d", n);
            const CSceneObject* star = root->Find(CStringId(part));
            ASSERT_NE(nullptr, star) << part;
            stars.push_back(star->GetTransformation().translation.x);
        }
        for (int n = 1; n <= 4; ++n)
        {
            std::snprintf(part, sizeof(part), "GrowthBar%d", n);
            const CSceneObject* bar = root->Find(CStringId(part));
            if (bar == nullptr)
                continue;
            const float x = bar->GetTransformation().translation.x;
            EXPECT_TRUE(std::any_of(stars.begin(), stars.end(), [x](float star) { return std::fabs(star - x) < 1.0f; }))
                << part << " at " << x << " stands under no star";
        }
    }
}

TEST_F(LevelDialogsScreenshot, TheDifficultyChoiceShowsThreeButtonsAndTwoPrices)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    CVector<int> costs;
    costs.PushBack(0);
    costs.PushBack(12);
    costs.PushBack(30);
    BossDifficultySelectionDialogView view(services, *parent, 9, costs);
    view.SetVisible(true);
    Draw("boss_difficulty_dialog");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
    // Hard is green, medium and easy blue, each price printed beside its button.
    EXPECT_GT(Count(-120, -150, 120, -90, BUTTON_GREEN), 100);
    EXPECT_GT(Count(-120, 110, 120, 170, SRgba{60, 120, 210, 255}), 100);
    EXPECT_GT(Dark(260, 220, 360, 280), 5);
    EXPECT_GT(Dark(260, 480, 360, 540), 5);
}

TEST_F(LevelDialogsScreenshot, TheSettingsPanelShowsItsSwitchesAndButtons)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    LevelSettingsView view(services, parent.get(), []() {});
    view.SetVisible(true);
    view.SetSoundButtonState(true);
    view.SetMusicButtonState(false);
    Draw("level_settings_panel");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
    // The leave button is red, the way back blue.
    EXPECT_GT(Count(-120, 90, 120, 150, SRgba{200, 60, 50, 255}), 100);
    EXPECT_GT(Count(-120, 290, 120, 350, SRgba{60, 120, 210, 255}), 100);
}

// Leaving a level early fails it, so the life it took stays spent: the quit swipe says so under
// its question; with every target met it says there that leaving wins the level.
TEST_F(LevelDialogsScreenshot, TheQuitSwipeSaysWhatLeavingCostsOrWins)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    // A level file run lends the level no lives: leaving costs none, and the line is not drawn.
    {
        PlayerQuitSwipeView free(services, parent.get());
        free.SetVisible(true);
        Draw("quit_swipe_no_lives");
        EXPECT_EQ(0, Dark(-300, -115, 300, -80));
        ASSERT_NE(nullptr, free.GetSceneObject());
        free.GetSceneObject()->RemoveFromParent();
    }
    class Lives : public ILifeModel
    {
    public:
        unsigned int GetLives() const override { return 5; }
        unsigned int GetMaxLives() const override { return 5; }
        void SetLives(unsigned int) override {}
        void SetMaxLives(unsigned int) override {}
        bool HasMaxLives() const override { return true; }
        float GetTimeToNextLifeRegeneration() const override { return 0.0f; }
        void SetTimeToNextRegeneration(float) override {}
        unsigned int GetSoftCurrencyAmountPerLife() const override { return 0; }
    } lives;
    services.RegisterUnmanagedSingleton<ILifeModel, Lives>(&lives);
    PlayerQuitSwipeView swipe(services, parent.get());
    swipe.SetVisible(true);
    Draw("quit_swipe");
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
    ASSERT_NE(nullptr, swipe.GetSceneObject());
    CSceneObject* line = swipe.GetSceneObject()->Find(CStringId("SwipeLifeText"));
    ASSERT_NE(nullptr, line);
    EXPECT_NE(CSceneObject::VISIBILITY_NEVER, line->GetVisibility());
    const CSceneObjectText* text = line->GetComponent<CSceneObjectText>();
    ASSERT_NE(nullptr, text);
    CStaticArray<char, 256> words;
    EXPECT_TRUE(localization.GetString(words, text->GetKeyId(), CLocalizationParameters()));
    EXPECT_NE(std::string::npos, std::string(words.GetData()).find("costs you a life")) << words.GetData();
    // The line is drawn between the question and the buttons.
    EXPECT_GT(Dark(-300, -115, 300, -80), 100);
    swipe.GetSceneObject()->RemoveFromParent();

    // Every target met: leaving wins the level and costs no life, and the line says that instead.
    class AllMet : public GenericSwitcher::IGameRules
    {
    public:
        bool HasMetAllRequirementsForLevel() const override { return true; }
        bool IsMoveAvailable() const override { return true; }
        CVector<SP<GenericSwitcher::GameResultEnum>> GetGameResults() const override
        {
            return CVector<SP<GenericSwitcher::GameResultEnum>>();
        }
    } met;
    services.RegisterUnmanagedSingleton<GenericSwitcher::IGameRules, AllMet>(&met);
    PlayerQuitSwipeView won(services, parent.get());
    won.SetVisible(true);
    Draw("quit_swipe_targets_met");
    ASSERT_NE(nullptr, won.GetSceneObject());
    CSceneObject* wonLine = won.GetSceneObject()->Find(CStringId("SwipeLifeText"));
    ASSERT_NE(nullptr, wonLine);
    EXPECT_NE(CSceneObject::VISIBILITY_NEVER, wonLine->GetVisibility());
    ASSERT_NE(nullptr, wonLine->GetComponent<CSceneObjectText>());
    EXPECT_TRUE(localization.GetString(words, wonLine->GetComponent<CSceneObjectText>()->GetKeyId(),
                                       CLocalizationParameters()));
    EXPECT_NE(std::string::npos, std::string(words.GetData()).find("wins the level")) << words.GetData();
    EXPECT_GT(Dark(-300, -115, 300, -80), 100);
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
}

TEST_F(LevelDialogsScreenshot, ShippedDialogsHaveEveryPartTheViewsLookUp)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    {
        LevelInfoDialogView info(services, *parent, 3, 3, nullptr, CVector<SP<ViewItemTarget>>(), true);
        EXPECT_NE(nullptr, info.GetPlayButton());
        EXPECT_NE(nullptr, info.GetCloseButton());
        for (const char* slot : {"booster1", "booster2", "booster3"})
            EXPECT_FALSE(info.CreateBoosterView(CStringId(slot), 6, 1).IsNull()) << slot;
    }
    {
        SuggestedBoosterView suggestion(services, *parent, 5, 3, 0, 1);
        EXPECT_NE(nullptr, suggestion.GetBuyButton());
        EXPECT_NE(nullptr, suggestion.GetExitButton());
    }
    {
        CVector<int> costs;
        costs.PushBack(0);
        costs.PushBack(12);
        costs.PushBack(30);
        BossDifficultySelectionDialogView boss(services, *parent, 3, costs);
        for (int button = 1; button <= 3; ++button)
            EXPECT_NE(nullptr, boss.GetDifficultyButton(button)) << button;
        EXPECT_NE(nullptr, boss.GetCloseButton());
    }
    {
        CollectibleAchievedView notice(services);
        ASSERT_NE(nullptr, notice.GetSceneObject());
        EXPECT_NE(nullptr, notice.GetSceneObject()->Find(CStringId("HudBase")));
        EXPECT_NE(nullptr, notice.GetSceneObject()->Find(CStringId("collectibles")));
        EXPECT_NE(nullptr, notice.GetSceneObject()->Find(CStringId("animalTextField")));
        // Any shipped picture will do; a name without a text is printed as it stands.
        notice.SetCollectible("booster_hunter");
        EXPECT_STREQ("booster_hunter collected!", notice.GetText());
        EXPECT_STREQ("tex/booster_hunter.png", notice.GetPictureName());
    }
    {
        LevelSettingsView settings(services, parent.get(), []() {});
        EXPECT_NE(nullptr, settings.GetLeaveButton());
        EXPECT_NE(nullptr, settings.GetBackButton());
        EXPECT_NE(nullptr, settings.GetSoundToggle());
        EXPECT_NE(nullptr, settings.GetMusicToggle());
    }
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
}
