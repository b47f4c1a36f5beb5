#pragma once
// Boards for tests written as text, one character per cell and one line per row, on a level
// service locator with the library's board, line matcher and board generator:
//
//     TextBoard board("abba\n"
//                     "#aab\n");
//     board.Board().HasMatches();
//
// Legend (Define adds more, before Load): '.' an empty cell; 'a'..'f' crops of colours 1..6
// (types 1..6: matchable, swappable, falling, path-blocking); 'A'..'F' the same crop under a
// lock; '#' an absent cell (type 501); 'X' a stone (type 502, blocks, never falls); 'S' a
// spawner (type 901) on an empty cell; 's' a spawner with crop 'a' in its cell.
// Tile shares for Define: 701 lock, 702 no matches here, 703 no removal here, 704 follows
// the object of its cell; 901 spawner.
//
// The board model is made on the first Board() call; register other collaborators (another
// generator or matcher, the item-target progress) on the locator before that: the first
// registration wins.

#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/ScriptedRandomNumbersModel.h"
#include "wexmoorswitchertest/StubSwitcherLevel.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TextBoard
{
public:
    enum EType : unsigned int
    {
        ABSENT = 501,
        STONE = 502,
        LOCK = 701,
        NO_MATCHES = 702,
        NO_REMOVAL = 703,
        FOLLOWER = 704,
        SPAWNER = 901,
    };

    // The level has no spawnables and 20 turns; tests add what they need.
    TextBoard() : level(0, 0, 20), columns(0), rows(0)
    {
        AddKinds();
        legend['.'] = {};
        for (unsigned int colour = 1; colour <= 6; ++colour)
        {
            legend[static_cast<char>('a' + colour - 1)] = {colour};
            legend[static_cast<char>('A' + colour - 1)] = {colour, LOCK};
        }
        legend['#'] = {ABSENT};
        legend['X'] = {STONE};
        legend['S'] = {SPAWNER};
        legend['s'] = {1, SPAWNER};
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::FacetManager, GenericSwitcher::FacetManager>(&facetManager);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::EntityDescriptionsModel,
                                           GenericSwitcher::EntityDescriptionsModel>(&kinds.model);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IBoardObjectFactory, GenericSwitcher::BoardObjectFactory>(
            &kinds.factory);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::RandomNumbersModel, ScriptedRandomNumbersModel>(&random);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::ISwitcherLevel, StubSwitcherLevel>(&level);
        locator.RegisterSingleton<GenericSwitcher::TransformBoardObjectDueToMatchHelper,
                                  GenericSwitcher::TransformBoardObjectDueToMatchHelper>();
        locator.RegisterUnmanagedValue("numberOfColumns", &columns);
        locator.RegisterUnmanagedValue("numberOfRows", &rows);
    }

    explicit TextBoard(const char* text) : TextBoard() { Load(text); }

    // What a character stands for: the types standing in its cell, in this order.
    void Define(char character, const std::vector<unsigned int>& typeIds) { legend[character] = typeIds; }

    // Sets the board's size from the text when the board is not made yet, then puts the
    // objects of every cell on it. An unknown character fails the test.
    void Load(const char* text)
    {
        std::vector<std::string> lines = SplitLines(text);
        if (board == nullptr)
        {
            rows = static_cast<unsigned int>(lines.size());
            columns = lines.empty() ? 0 : static_cast<unsigned int>(lines[0].size());
        }
        for (unsigned int row = 0; row < lines.size(); ++row)
        {
            for (unsigned int column = 0; column < lines[row].size(); ++column)
            {
                const auto entry = legend.find(lines[row][column]);
                EXPECT_NE(entry, legend.end()) << "unknown board character '" << lines[row][column] << "'";
                if (entry == legend.end())
                    continue;
                for (unsigned int typeId : entry->second)
                    Put(typeId, column, row);
            }
        }
    }

    // An object of the type in the cell, added to the facet manager (and so to the board).
    SP<GenericSwitcher::BoardObjectFacet> Put(unsigned int typeId, unsigned int column, unsigned int row)
    {
        SP<GenericSwitcher::BoardObjectFacet> object = kinds.MakeAt(typeId, column, row);
        EXPECT_FALSE(object.IsNull()) << "no test kind " << typeId;
        if (!object.IsNull())
            facetManager.AddEntity(object->GetEntity());
        return object;
    }

    // Registers the library's generator and line matcher unless the test registered others,
    // then makes the board.
    GenericSwitcher::BoardModel& Board()
    {
        if (board == nullptr)
        {
            locator.RegisterUnmanagedSingleton<GenericSwitcher::IMatcher, GenericSwitcher::StandardLinear3Matcher>(
                &matcher);
            locator.RegisterSingleton<GenericSwitcher::IBoardGenerator, GenericSwitcher::SimpleRandomBoardGenerator>();
            locator.RegisterSingleton<GenericSwitcher::IBoardModel, GenericSwitcher::BoardModel>();
            board = static_cast<GenericSwitcher::BoardModel*>(locator.Resolve<GenericSwitcher::IBoardModel>());
        }
        return *board;
    }

    GenericSwitcher::IBoardGenerator& Generator()
    {
        Board();
        return *locator.Resolve<GenericSwitcher::IBoardGenerator>();
    }

    // The board as text in the legend's characters; '?' for a cell whose objects no character
    // stands for, '.' for an empty one. Objects off the board are not shown.
    std::string ToText()
    {
        std::string text;
        for (unsigned int row = 0; row < rows; ++row)
        {
            for (unsigned int column = 0; column < columns; ++column)
                text += CharacterOf(TypesAt(column, row));
            text += '\n';
        }
        return text;
    }

    // The types in the cell in board order.
    std::vector<unsigned int> TypesAt(unsigned int column, unsigned int row)
    {
        std::vector<unsigned int> types;
        for (const SP<GenericSwitcher::BoardObjectFacet>& object :
             facetManager.GetFacetTypeInstancesNonConst<GenericSwitcher::BoardObjectFacet>())
        {
            if (object->HasTileCoordinatesColumnAndRow(column, row))
                types.push_back(object->GetTypeId());
        }
        return types;
    }

    SP<GenericSwitcher::MatchableFacet> MatchableAt(unsigned int column, unsigned int row)
    {
        return FirstAt<GenericSwitcher::MatchableFacet>(column, row);
    }
    SP<GenericSwitcher::SwappableFacet> SwappableAt(unsigned int column, unsigned int row)
    {
        return FirstAt<GenericSwitcher::SwappableFacet>(column, row);
    }

    template <typename T>
    SP<T> FirstAt(unsigned int column, unsigned int row)
    {
        for (const SP<T>& facet : facetManager.GetFacetTypeInstancesNonConst<T>())
        {
            if (facet->HasTileCoordinatesColumnAndRow(column, row))
                return facet;
        }
        return SP<T>();
    }

    // The matches drawn on the board's grid: the cells of the first match as '1', of the
    // second as '2', and so on; '.' elsewhere.
    std::string MatchGrid(const CVector<SP<GenericSwitcher::Match>>& matches) const
    {
        std::string grid;
        for (unsigned int row = 0; row < rows; ++row)
            grid += std::string(columns, '.') + '\n';
        for (int index = 0; index < matches.GetSize(); ++index)
        {
            for (const SP<GenericSwitcher::MatchableFacet>& matchable : matches[index]->GetMatchables())
            {
                const GenericSwitcher::TileCoordinates cell = matchable->GetTileCoordinates();
                if (cell.GetColumn() < columns && cell.GetRow() < rows)
                    grid[cell.GetRow() * (columns + 1) + cell.GetColumn()] = static_cast<char>('1' + index);
            }
        }
        return grid;
    }

    // Cells as "column,row" separated by spaces, in the list's order.
    template <typename T>
    static std::string Cells(const CVector<SP<T>>& facets)
    {
        std::string text;
        for (const SP<T>& facet : facets)
        {
            if (!text.empty())
                text += ' ';
            text += Cell(facet);
        }
        return text;
    }

    template <typename T>
    static std::string Cell(const SP<T>& facet)
    {
        if (facet.IsNull())
            return "none";
        const GenericSwitcher::TileCoordinates cell = facet->GetTileCoordinates();
        return std::to_string(cell.GetColumn()) + "," + std::to_string(cell.GetRow());
    }

    // Keeps every event of the type, as a copy made by the given function, in order.
    template <typename TEvent, typename TRecord>
    void Record(const CStringId& type, std::vector<TRecord>& records, std::function<TRecord(const TEvent&)> copy)
    {
        dispatcher.AddEventListener(type, [&records, copy](const Flash::Event& event)
                                    { records.push_back(copy(static_cast<const TEvent&>(event))); });
    }

    // Every event type dispatched, by name id, in order.
    void RecordTypes(const std::vector<CStringId>& types, std::vector<CStringId>& records)
    {
        for (const CStringId& type : types)
            dispatcher.AddEventListener(type,
                                        [&records](const Flash::Event& event) { records.push_back(event.GetType()); });
    }

    // Declared first so that the locator's objects may still use them while they go.
    Flash::EventDispatcher dispatcher;
    TestEntityKinds kinds;
    GenericSwitcher::FacetManager facetManager;
    ScriptedRandomNumbersModel random;
    StubSwitcherLevel level;
    GenericSwitcher::StandardLinear3Matcher matcher;
    unsigned int columns;
    unsigned int rows;
    Robotlegs::ServiceLocator locator;

private:
    void AddKinds()
    {
        static const char* const crop = "{\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": %u}, "
                                        "\"swappable\": {}, \"gravity\": {}, \"pathBlocking\": {}}";
        for (unsigned int colour = 1; colour <= 6; ++colour)
        {
            char components[256];
            std::snprintf(components, sizeof(components), crop, colour);
            kinds.Add(colour, components);
        }
        kinds.Add(ABSENT,
                  "{\"instanceId\": {}, \"tileCoordinates\": {}, \"emptySpaceView\": {}, \"pathBlocking\": {}}");
        kinds.Add(STONE, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"pathBlocking\": {}}");
        kinds.Add(LOCK, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {\"lockObjectInTile\": true}}");
        kinds.Add(NO_MATCHES,
                  "{\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {\"preventsMatchesAtTile\": true}}");
        kinds.Add(NO_REMOVAL,
                  "{\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {\"preventsObjectRemoval\": true}}");
        kinds.Add(FOLLOWER,
                  "{\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {\"followObjectFromTile\": true}}");
        kinds.Add(SPAWNER, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"spawner\": {}, \"tileShare\": {}}");
    }

    static std::vector<std::string> SplitLines(const char* text)
    {
        std::vector<std::string> lines;
        std::string line;
        for (const char* c = text; *c != '\0'; ++c)
        {
            if (*c == '\n')
            {
                lines.push_back(line);
                line.clear();
            }
            else
            {
                line += *c;
            }
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }

    char CharacterOf(std::vector<unsigned int> types) const
    {
        std::sort(types.begin(), types.end());
        for (const auto& entry : legend)
        {
            std::vector<unsigned int> candidate = entry.second;
            std::sort(candidate.begin(), candidate.end());
            if (candidate == types)
                return entry.first;
        }
        return '?';
    }

    std::map<char, std::vector<unsigned int>> legend;
    GenericSwitcher::BoardModel* board = nullptr;
};
