// Every lesson as a player meets it at the default window (540 x 960, the game's 1080 x 1920
// units): its overlay built as its tutorial builds it, over the screen it is shown on, built from
// the shipped scenes and levels. The frame must hold the object its text names and stay inside
// the window, and each mechanic of the map must come in alone, with its lessons, on the first
// level that holds it.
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
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"
#include "gametest/TutorialTestRig.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "shell/model/Tutorial/TutorialChameleon.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/view/TutorialOverlayView.h"
#include "switcher/GrellSwitcherCommunication.h"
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
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;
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
    BOARD_PIECES, // the pieces of the lesson's mechanic (none: the crops) on its level's board
    PIECES_DOWN,  // those pieces and the board's bottom cells below them, where they go
    TARGETS,      // the info panel's shown targets with their counts
    MOVES,        // the moves left with their label
    TARGETS_AND_MOVES,
    STARS,    // the growth clock and its stars
    BOOSTERS, // the boosters panel's slots
    ACCEPT,   // the Accept button of the confirm panel in the boosters panel's place
    LIVES,    // the top bar's purses
    BEANS,
    GOLD_BARS,
    DIFFICULTY, // the boss difficulty choice's buttons with their prices
    RETRY,      // the failed dialog's retry button
    // A piece that comes to a cell the game picks (the rabbit): the frame drawn over the board's
    // top left cell moves to its cell.
    PIECE_CELL,
};

// What a level of the map can bring in, each with its lessons.
enum class EMechanic
{
    NONE,
    BOSS,
    COLLECTION,
    PLUS_ONE, // crops on watered cells, which carry a number
    FLOWERS,
    EGGS,
    CHAMELEON,
    ICE,
    FOUNTAINS,
    GRUMPY,
    RABBITS,
    // Not on the map yet: their lessons wait for the level that brings them.
    GRASS,
    SLIME,
    ALLIGATOR_EGGS,
};

struct SMechanic
{
    EMechanic mechanic;
    const char* name;
    // The pieces that show it on a board; eggs count on as the chicks they hatch into.
    std::vector<unsigned int> pieces;
    // Whether the level file places them, so that a lesson can frame just their cells.
    bool placed;
};

const unsigned int RABBIT = 716;

const SMechanic MECHANICS[] = {
    {EMechanic::BOSS, "boss", {}, false},
    {EMechanic::COLLECTION, "collection", {}, false},
    {EMechanic::PLUS_ONE, "plus-one crops", {705}, true},
    {EMechanic::FLOWERS, "flowers", {701}, true},
    {EMechanic::EGGS, "eggs", {702, 703, 704}, true},
    {EMechanic::CHAMELEON, "chameleon", {718}, true},
    {EMechanic::ICE, "ice", {502}, true},
    {EMechanic::FOUNTAINS, "fountains", {706}, true},
    {EMechanic::GRUMPY, "grumpy crops", {7, 8, 9, 10, 11, 12}, true},
    // A rabbit comes where it steals, anywhere on the board.
    {EMechanic::RABBITS, "rabbits", {RABBIT}, false},
    {EMechanic::GRASS, "grass", {707}, true},
    {EMechanic::SLIME, "slime", {708}, true},
    {EMechanic::ALLIGATOR_EGGS, "alligator eggs", {711}, true},
};

const SMechanic& Mechanic(EMechanic mechanic)
{
    for (const SMechanic& known : MECHANICS)
    {
        if (known.mechanic == mechanic)
            return known;
    }
    static const SMechanic none{EMechanic::NONE, "none", {}, false};
    return none;
}

struct SLesson
{
    const char* overlay;
    // The level the lesson starts on when no mechanic places it (0: not tied to one level; one
    // past the shipped map: never shown).
    int level;
    // Else the mechanic, on the first (1) or second (2) level of the map that holds it.
    EMechanic mechanic;
    int showing;
    // The turn the lesson starts at (1: the level's start), and whether it sets the level's seed
    // as it starts; on the board the turns before it are played with that seed.
    int turn;
    bool seeds;
    EObject object;
};

using enum EMechanic;
using enum EObject;

const SLesson LESSONS[] = {
    {"TutorialOverlayMatching1Symbol", 1, NONE, 0, 1, true, SWAP},
    {"TutorialOverlayMatching2Symbol", 1, NONE, 0, 2, true, TARGETS},
    {"TutorialOverlayMatching3Symbol", 1, NONE, 0, 3, false, MOVES},
    {"TutorialOverlayCollectionSymbol", 0, COLLECTION, 1, 1, true, STARS},
    {"TutorialOverlayTargetsAndMoveLimitSymbol", 2, NONE, 0, 2, false, TARGETS_AND_MOVES},
    {"TutorialOverlayHardCurrencySymbol", 0, NONE, 0, 0, false, GOLD_BARS},
    {"TutorialOverlayPlusOneMechanic1Symbol", 0, PLUS_ONE, 1, 1, true, BOARD_PIECES},
    // The second steps follow the first ones' OK at the level's start.
    {"TutorialOverlayPlusOneMechanic2Symbol", 0, PLUS_ONE, 1, 1, false, BOARD_PIECES},
    {"TutorialOverlayHeroModeSymbol", 0, NONE, 0, 0, false, MOVES},
    {"TutorialOverlayBoosterShovelSymbol", 5, NONE, 0, 1, false, BOOSTERS},
    {"TutorialOverlayBoosterShovelSymbolTuberkinSelection", 0, NONE, 0, 0, false, BOARD_PIECES},
    {"TutorialOverlayBoosterShovelSymbolConfirmation", 0, NONE, 0, 0, false, ACCEPT},
    {"TutorialOverlayBoosterTractorSymbol", 8, NONE, 0, 1, false, BOOSTERS},
    {"TutorialOverlaySoftCurrencySymbol", 0, BOSS, 1, 0, false, BEANS},
    // The boss's second steps follow its first ones, and apply until the level after the boss opens.
    {"TutorialOverlayBossPowerUpsSymbol", 0, BOSS, 1, 0, false, DIFFICULTY},
    {"TutorialOverlayBossRequiredResourcesSymbol", 0, BOSS, 1, 1, false, TARGETS},
    {"TutorialOverlayBossMatchRequiredResourcesSymbol", 0, BOSS, 1, 0, false, BOARD_PIECES},
    {"TutorialOverlayFlower1Symbol", 0, FLOWERS, 1, 1, true, BOARD_PIECES},
    {"TutorialOverlayFlower2Symbol", 0, FLOWERS, 1, 2, true, BOARD_PIECES},
    {"TutorialOverlayFlower3Symbol", 0, FLOWERS, 1, 3, false, BOARD_PIECES},
    {"TutorialOverlayBoosterPlusOneGiverSymbol", 13, NONE, 0, 1, false, BOOSTERS},
    {"TutorialOverlayBoosterColourWipeSymbol", 23, NONE, 0, 1, false, BOOSTERS},
    {"TutorialOverlayEggs1Symbol", 0, EGGS, 1, 1, true, BOARD_PIECES},
    {"TutorialOverlayEggs2Symbol", 0, EGGS, 1, 1, false, PIECES_DOWN},
    {"TutorialOverlayIceSymbol", 0, ICE, 1, 1, false, BOARD_PIECES},
    {"TutorialOverlayGrassSymbol", 0, GRASS, 1, 1, false, BOARD_PIECES},
    {"TutorialOverlayLevelFailedSymbol", 0, NONE, 0, 0, false, RETRY},
    {"TutorialOverlayBoosterRechargeSymbol", 0, NONE, 0, 0, false, BOOSTERS},
    {"TutorialOverlayFounts1Symbol", 0, FOUNTAINS, 1, 1, true, BOARD_PIECES},
    {"TutorialOverlayFounts2Symbol", 0, FOUNTAINS, 1, 2, false, BOARD_PIECES},
    {"TutorialOverlayGrumpyTuberkinsSymbol", 0, GRUMPY, 1, 1, false, BOARD_PIECES},
    {"TutorialOverlayGrumpyTuberkinsWithGrassSymbol", 74, NONE, 0, 1, false, BOARD_PIECES},
    {"TutorialOverlayCleanUpBoosterSymbol", 72, NONE, 0, 1, false, BOOSTERS},
    {"TutorialOverlayAlligatorEggsSymbol", 0, ALLIGATOR_EGGS, 1, 1, false, BOARD_PIECES},
    {"TutorialOverlayBuyMoreLivesSymbol", 0, NONE, 0, 0, false, LIVES},
    // A rabbit comes at the end of the first swap.
    {"TutorialOverlayRabbit1Symbol", 0, RABBITS, 1, 2, false, PIECE_CELL},
    {"TutorialOverlayRabbit2Symbol", 0, RABBITS, 2, 2, false, PIECE_CELL},
    {"TutorialOverlaySlimeSymbol", 0, SLIME, 1, 1, true, BOARD_PIECES},
    {"TutorialOverlayChameleonLevelSymbol", 0, CHAMELEON, 1, 1, false, BOARD_PIECES},
    {"TutorialOverlaySeedWithSlimeSymbol", 162, NONE, 0, 1, false, BOARD_PIECES},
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

SP<GrellSwitcherLevelDTO> ReadLevel(int level)
{
    SP<GrellSwitcherLevelDTO> read;
    EXPECT_TRUE(GrellSwitcherLevelFile::Read(LevelFile(level).c_str(), static_cast<unsigned int>(level),
                                             CVector<unsigned int>(), read));
    return read;
}

// What a level file brings: its mode, its steal and the pieces its board starts with or spawns.
bool Holds(const GrellSwitcherLevelDTO& level, const SMechanic& mechanic)
{
    switch (mechanic.mechanic)
    {
    case EMechanic::BOSS:
        return level.GetGameMode() == &GrellGameModeEnum::GRELL_BOSS;
    case EMechanic::COLLECTION:
        return level.GetGameMode() == &GrellGameModeEnum::GRELL_COLLECTION;
    case EMechanic::RABBITS:
        return level.GetStealTypeId() == RABBIT;
    default:
        break;
    }
    const auto shown = [&mechanic](unsigned int type)
    { return std::find(mechanic.pieces.begin(), mechanic.pieces.end(), type) != mechanic.pieces.end(); };
    for (const CVector<unsigned int>& cell : level.GetBoardState())
    {
        for (unsigned int type : cell)
        {
            if (shown(type))
                return true;
        }
    }
    for (const SP<const GenericSwitcher::SwitcherSpawnableItemDTO>& spawned : level.GetSpawnableItems())
    {
        if (shown(spawned->GetTypeId()))
            return true;
    }
    return false;
}

// The shipped levels that hold each mechanic, in order.
std::map<EMechanic, std::vector<int>> Showings()
{
    std::map<EMechanic, std::vector<int>> showings;
    for (int level = 1; level <= SHIPPED_LEVELS; ++level)
    {
        const SP<GrellSwitcherLevelDTO> read = ReadLevel(level);
        if (!read)
            continue;
        for (const SMechanic& mechanic : MECHANICS)
        {
            if (Holds(*read, mechanic))
                showings[mechanic.mechanic].push_back(level);
        }
    }
    return showings;
}

// The level a lesson is shown on: its own, or where the map shows its mechanic (0: none of the map).
int LessonLevel(const SLesson& lesson, const std::map<EMechanic, std::vector<int>>& showings)
{
    if (lesson.mechanic == EMechanic::NONE)
        return lesson.level;
    const auto found = showings.find(lesson.mechanic);
    if (found == showings.end() || found->second.size() < static_cast<size_t>(lesson.showing))
        return 0;
    return found->second[static_cast<size_t>(lesson.showing - 1)];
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
        host->LevelDispatcher().AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                                 [this](const Flash::Event&) { ++turns; });
        turns = 0;
        Settle(0);
    }

    // Frames until the board's animations have played and so many turns have begun.
    void Settle(int turn)
    {
        CSceneObject* root = host->View().GetSceneObject();
        GenericSwitcher::PlaybackQueue& queue = host->Resolve<GenericSwitcher::PlaybackQueue>();
        for (int i = 0; i < 1200 && (turns < turn ||
                                     queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() > 0);
             ++i)
        {
            host->Frame();
            CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
            CSceneObjectAnimations::UpdateTransformation(root);
        }
    }

    // The board at the start of a turn of the level, each swap before it the board's hint (or the
    // open swap swapChoice picks), made with the seed that a lesson of that turn sets as it starts.
    void PlayTo(int level, int turn, const std::map<EMechanic, std::vector<int>>& showings)
    {
        for (int played = 1; played < turn; ++played)
        {
            for (const SLesson& lesson : LESSONS)
            {
                if (lesson.seeds && lesson.turn == played && LessonLevel(lesson, showings) == level)
                {
                    host->Communication().SetSeed(123456);
                    break;
                }
            }
            GenericSwitcher::PossibleSwapsModel& swaps = host->Resolve<GenericSwitcher::PossibleSwapsModel>();
            const int open = swaps.GetPossibleSwaps().GetSize();
            const SP<GenericSwitcher::PossibleSwap> hint =
                swapChoice < 0 || open == 0 ? swaps.GetHint() : swaps.GetPossibleSwaps()[swapChoice % open];
            ASSERT_FALSE(hint.IsNull()) << "turn " << played;
            const int before = turns;
            host->Swap(hint);
            Settle(before + 1);
            ASSERT_GT(turns, before) << "the swap of turn " << played << " began no next turn";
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

    // Where a piece stands: its centre. Its picture is hidden while its model plays an animation
    // (idle ones loop), and a skinned model keeps no box of its own.
    static SBox Centre(const CSceneObject& piece)
    {
        const Math::CMatrix4f& world = piece.GetWorldMatrix();
        return SBox{world[12] - 1.0f, world[13] - 1.0f, world[12] + 1.0f, world[13] + 1.0f};
    }

    // The pieces of the types (none: every crop) on the cells given (none: every cell), and the
    // cells they stand on.
    SBox Pieces(const std::vector<unsigned int>& types,
                const std::vector<std::pair<unsigned int, unsigned int>>& cells = {},
                std::vector<std::pair<unsigned int, unsigned int>>* found = nullptr)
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
                    const bool wanted = types.empty() ? type >= 1 && type <= 6
                                                      : std::find(types.begin(), types.end(), type) != types.end();
                    const SP<BoardObjectView> view = host->View().GetBoardObjectViewById(objects[i]->GetInstanceId());
                    if (!wanted || !view)
                        continue;
                    box.Add(Centre(*view->GetSceneObject()));
                    if (found != nullptr)
                        found->emplace_back(column, row);
                }
            }
        }
        return box;
    }

    // The pieces of the types; for PIECES_DOWN with the crops of the bottom row below them.
    SBox PiecesOf(const std::vector<unsigned int>& types, EObject object)
    {
        std::vector<std::pair<unsigned int, unsigned int>> cells;
        SBox box = Pieces(types, {}, &cells);
        if (object == EObject::PIECES_DOWN)
        {
            std::vector<std::pair<unsigned int, unsigned int>> below;
            const unsigned int bottom = host->Resolve<GenericSwitcher::IBoardModel>().GetNumberOfRows() - 1;
            for (const std::pair<unsigned int, unsigned int>& cell : cells)
                below.emplace_back(cell.first, bottom);
            box.Add(Pieces({}, below));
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

    // The boxes of the lesson overlay's pieces, built as its tutorial builds it; with its frame
    // moved to a cell when given.
    SLessonPieces LessonPieces(const std::string& overlay, const std::pair<unsigned int, unsigned int>* cell = nullptr)
    {
        const CString name(overlay.c_str());
        overlayView = std::make_unique<TutorialOverlayView>(assets->CreateSceneObject(CStringId(overlay.c_str())), name,
                                                            *assets, Math::CVector2i(GAME_WIDTH, GAME_HEIGHT));
        CSceneObject* root = overlayView->GetSceneObject();
        CSceneObject* pieces = overlayView->GetPiecesObject();
        if (root == nullptr || pieces == nullptr)
            return SLessonPieces();
        if (cell != nullptr)
            overlayView->FrameCell(cell->first, cell->second);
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

    // What the lesson's frame must hold, on the screen it is shown on: on the level the lesson is
    // shown on, else on level 1. Of board pieces also where the level puts them at its start; of a
    // piece on a cell the game picks, that cell.
    SBox Object(const SLesson& lesson, const std::map<EMechanic, std::vector<int>>& showings, SBox* placed = nullptr,
                std::vector<std::pair<unsigned int, unsigned int>>* cells = nullptr)
    {
        const int shownOn = LessonLevel(lesson, showings);
        const int level = Ships(shownOn) ? shownOn : 1;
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
            const SBox box = Pieces({}, {{3, 2}, {3, 3}});
            StopBoard();
            return box;
        }
        case EObject::BOARD_PIECES:
        case EObject::PIECES_DOWN:
        {
            StartBoard(level);
            const bool own = level == shownOn;
            const std::vector<unsigned int> types =
                own ? Mechanic(lesson.mechanic).pieces : std::vector<unsigned int>();
            if (placed != nullptr)
                *placed = PiecesOf(types, lesson.object);
            if (own)
                PlayTo(level, lesson.turn, showings);
            const SBox box = PiecesOf(types, lesson.object);
            StopBoard();
            return box;
        }
        case EObject::PIECE_CELL:
        {
            StartBoard(level);
            PlayTo(level, lesson.turn, showings);
            const SBox box = Pieces(Mechanic(lesson.mechanic).pieces, {}, cells);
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
        case EObject::ACCEPT:
            return Named(Show("BoosterSelectConfirmView"), {"AcceptButton"});
        case EObject::LIVES:
            return Named(Show("TopBarView"), {"AddLivesInputButton", "LivesIcon", "LivesText"});
        case EObject::BEANS:
            return Named(Show("TopBarView"), {"AddSoftCurrencyInputButton", "SoftCurrencyIcon", "SoftCurrencyText"});
        case EObject::GOLD_BARS:
            return Named(Show("TopBarView"), {"AddHardCurrencyInputButton", "HardCurrencyIcon", "HardCurrencyText"});
        case EObject::DIFFICULTY:
            return Named(Show("BossPreLevelInfoDialogView"),
                         {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3",
                          "free_text", "currency_icon2", "buy_cost_text2", "currency_icon3", "buy_cost_text3"});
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
    // The level's turns begun since its start.
    int turns = 0;
    // Which open swap PlayTo makes at each turn: the hint when negative.
    int swapChoice = -1;
    std::unique_ptr<TutorialOverlayView> overlayView;
};
} // namespace

TEST_F(LessonFrames, EveryLessonsFrameHoldsWhatItNamesInsideTheWindow)
{
    const std::map<EMechanic, std::vector<int>> showings = Showings();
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
        SBox placed;
        std::vector<std::pair<unsigned int, unsigned int>> cells;
        const SBox object = Object(*lesson, showings, &placed, &cells);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(object.Empty());
        // A frame that moves is moved to the piece's cell, as the tutorial moves it.
        if (lesson->object == EObject::PIECE_CELL)
        {
            ASSERT_EQ(cells.size(), 1u);
        }
        const SBox frame = LessonPieces(overlay, cells.empty() ? nullptr : &cells.front()).frame;
        ASSERT_FALSE(frame.Empty());
        EXPECT_TRUE(window.Holds(frame)) << "frame " << frame;
        if (lesson->object == EObject::PIECE_CELL)
        {
            // Closely: the cell and no other.
            const float cell = GAME_WIDTH / 8.0f;
            const SBox near{object.minX - cell, object.minY - cell, object.maxX + cell, object.maxY + cell};
            EXPECT_TRUE(near.Holds(frame)) << "frame " << frame << " piece " << object;
        }
        // A lesson after the level's first turn frames its pieces whichever swaps came before.
        const bool onBoard = lesson->object == EObject::BOARD_PIECES || lesson->object == EObject::PIECES_DOWN ||
                             lesson->object == EObject::PIECE_CELL;
        if (onBoard && lesson->turn > 1 && Ships(LessonLevel(*lesson, showings)))
        {
            for (swapChoice = 0; swapChoice < 3; ++swapChoice)
            {
                SCOPED_TRACE("open swap " + std::to_string(swapChoice) + " at each turn");
                std::vector<std::pair<unsigned int, unsigned int>> at;
                const SBox played = Object(*lesson, showings, nullptr, &at);
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_FALSE(played.Empty());
                const SBox moved = LessonPieces(overlay, at.empty() ? nullptr : &at.front()).frame;
                EXPECT_TRUE(moved.Holds(played)) << "frame " << moved << " object " << played;
            }
            swapChoice = -1;
        }
        EXPECT_TRUE(frame.Holds(object)) << "frame " << frame << " object " << object;
        // Pieces the level places are framed closely, as level 1's swap is: the frame reaches at
        // most a cell beyond their centres at the level's start.
        if (Mechanic(lesson->mechanic).placed && Ships(LessonLevel(*lesson, showings)))
        {
            const float cell = GAME_WIDTH / 8.0f;
            const SBox near{placed.minX - cell, placed.minY - cell, placed.maxX + cell, placed.maxY + cell};
            EXPECT_TRUE(near.Holds(frame)) << "frame " << frame << " placed " << placed;
        }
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
    // Every tutorial's overlay, and the chameleon's second one.
    std::vector<std::string> overlays = {TutorialChameleon::BOOSTER_OVERLAY};
    for (int i = 0; i < tutorials.GetSize(); ++i)
        overlays.push_back(tutorials[i]->GetTutorialOverlayClassName().Get());
    for (const std::string& overlay : overlays)
    {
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

INSTANTIATE_TEST_SUITE_P(Languages, LessonTexts, ::testing::Values("en", "de", "ru"));

// Every mechanic of the shipped map comes in alone, and its lessons apply on the level that brings
// it (a second lesson on the next level holding it) while the next level is locked, and on no
// later level; a lesson whose mechanic the map never shows applies on no level of it. A lesson
// tied to a level of its own applies there alone.
TEST_F(LessonFrames, EachMechanicComesInAloneWithItsLessonsOnTheLevelThatBringsIt)
{
    const std::map<EMechanic, std::vector<int>> showings = Showings();
    for (int level = 1; level <= SHIPPED_LEVELS; ++level)
    {
        std::vector<std::string> brought;
        for (const auto& [mechanic, levels] : showings)
        {
            if (levels.front() == level)
                brought.push_back(Mechanic(mechanic).name);
        }
        EXPECT_LE(brought.size(), 1u) << "level " << level << " brings in " << ::testing::PrintToString(brought);
    }
    for (const auto& [mechanic, levels] : showings)
    {
        const bool taught = std::any_of(std::begin(LESSONS), std::end(LESSONS),
                                        [mechanic](const SLesson& lesson)
                                        { return lesson.mechanic == mechanic && lesson.showing == 1; });
        EXPECT_TRUE(taught) << Mechanic(mechanic).name << " on level " << levels.front() << " has no lesson";
    }

    TutorialTestRig rig;
    const CVector<SP<ITutorial>>& tutorials = rig.Model().GetTutorials();
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        const std::string overlay = tutorials[i]->GetTutorialOverlayClassName().Get();
        SCOPED_TRACE(overlay);
        const SLesson* lesson = Lesson(overlay);
        ASSERT_NE(lesson, nullptr);
        Tutorial* tutorial = dynamic_cast<Tutorial*>(tutorials[i].Get());
        ASSERT_NE(tutorial, nullptr);
        const int shownOn = LessonLevel(*lesson, showings);
        if (lesson->mechanic == EMechanic::NONE && shownOn == 0)
            continue;
        for (int level = 1; level <= SHIPPED_LEVELS; ++level)
        {
            rig.levels.Reset(200, level);
            TutorialParameters parameters;
            parameters.SetParameter("levelId", static_cast<unsigned int>(level));
            bool applies = tutorial->TutorialApplies(parameters);
            // A lesson that also comes on a booster's use, on any level before a later one,
            // comes at a level's start only on its own level.
            if (applies && overlay == "TutorialOverlayChameleonLevelSymbol")
                applies = tutorial->ShouldActivate(TutorialHooks::SWITCHER_STARTED, parameters);
            // A mechanic's later steps follow its first ones and may hold before its level.
            if (level == shownOn)
            {
                EXPECT_TRUE(applies) << "on its level " << level;
            }
            else if (level > shownOn || lesson->mechanic == EMechanic::NONE)
            {
                EXPECT_FALSE(applies) << "on level " << level << ", not its level " << shownOn;
            }
        }
    }
}

// A lesson about the info panel prints its text below the panel's counters: the targets' counts
// and the moves left stay readable while it shows (the last move's lesson frames the moves, and
// the player reads how far the targets are beside them). So does a lesson on the board that talks
// about the counters (the boss's crops), and no lesson on the level screen puts its button over
// them.
TEST_F(LessonFrames, ALessonOnTheInfoPanelLeavesItsCountersReadable)
{
    const std::map<EMechanic, std::vector<int>> showings = Showings();
    const std::vector<std::string> aboutCounters = {"TutorialOverlayBossMatchRequiredResourcesSymbol"};
    for (const SLesson& lesson : LESSONS)
    {
        const bool onPanel = lesson.object == EObject::TARGETS || lesson.object == EObject::MOVES ||
                             lesson.object == EObject::TARGETS_AND_MOVES || lesson.object == EObject::STARS;
        const bool talksAbout =
            onPanel || std::find(aboutCounters.begin(), aboutCounters.end(), lesson.overlay) != aboutCounters.end();
        const bool onLevelScreen = onPanel || lesson.object == EObject::SWAP ||
                                   lesson.object == EObject::BOARD_PIECES || lesson.object == EObject::PIECES_DOWN ||
                                   lesson.object == EObject::PIECE_CELL || lesson.object == EObject::BOOSTERS;
        if (!onLevelScreen)
            continue;
        SCOPED_TRACE(lesson.overlay);
        const SLessonPieces pieces = LessonPieces(lesson.overlay);
        ASSERT_FALSE(pieces.plate.Empty());
        const int shownOn = LessonLevel(lesson, showings);
        CSceneObject* panel = InfoPanel(Ships(shownOn) ? shownOn : 1);
        ASSERT_NE(panel, nullptr);
        for (const char* counter : {"ItemTarget1", "ItemTarget2", "ItemTarget3", "ItemTarget4", "TurnsLabel", "Turns"})
        {
            const SBox box = Named(panel, {counter});
            if (talksAbout)
            {
                EXPECT_FALSE(pieces.plate.Overlaps(box)) << "plate " << pieces.plate << " " << counter << " " << box;
            }
            EXPECT_FALSE(pieces.button.Overlaps(box)) << "button " << pieces.button << " " << counter << " " << box;
        }
        subPanel.reset();
        for (const SP<ManagedSceneObject>& made : shown)
            made->Get()->RemoveFromParent();
        shown.clear();
    }
}

// After the chameleon booster the lesson frames the whole board: the booster's chameleons may
// come to any crop's cell.
TEST_F(LessonFrames, TheChameleonBoostersLessonFramesEveryCellItsChameleonsMayComeTo)
{
    const SBox frame = LessonPieces(TutorialChameleon::BOOSTER_OVERLAY).frame;
    StartBoard(10);
    const SBox crops = Pieces({});
    StopBoard();
    ASSERT_FALSE(crops.Empty());
    EXPECT_TRUE(frame.Holds(crops)) << "frame " << frame << " crops " << crops;
}
