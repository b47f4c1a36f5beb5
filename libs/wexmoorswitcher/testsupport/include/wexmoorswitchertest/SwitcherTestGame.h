#pragma once
// A level played headless on the library's context, with the little a game must add: the
// rules of a classic level (play while moves are left and an item target is open; collected
// pieces count towards their targets; won when every target is hit), the pass terminator, the
// score balancing, the effect mappings, the board's size and the shipped entity files. Seeds
// come from a replay source, so one first seed plays one game.
//
//     SwitcherTestGame game(SwitcherTestGame::LevelText({"aabacbcd", "########"}), 7);
//     game.Start();
//     game.Prepare();
//     game.Swap(2, 0, 3, 0);

#include "core/platform/CTimer.h"
#include "coretest/LogCapture.h"
#include "genericswitcher/controller/SwitcherContext.h"
#include "genericswitcher/effect/IItemSwapEffect.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/effect/IRemovableEffect.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/model/MatchPatternEnum.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/SwitcherLevel.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/utils/TypeMapping.h"
#include "wexmoorswitchertest/LevelTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef GRELL_RES_DIR
#define GRELL_RES_DIR "res"
#endif

// The rules of a classic level as a game would give them.
class TestClassicRules : public GenericSwitcher::IGameRules, public GenericSwitcher::IPassTerminator
{
public:
    explicit TestClassicRules(Robotlegs::ServiceLocator& locator) : locator(locator) {}

    bool HasMetAllRequirementsForLevel() const override { return AllTargetsHit(); }
    bool IsMoveAvailable() const override
    {
        return locator.Resolve<GenericSwitcher::PlayerMovesModel>()->HasMovesLeft() && !AllTargetsHit();
    }
    CVector<SP<GenericSwitcher::GameResultEnum>> GetGameResults() const override
    {
        return CVector<SP<GenericSwitcher::GameResultEnum>>();
    }
    bool ShouldTerminatePass() override { return !locator.Resolve<GenericSwitcher::IBoardModel>()->HasMatches(); }

private:
    bool AllTargetsHit() const
    {
        GenericSwitcher::IItemTargetProgressModel* progress =
            locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
        return progress->GetItemTargetProgresses().GetSize() > 0 && progress->HasAllItemTargetsBeenHit();
    }

    Robotlegs::ServiceLocator& locator;
};

class TestSwitcherContext : public GenericSwitcher::SwitcherContext
{
public:
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IMatchEffect, unsigned long> MatchEffects;
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IRemovableEffect, unsigned long> RemoveEffects;
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IItemSwapEffect, unsigned long> SwapEffects;

    TestSwitcherContext(Robotlegs::ServiceLocator& locator, GenericSwitcher::ISwitcherLevel* level)
        : GenericSwitcher::SwitcherContext(locator), level(level), rules(locator), columns(8), rows(8)
    {
    }

    GenericSwitcher::ISwitcherLevel* GetSwitcherLevel() override { return level; }
    void MapViewMediators() override { calls.push_back("MapViewMediators"); }
    void AddRootView() override { calls.push_back("AddRootView"); }

    void MapEvents() override
    {
        SwitcherContext::MapEvents();
        // Collected pieces count towards their item targets.
        MapEvent(GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED,
                 [this](const Flash::Event& event)
                 {
                     GenericSwitcher::IItemTargetProgressModel* progress =
                         locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
                     for (const SP<GenericSwitcher::BoardObjectFacet>& object :
                          static_cast<const GenericSwitcher::BoardObjectsCollectedEvent&>(event).GetBoardObjects())
                     {
                         if (progress->HasItemTarget(object->GetTypeId()))
                             progress->IncreaseItemTargetProgress(object->GetTypeId(), 1);
                     }
                 });
    }

    void MapValues() override
    {
        SwitcherContext::MapValues();
        locator.RegisterUnmanagedValue("numberOfColumns", &columns);
        locator.RegisterUnmanagedValue("numberOfRows", &rows);
        // For modes the library does not know; a library mode keeps its own generator.
        locator.RegisterSingleton<GenericSwitcher::IBoardGenerator, GenericSwitcher::SimpleRandomBoardGenerator>();
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IGameRules, TestClassicRules>(&rules);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IPassTerminator, TestClassicRules>(&rules);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IScoreBalancing, TestScoreBalancing>(&balancing);
        locator.RegisterUnmanagedSingleton<MatchEffects, MatchEffects>(&matchEffects);
        locator.RegisterUnmanagedSingleton<RemoveEffects, RemoveEffects>(&removeEffects);
        locator.RegisterUnmanagedSingleton<SwapEffects, SwapEffects>(&swapEffects);
    }

    GenericSwitcher::ISwitcherLevel* level;
    TestClassicRules rules;
    TestScoreBalancing balancing;
    MatchEffects matchEffects;
    RemoveEffects removeEffects;
    SwapEffects swapEffects;
    unsigned int columns;
    unsigned int rows;
    std::vector<std::string> calls;
};

class SwitcherTestGame
{
public:
    // The frames a move may take before a test gives up on it.
    static constexpr int MAX_FRAMES_PER_MOVE = 10000;

    // levelText is a level description as the level files hold it; "grell_classic" reads as
    // the library's classic mode. The configuration reader stands in for the game's.
    SwitcherTestGame(const std::string& levelText, unsigned int firstSeed,
                     const GenericSwitcher::SwitcherLevelJson::ConfigurationReader& configurationReader =
                         GenericSwitcher::SwitcherLevelJson::ConfigurationReader())
        : seeds(firstSeed)
    {
        const GenericSwitcher::SwitcherLevelJson reader(
            [](const char* name)
            {
                return std::strcmp(name, "grell_classic") == 0 ? &GenericSwitcher::GameModeEnum::CLASSIC
                                                               : GenericSwitcher::GameModeEnum::GetGameModeById(name);
            },
            configurationReader);
        EXPECT_TRUE(reader.ReadText(levelText.c_str(), static_cast<int>(levelText.size()), 1, 1,
                                    CVector<unsigned int>(), "test", levelData));
        level.reset(new GenericSwitcher::SwitcherLevel(locator, *levelData));
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::ISeedSource, GenericSwitcher::ReplaySeedSource>(&seeds);
        context.reset(new TestSwitcherContext(locator, level.get()));
        Count(GenericSwitcher::GameTurnEvent::NEW_TURN, newTurns);
        Count(GenericSwitcher::GameEvent::GAME_STARTED, gamesStarted);
        Count(GenericSwitcher::GameEvent::GAME_ENDING, gamesEnding);
        Count(GenericSwitcher::GameEvent::GAME_ENDED, gamesEnded);
        Count(GenericSwitcher::PlayerMoveEvent::ENDED, movesEnded);
    }

    ~SwitcherTestGame()
    {
        // The context's listeners go before the models they reach.
        context.reset();
    }

    // The level description of a board drawn as text, one string per row: 'a'..'f' crops of
    // types 1..6, '#' an absent cell, 'S' a spawner, '.' a cell the generator fills.
    static std::string
    LevelText(const std::vector<std::string>& rows, int turns = 20,
              const char* itemTargets = "[{\"type\": 1, \"amount\": 9}]",
              const char* spawnableItems = "[{\"type\": 1, \"weight\": 1}, {\"type\": 2, \"weight\": 1}, {\"type\": 3, "
                                           "\"weight\": 1}, {\"type\": 4, \"weight\": 1}]")
    {
        std::string cells;
        for (unsigned int row = 0; row < 8; ++row)
        {
            for (unsigned int column = 0; column < 8; ++column)
            {
                const char c = row < rows.size() && column < rows[row].size() ? rows[row][column] : '#';
                std::string cell = "[]";
                if (c >= 'a' && c <= 'f')
                    cell = "[" + std::to_string(c - 'a' + 1) + "]";
                else if (c == '#')
                    cell = "[501]";
                else if (c == 'S')
                    cell = "[901]";
                cells += (cells.empty() ? "" : ", ") + cell;
            }
        }
        return "{\"numberOfTurns\": " + std::to_string(turns) + ", \"spawnableItems\": " + spawnableItems +
               ", \"itemTargets\": " + itemTargets + ", \"boardState\": [" + cells + "], \"gameMode\": \"classic\"}";
    }

    static std::string ReadResource(const std::string& name)
    {
        std::ifstream file(std::string(GRELL_RES_DIR) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Starts the context and loads the shipped entity files the boards use.
    void Start()
    {
        context->Startup();
        static const char* const NAMES[] = {
            "item_apple", "item_carrot", "item_onion",         "item_strawberry",
            "item_sun",   "item_water",  "blocker_emptyspace", "utility_object_spawner"};
        GenericSwitcher::EntityDescriptionsModel* descriptions =
            locator.Resolve<GenericSwitcher::EntityDescriptionsModel>();
        GenericSwitcher::StringToComponentDescriptionDTOClassMapping dtoMapping;
        GenericSwitcher::ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
        // The game's own component kinds in the shipped files are not the library's to read.
        LogCapture quiet(CLog::LEVEL_ERROR);
        for (const char* name : NAMES)
        {
            const std::string path = std::string(GRELL_RES_DIR) + "/entities/" + name + ".json";
            SP<GenericSwitcher::EntityDescriptionDTO> dto =
                GenericSwitcher::EntityDescriptionDTO::MakeFromFile(path.c_str(), dtoMapping);
            ASSERT_FALSE(dto.IsNull()) << path;
            descriptions->AddEntityDescription(
                GenericSwitcher::EntityDescription::MakeFromDTO(*dto, descriptionMapping));
        }
        // The game's loader sets the pattern scores.
        GenericSwitcher::MatchPatternEnum::THREE_IN_A_ROW->SetScore(60);
        GenericSwitcher::MatchPatternEnum::FOUR_IN_A_ROW->SetScore(120);
        GenericSwitcher::MatchPatternEnum::T_OR_L_MATCH->SetScore(200);
        GenericSwitcher::MatchPatternEnum::FIVE_IN_A_ROW->SetScore(300);
    }

    // What the game does once the level's data is loaded.
    void Prepare()
    {
        dispatcher.DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::PREPARE_GAME));
        dispatcher.DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_PREPARED));
    }

    // Taps the two cells, as a player would, and lets frames pass until the move has ended.
    // False when the move did not end in time.
    bool Swap(unsigned int column, unsigned int row, unsigned int otherColumn, unsigned int otherRow)
    {
        const int ended = movesEnded + 1;
        Tap(column, row);
        Tap(otherColumn, otherRow);
        return UpdateUntilMovesEnded(ended);
    }

    // Lets frames pass until that many moves have ended; false when they did not in time.
    bool UpdateUntilMovesEnded(int count)
    {
        for (int frame = 0; frame < MAX_FRAMES_PER_MOVE && movesEnded < count; ++frame)
            Frame();
        // One more frame lets the manager let go of the finished move.
        Frame();
        return movesEnded >= count;
    }

    // Plays the turn's hint; false when there is none or the move did not end.
    bool PlayHint(std::vector<unsigned int>* cells = nullptr)
    {
        const SP<GenericSwitcher::PossibleSwap>& hint = Resolve<GenericSwitcher::PossibleSwapsModel>()->GetHint();
        if (hint.IsNull())
            return false;
        const GenericSwitcher::TileCoordinates from = hint->GetSwappable()->GetTileCoordinates();
        const GenericSwitcher::TileCoordinates to = hint->GetNeighbour()->GetTileCoordinates();
        if (cells != nullptr)
            cells->insert(cells->end(), {from.GetColumn(), from.GetRow(), to.GetColumn(), to.GetRow()});
        return Swap(from.GetColumn(), from.GetRow(), to.GetColumn(), to.GetRow());
    }

    void Tap(unsigned int column, unsigned int row)
    {
        const SP<GenericSwitcher::SwappableFacet> swappable =
            Resolve<GenericSwitcher::IBoardModel>()->GetSwappableAtTilePosition(column, row);
        dispatcher.DispatchEvent(
            GenericSwitcher::SwappableClickedEvent(GenericSwitcher::SwappableClickedEvent::CLICKED, swappable));
    }

    void Frame()
    {
        timer.Advance(1.0f / 60.0f);
        context->Update(timer);
    }

    // The board as rows of cells, each cell the sorted types standing there ("1", "901+3",
    // "-" for none).
    std::string BoardText()
    {
        GenericSwitcher::IBoardModel* board = Resolve<GenericSwitcher::IBoardModel>();
        std::string text;
        for (unsigned int row = 0; row < board->GetNumberOfRows(); ++row)
        {
            for (unsigned int column = 0; column < board->GetNumberOfColumns(); ++column)
            {
                std::vector<unsigned int> types;
                for (const SP<GenericSwitcher::BoardObjectFacet>& object :
                     board->GetBoardObjectsAtTilePosition(column, row))
                    types.push_back(object->GetTypeId());
                std::sort(types.begin(), types.end());
                std::string cell;
                for (unsigned int type : types)
                    cell += (cell.empty() ? "" : "+") + std::to_string(type);
                text += (column == 0 ? "" : " ") + (cell.empty() ? std::string("-") : cell);
            }
            text += '\n';
        }
        return text;
    }

    template <typename T>
    T* Resolve()
    {
        return locator.Resolve<T>();
    }

    void Count(const CStringId& type, int& count)
    {
        dispatcher.AddEventListener(type, [&count](const Flash::Event&) { ++count; });
    }

    // Recorded before Start, events come in the order their dispatches begin; after it, the
    // events dispatched by the context's own listeners come before the one that caused them.
    void RecordTypes(const std::vector<CStringId>& types, std::vector<CStringId>& records)
    {
        for (const CStringId& type : types)
            dispatcher.AddEventListener(type,
                                        [&records](const Flash::Event& event) { records.push_back(event.GetType()); });
    }

    int MovesLeft() { return Resolve<GenericSwitcher::PlayerMovesModel>()->GetNumberOfMovesLeft(); }
    unsigned int Score() { return Resolve<GenericSwitcher::ScoreModel>()->GetScore(); }

    // Declared first: the locator's models and the context refer to them while they go.
    Flash::EventDispatcher dispatcher;
    GenericSwitcher::ReplaySeedSource seeds;
    SP<GenericSwitcher::SwitcherLevelDTO> levelData;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<GenericSwitcher::SwitcherLevel> level;
    std::unique_ptr<TestSwitcherContext> context;
    CTimer timer;
    int newTurns = 0;
    int gamesStarted = 0;
    int gamesEnding = 0;
    int gamesEnded = 0;
    int movesEnded = 0;
};
