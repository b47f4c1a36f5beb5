// Every lesson as a player meets it at the default window (540 x 960, the game's 1080 x 1920
// units): its overlay built as its tutorial builds it, over the screen it is shown on, built from
// the shipped scenes and levels. The frame must hold the object its text names and stay inside
// the window, and a lesson tied to a shipped level must sit on a level that holds that object.
#include "TutorialTestRig.h"
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/SceneRegistry.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CSceneObjectText.h"
#include "gametest/BoardViewLevel.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/view/TutorialOverlayView.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/util/GrellSwitcherLevelFile.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/BossInfoSubPanelView.h"
#include "switcher/view/ClassicInfoSubPanelView.h"
#include "switcher/view/IInfoSubPanelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int GAME_WIDTH = 1080;
constexpr int GAME_HEIGHT = 1920;
// The levels the bundle ships.
constexpr int SHIPPED_LEVELS = 30;

struct SBox
{
    float minX = 1e9f;
    float minY = 1e9f;
    float maxX = -1e9f;
    float maxY = -1e9f;

    bool Empty() const { return minX > maxX; }
    void Add(const SBox& other)
    {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
    bool Holds(const SBox& inner) const
    {
        return !inner.Empty() && minX <= inner.minX && minY <= inner.minY && maxX >= inner.maxX && maxY >= inner.maxY;
    }
    bool Overlaps(const SBox& other) const
    {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
};

std::ostream& operator<<(std::ostream& out, const SBox& box)
{
    return out << "(" << box.minX << ", " << box.minY << ") - (" << box.maxX << ", " << box.maxY << ")";
}

// What a lesson's frame must hold.
enum class EObject
{
    SWAP,         // level 1's two cells whose swap makes a line of three
    BOARD_PIECES, // the pieces of the given entity (0: the crops) on the level's first board
    TARGETS,      // the info panel's shown targets with their counts
    MOVES,        // the moves left with their label
    TARGETS_AND_MOVES,
    STARS,    // the growth clock and its stars
    BOOSTERS, // the boosters panel's slots
    LIVES,    // the top bar's purses
    BEANS,
    GOLD_BARS,
    DIFFICULTY, // the boss difficulty choice's buttons with their prices
    RETRY,      // the failed dialog's retry button
};

// What a level must hold for a lesson to sit on it.
enum class EContent
{
    ANY,
    BOSS,
    COLLECTION,
    ENTITY,
};

struct SLesson
{
    const char* overlay;
    // The level the lesson starts on (0: not tied to one level).
    int level;
    EObject object;
    EContent content;
    unsigned int entity;
};

const unsigned int GROWER = 701;
const unsigned int EGG = 702;
const unsigned int FOUNT = 706;
const unsigned int GRASS = 707;
const unsigned int ANTIGRASS = 708;
const unsigned int ALLIGATOR_EGG = 711;
const unsigned int RABBIT = 716;
const unsigned int GRUMPY_APPLE = 7;

// Levels above the shipped map never show their lessons; their frames still hold the board.
const SLesson LESSONS[] = {
    {"TutorialOverlayMatching1Symbol", 1, EObject::SWAP, EContent::ANY, 0},
    {"TutorialOverlayMatching2Symbol", 1, EObject::TARGETS, EContent::ANY, 0},
    {"TutorialOverlayMatching3Symbol", 1, EObject::MOVES, EContent::ANY, 0},
    {"TutorialOverlayCollectionSymbol", 14, EObject::STARS, EContent::COLLECTION, 0},
    {"TutorialOverlayTargetsAndMoveLimitSymbol", 2, EObject::TARGETS_AND_MOVES, EContent::ANY, 0},
    {"TutorialOverlayHardCurrencySymbol", 0, EObject::GOLD_BARS, EContent::ANY, 0},
    {"TutorialOverlayPlusOneMechanic1Symbol", 9, EObject::BOARD_PIECES, EContent::ANY, 0},
    {"TutorialOverlayPlusOneMechanic2Symbol", 9, EObject::BOARD_PIECES, EContent::ANY, 0},
    {"TutorialOverlayHeroModeSymbol", 0, EObject::MOVES, EContent::ANY, 0},
    {"TutorialOverlayBoosterShovelSymbol", 5, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlayBoosterShovelSymbolTuberkinSelection", 0, EObject::BOARD_PIECES, EContent::ANY, 0},
    {"TutorialOverlayBoosterShovelSymbolConfirmation", 0, EObject::BOARD_PIECES, EContent::ANY, 0},
    {"TutorialOverlayBoosterTractorSymbol", 8, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlaySoftCurrencySymbol", 4, EObject::BEANS, EContent::BOSS, 0},
    {"TutorialOverlayBossPowerUpsSymbol", 0, EObject::DIFFICULTY, EContent::ANY, 0},
    {"TutorialOverlayBossRequiredResourcesSymbol", 4, EObject::TARGETS, EContent::BOSS, 0},
    {"TutorialOverlayBossMatchRequiredResourcesSymbol", 0, EObject::BOARD_PIECES, EContent::ANY, 0},
    {"TutorialOverlayFlower1Symbol", 7, EObject::BOARD_PIECES, EContent::ENTITY, GROWER},
    {"TutorialOverlayFlower2Symbol", 7, EObject::BOARD_PIECES, EContent::ENTITY, GROWER},
    {"TutorialOverlayFlower3Symbol", 7, EObject::BOARD_PIECES, EContent::ENTITY, GROWER},
    {"TutorialOverlayBoosterPlusOneGiverSymbol", 13, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlayBoosterColourWipeSymbol", 23, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlayEggs1Symbol", 27, EObject::BOARD_PIECES, EContent::ENTITY, EGG},
    {"TutorialOverlayEggs2Symbol", 27, EObject::BOARD_PIECES, EContent::ENTITY, EGG},
    {"TutorialOverlayIceSymbol", 32, EObject::BOARD_PIECES, EContent::ANY, 0},
    {"TutorialOverlayGrassSymbol", 41, EObject::BOARD_PIECES, EContent::ENTITY, GRASS},
    {"TutorialOverlayLevelFailedSymbol", 0, EObject::RETRY, EContent::ANY, 0},
    {"TutorialOverlayBoosterRechargeSymbol", 0, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlayFounts1Symbol", 56, EObject::BOARD_PIECES, EContent::ENTITY, FOUNT},
    {"TutorialOverlayFounts2Symbol", 56, EObject::BOARD_PIECES, EContent::ENTITY, FOUNT},
    {"TutorialOverlayGrumpyTuberkinsSymbol", 71, EObject::BOARD_PIECES, EContent::ENTITY, GRUMPY_APPLE},
    {"TutorialOverlayGrumpyTuberkinsWithGrassSymbol", 74, EObject::BOARD_PIECES, EContent::ENTITY, GRUMPY_APPLE},
    {"TutorialOverlayCleanUpBoosterSymbol", 72, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlayAlligatorEggsSymbol", 101, EObject::BOARD_PIECES, EContent::ENTITY, ALLIGATOR_EGG},
    {"TutorialOverlayBuyMoreLivesSymbol", 0, EObject::LIVES, EContent::ANY, 0},
    {"TutorialOverlayRabbit1Symbol", 116, EObject::BOARD_PIECES, EContent::ENTITY, RABBIT},
    {"TutorialOverlayRabbit2Symbol", 117, EObject::BOARD_PIECES, EContent::ENTITY, RABBIT},
    {"TutorialOverlaySlimeSymbol", 131, EObject::BOARD_PIECES, EContent::ENTITY, ANTIGRASS},
    {"TutorialOverlayChameleonLevelSymbol", 0, EObject::BOOSTERS, EContent::ANY, 0},
    {"TutorialOverlaySeedWithSlimeSymbol", 162, EObject::BOARD_PIECES, EContent::ENTITY, ANTIGRASS},
};

const SLesson* Lesson(const std::string& overlay)
{
    for (const SLesson& lesson : LESSONS)
    {
        if (overlay == lesson.overlay)
            return &lesson;
    }
    return nullptr;
}

std::string LevelFile(int level)
{
    return std::string(GRELL_RES_DIR) + "/levels/level" + std::to_string(level) + ".json";
}

bool Ships(int level)
{
    return level >= 1 &&
           std::ifstream(std::string(GRELL_RES_DIR) + "/levels/level" + std::to_string(level) + ".json").good();
}

class LessonFrames : public ShippedScenes
{
protected:
    explicit LessonFrames(const char* language = "en") : ShippedScenes(GAME_WIDTH / 2, GAME_HEIGHT / 2, 256, language)
    {
    }

    void SetUp() override
    {
        ShippedScenes::SetUp();
        sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), &pieces));
        sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), &contours));
        SceneRegistry::Register(*assets);
        TutorialRegistry::AddTutorials(*assets);
        LoadScenes();
        systems = std::make_unique<CoreSystems>(Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT)));
        // The pieces with stages are built when asked for, and find the systems then.
        multiSprite = std::make_unique<MultiSpriteLoader>(systems.get());
        sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), multiSprite.get()));
        const char* const items[] = {"item_apple",      "item_carrot", "item_onion",
                                     "item_strawberry", "item_sun",    "item_water"};
        for (unsigned int type = 1; type <= 6; ++type)
            entityNames.Add(type, CStringId(items[type - 1]));
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<EntityIdToNameMapping, EntityIdToNameMapping>(&entityNames);
        // As under the screens' roots, which stand at the window's centre.
        parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
        parent->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        parent->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(parent.get(), -1);
    }

    void TearDown() override
    {
        subPanel.reset();
        StopBoard();
        for (const SP<ManagedSceneObject>& made : shown)
            made->Get()->RemoveFromParent();
        shown.clear();
        if (parent)
            parent->RemoveFromParent();
        parent.reset();
        ShippedScenes::TearDown();
        multiSprite.reset();
    }

    // The world box of an object and its shown descendants.
    static SBox Bounds(const CSceneObject* object)
    {
        SBox box;
        if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
            return box;
        const CAABB3D& own = object->GetWorldBoundingBox();
        if (own.minX <= own.maxX && own.minY <= own.maxY)
            box.Add(SBox{own.minX, own.minY, own.maxX, own.maxY});
        for (int i = 0; i < object->GetNumChildren(); ++i)
            box.Add(Bounds(object->GetChild(i)));
        return box;
    }

    // A shipped scene under the centred root, kept until the test ends.
    CSceneObject* Show(const char* id)
    {
        SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(id));
        CSceneObject* object = made ? made->Get() : nullptr;
        EXPECT_NE(object, nullptr) << id;
        if (object == nullptr)
            return nullptr;
        parent->AddSceneObject(object, -1);
        shown.push_back(made);
        return object;
    }

    void Settle() { scene->GetRootObject()->Update(false); }

    SBox Named(CSceneObject* root, const std::vector<std::string>& names)
    {
        Settle();
        SBox box;
        for (const std::string& name : names)
        {
            CSceneObject* object = root != nullptr ? root->Find(CStringId(name.c_str())) : nullptr;
            EXPECT_NE(object, nullptr) << name;
            box.Add(Bounds(object));
        }
        return box;
    }

    static SP<GrellSwitcherLevelDTO> ReadLevel(int level)
    {
        SP<GrellSwitcherLevelDTO> read;
        EXPECT_TRUE(GrellSwitcherLevelFile::Read(LevelFile(level).c_str(), static_cast<unsigned int>(level),
                                                 CVector<unsigned int>(), read));
        return read;
    }

    // The info panel of the level, its targets and moves printed as the level's start prints them.
    CSceneObject* InfoPanel(int level)
    {
        const SP<GrellSwitcherLevelDTO> read = ReadLevel(level);
        if (!read)
            return nullptr;
        const bool boss = read->GetGameMode() == &GrellGameModeEnum::GRELL_BOSS;
        CSceneObject* panel = Show(boss ? "BossInfoPanelView" : "InfoPanelView");
        if (panel == nullptr)
            return nullptr;
        CVector<SP<GenericSwitcher::ItemTarget>> targets;
        for (int i = 0; i < read->GetItemTargets().GetSize(); ++i)
            targets.PushBack(SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(
                static_cast<int>(read->GetItemTargets()[i]->GetTypeId()), read->GetItemTargets()[i]->GetAmount())));
        if (boss)
            subPanel = std::make_unique<BossInfoSubPanelView>(services, panel);
        else
            subPanel = std::make_unique<ClassicInfoSubPanelView>(services, panel, read->GetScoreTargets());
        subPanel->SetItemTargets(targets);
        subPanel->SetNumberOfMovesLeft(read->GetNumberOfTurns());
        return panel;
    }

    // The level's first board as the level screen shows it, settled.
    void StartBoard(int level)
    {
        host = std::make_unique<BoardViewLevel>();
        const SP<GrellSwitcherLevelDTO> read = ReadLevel(level);
        ASSERT_TRUE(read);
        ASSERT_TRUE(host->StartWithBoardView(read, *systems, *assets));
        // Its own layout stands the board at the window's centre.
        CSceneObject* root = host->View().GetSceneObject();
        scene->GetRootObject()->AddSceneObject(root, -1);
        GenericSwitcher::PlaybackQueue& queue = host->Resolve<GenericSwitcher::PlaybackQueue>();
        for (int i = 0; i < 600 && queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() > 0;
             ++i)
        {
            host->Frame();
            CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
            CSceneObjectAnimations::UpdateTransformation(root);
        }
    }

    void StopBoard()
    {
        if (!host)
            return;
        host->View().GetSceneObject()->RemoveFromParent();
        host->Stop();
        host.reset();
    }

    // The type on a cell of the board, 0 for none.
    unsigned int TypeAt(unsigned int column, unsigned int row, bool crops)
    {
        CVector<SP<GenericSwitcher::BoardObjectFacet>> objects =
            host->Resolve<GenericSwitcher::IBoardModel>().GetBoardObjectsAtTilePosition(column, row);
        for (int i = 0; i < objects.GetSize(); ++i)
        {
            const unsigned int type = objects[i]->GetTypeId();
            if (!crops || (type >= 1 && type <= 6))
                return type;
        }
        return 0;
    }

    // The pieces of a type (0: every crop) on the cells given (none: every cell).
    // Where a piece stands: its centre. Its picture is hidden while its model plays an animation
    // (idle ones loop), and a skinned model keeps no box of its own.
    static SBox Centre(const CSceneObject& piece)
    {
        const Math::CMatrix4f& world = piece.GetWorldMatrix();
        return SBox{world[12] - 1.0f, world[13] - 1.0f, world[12] + 1.0f, world[13] + 1.0f};
    }

    SBox Pieces(unsigned int entity, const std::vector<std::pair<unsigned int, unsigned int>>& cells = {})
    {
        GenericSwitcher::IBoardModel& board = host->Resolve<GenericSwitcher::IBoardModel>();
        Settle();
        SBox box;
        for (unsigned int row = 0; row < board.GetNumberOfRows(); ++row)
        {
            for (unsigned int column = 0; column < board.GetNumberOfColumns(); ++column)
            {
                if (!cells.empty() && std::find(cells.begin(), cells.end(), std::make_pair(column, row)) == cells.end())
                    continue;
                CVector<SP<GenericSwitcher::BoardObjectFacet>> objects =
                    board.GetBoardObjectsAtTilePosition(column, row);
                for (int i = 0; i < objects.GetSize(); ++i)
                {
                    const unsigned int type = objects[i]->GetTypeId();
                    const bool wanted = entity == 0 ? type >= 1 && type <= 6 : type == entity;
                    const SP<BoardObjectView> view = host->View().GetBoardObjectViewById(objects[i]->GetInstanceId());
                    if (wanted && view)
                        box.Add(Centre(*view->GetSceneObject()));
                }
            }
        }
        return box;
    }

    struct SLessonPieces
    {
        SBox frame;
        SBox text;
        SBox plate;
        SBox button;
        // The size the text is printed at, in the overlay's units.
        float textSize = 0.0f;
    };

    // The boxes of the lesson overlay's pieces, built as its tutorial builds it.
    SLessonPieces LessonPieces(const std::string& overlay)
    {
        const CString name(overlay.c_str());
        overlayView = std::make_unique<TutorialOverlayView>(assets->CreateSceneObject(CStringId(overlay.c_str())), name,
                                                            *assets, Math::CVector2i(GAME_WIDTH, GAME_HEIGHT));
        CSceneObject* root = overlayView->GetSceneObject();
        CSceneObject* pieces = overlayView->GetPiecesObject();
        if (root == nullptr || pieces == nullptr)
            return SLessonPieces();
        parent->AddSceneObject(root, -1);
        Settle();
        SLessonPieces found;
        found.frame = Bounds(pieces->Find(CStringId("frame")));
        CSceneObject* text = pieces->Find(CStringId("lesson_text"));
        found.text = Bounds(text);
        if (const CSceneObjectText* printed = text != nullptr ? text->GetComponent<CSceneObjectText>() : nullptr)
            found.textSize = printed->GetProperties().size.y;
        found.plate = Bounds(pieces->Find(CStringId("lesson_plate")));
        found.button = Bounds(pieces->Find(CStringId("button_green")));
        root->RemoveFromParent();
        overlayView.reset();
        return found;
    }

    // The frame of the lesson's overlay.
    SBox Frame(const std::string& overlay) { return LessonPieces(overlay).frame; }

    // What the lesson's frame must hold, on the screen it is shown on.
    SBox Object(const SLesson& lesson)
    {
        const int level = Ships(lesson.level) ? lesson.level : 1;
        switch (lesson.object)
        {
        case EObject::SWAP:
        {
            StartBoard(level);
            // Carrots on rows 0, 1 and 3 of column 3, another crop on row 2: swapping rows 2 and 3
            // makes the column of three.
            const unsigned int kind = TypeAt(3, 0, true);
            EXPECT_NE(kind, 0u);
            EXPECT_EQ(TypeAt(3, 1, true), kind);
            EXPECT_EQ(TypeAt(3, 3, true), kind);
            EXPECT_NE(TypeAt(3, 2, true), kind);
            const SBox box = Pieces(0, {{3, 2}, {3, 3}});
            StopBoard();
            return box;
        }
        case EObject::BOARD_PIECES:
        {
            StartBoard(level);
            const bool own = lesson.level == level && lesson.entity != 0;
            const SBox box = Pieces(own ? lesson.entity : 0);
            StopBoard();
            return box;
        }
        case EObject::TARGETS:
        case EObject::MOVES:
        case EObject::TARGETS_AND_MOVES:
        case EObject::STARS:
        {
            CSceneObject* panel = InfoPanel(level);
            std::vector<std::string> names;
            if (lesson.object != EObject::MOVES && lesson.object != EObject::STARS)
            {
                for (int i = 1; i <= 4; ++i)
                    names.push_back("ItemTarget" + std::to_string(i));
            }
            if (lesson.object == EObject::MOVES || lesson.object == EObject::TARGETS_AND_MOVES)
                names.insert(names.end(), {"TurnsLabel", "Turns"});
            if (lesson.object == EObject::STARS)
            {
                names.push_back("GrowthFill");
                for (int i = 1; i <= 3; ++i)
                    names.push_back("InactiveGrowthStar" + std::to_string(i));
            }
            return Named(panel, names);
        }
        case EObject::BOOSTERS:
            return Named(Show("BoosterPanelView"),
                         {"BoosterButton0", "BoosterButton1", "BoosterButton2", "BoosterButton3", "BoosterButton4"});
        case EObject::LIVES:
            return Named(Show("TopBarView"), {"AddLivesInputButton", "LivesIcon", "LivesText"});
        case EObject::BEANS:
            return Named(Show("TopBarView"), {"AddSoftCurrencyInputButton", "SoftCurrencyIcon", "SoftCurrencyText"});
        case EObject::GOLD_BARS:
            return Named(Show("TopBarView"), {"AddHardCurrencyInputButton", "HardCurrencyIcon", "HardCurrencyText"});
        case EObject::DIFFICULTY:
            return Named(Show("BossPreLevelInfoDialogView"),
                         {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3",
                          "free_text", "buy_cost_text2", "buy_cost_text3"});
        case EObject::RETRY:
            return Named(Show("FailedGameOverDialogView"), {"RetryButton"});
        }
        return SBox();
    }

    TutorialPieceMeshLoader pieces;
    TutorialMeshContoursLoader contours;
    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<MultiSpriteLoader> multiSprite;
    EntityIdToNameMapping entityNames;
    Robotlegs::ServiceLocator services;
    std::unique_ptr<CSceneObject> parent;
    std::vector<SP<ManagedSceneObject>> shown;
    std::unique_ptr<IInfoSubPanelView> subPanel;
    std::unique_ptr<BoardViewLevel> host;
    std::unique_ptr<TutorialOverlayView> overlayView;
};
} // namespace

TEST_F(LessonFrames, EveryLessonsFrameHoldsWhatItNamesInsideTheWindow)
{
    TutorialTestRig rig;
    const CVector<SP<ITutorial>>& tutorials = rig.Model().GetTutorials();
    ASSERT_EQ(tutorials.GetSize(), static_cast<int>(sizeof(LESSONS) / sizeof(LESSONS[0])));
    const SBox window{0.0f, 0.0f, static_cast<float>(GAME_WIDTH), static_cast<float>(GAME_HEIGHT)};
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        const std::string overlay = tutorials[i]->GetTutorialOverlayClassName().Get();
        SCOPED_TRACE(overlay);
        const SLesson* lesson = Lesson(overlay);
        ASSERT_NE(lesson, nullptr);
        const SBox frame = Frame(overlay);
        ASSERT_FALSE(frame.Empty());
        EXPECT_TRUE(window.Holds(frame)) << "frame " << frame;
        const SBox object = Object(*lesson);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(object.Empty());
        EXPECT_TRUE(frame.Holds(object)) << "frame " << frame << " object " << object;
        subPanel.reset();
        for (const SP<ManagedSceneObject>& made : shown)
            made->Get()->RemoveFromParent();
        shown.clear();
    }
}

// Every lesson's text in each language the bundle has tables for, as printed at the default
// window: wrapped on its plate inside the portrait column (which every window shows whole), the
// plate apart from the frame and from the button, and printed at a size that is still 11 px at
// the smallest window, where a unit is a quarter pixel.
class LessonTexts : public LessonFrames, public ::testing::WithParamInterface<const char*>
{
protected:
    LessonTexts() : LessonFrames(GetParam()) {}
};

TEST_P(LessonTexts, StandOnTheirPlatesInsideTheColumnApartFromFrameAndButton)
{
    TutorialTestRig rig;
    const CVector<SP<ITutorial>>& tutorials = rig.Model().GetTutorials();
    const SBox window{0.0f, 0.0f, static_cast<float>(GAME_WIDTH), static_cast<float>(GAME_HEIGHT)};
    const float smallestWindowScale = 0.25f;
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        const std::string overlay = tutorials[i]->GetTutorialOverlayClassName().Get();
        SCOPED_TRACE(overlay);
        const SLessonPieces lesson = LessonPieces(overlay);
        ASSERT_FALSE(lesson.frame.Empty());
        ASSERT_FALSE(lesson.text.Empty()) << "no text printed";
        EXPECT_GE(lesson.textSize * smallestWindowScale, 11.0f);
        EXPECT_TRUE(lesson.plate.Holds(lesson.text)) << "text " << lesson.text << " plate " << lesson.plate;
        EXPECT_TRUE(window.Holds(lesson.plate)) << "plate " << lesson.plate;
        EXPECT_FALSE(lesson.plate.Overlaps(lesson.frame)) << "plate " << lesson.plate << " frame " << lesson.frame;
        if (lesson.button.Empty())
            continue;
        EXPECT_TRUE(window.Holds(lesson.button)) << "button " << lesson.button;
        EXPECT_FALSE(lesson.button.Overlaps(lesson.plate)) << "button " << lesson.button << " plate " << lesson.plate;
        EXPECT_FALSE(lesson.button.Overlaps(lesson.frame)) << "button " << lesson.button << " frame " << lesson.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LessonTexts, ::testing::Values("en", "de"));

// A lesson tied to a level applies there while the next level is locked and on no other shipped
// level; the shipped level holds what the lesson names. The lessons of levels beyond the map
// never apply.
TEST_F(LessonFrames, EachLessonSitsOnTheLevelThatHoldsWhatItNames)
{
    TutorialTestRig rig;
    const CVector<SP<ITutorial>>& tutorials = rig.Model().GetTutorials();
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        const std::string overlay = tutorials[i]->GetTutorialOverlayClassName().Get();
        SCOPED_TRACE(overlay);
        const SLesson* lesson = Lesson(overlay);
        ASSERT_NE(lesson, nullptr);
        const Tutorial* tutorial = dynamic_cast<const Tutorial*>(tutorials[i].Get());
        ASSERT_NE(tutorial, nullptr);
        if (lesson->level == 0)
            continue;
        for (int level = 1; level <= SHIPPED_LEVELS; ++level)
        {
            rig.levels.Reset(200, level);
            TutorialParameters parameters;
            parameters.SetParameter("levelId", static_cast<unsigned int>(level));
            EXPECT_EQ(tutorial->TutorialApplies(parameters), level == lesson->level) << "level " << level;
        }
        if (!Ships(lesson->level))
            continue;
        rig.levels.Reset(200, lesson->level);
        TutorialParameters parameters;
        parameters.SetParameter("levelId", static_cast<unsigned int>(lesson->level));
        EXPECT_TRUE(tutorial->TutorialApplies(parameters)) << "on level " << lesson->level;
        const SP<GrellSwitcherLevelDTO> read = ReadLevel(lesson->level);
        ASSERT_TRUE(read);
        switch (lesson->content)
        {
        case EContent::ANY:
            break;
        case EContent::BOSS:
            EXPECT_EQ(read->GetGameMode(), &GrellGameModeEnum::GRELL_BOSS);
            break;
        case EContent::COLLECTION:
            EXPECT_EQ(read->GetGameMode(), &GrellGameModeEnum::GRELL_COLLECTION);
            break;
        case EContent::ENTITY:
        {
            StartBoard(lesson->level);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_FALSE(Pieces(lesson->entity).Empty()) << "entity " << lesson->entity;
            StopBoard();
            break;
        }
        }
    }
}

// A lesson about the info panel prints its text below the panel's counters: the targets' counts
// and the moves left stay readable while it shows (the last move's lesson frames the moves, and
// the player reads how far the targets are beside them).
TEST_F(LessonFrames, ALessonOnTheInfoPanelLeavesItsCountersReadable)
{
    for (const SLesson& lesson : LESSONS)
    {
        if (lesson.object != EObject::TARGETS && lesson.object != EObject::MOVES &&
            lesson.object != EObject::TARGETS_AND_MOVES && lesson.object != EObject::STARS)
            continue;
        SCOPED_TRACE(lesson.overlay);
        const SBox plate = LessonPieces(lesson.overlay).plate;
        ASSERT_FALSE(plate.Empty());
        CSceneObject* panel = InfoPanel(Ships(lesson.level) ? lesson.level : 1);
        ASSERT_NE(panel, nullptr);
        for (const char* counter : {"ItemTarget1", "ItemTarget2", "ItemTarget3", "ItemTarget4", "TurnsLabel", "Turns"})
        {
            const SBox box = Named(panel, {counter});
            EXPECT_FALSE(plate.Overlaps(box)) << "plate " << plate << " " << counter << " " << box;
        }
        subPanel.reset();
        for (const SP<ManagedSceneObject>& made : shown)
            made->Get()->RemoveFromParent();
        shown.clear();
    }
}
