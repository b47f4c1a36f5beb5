#pragma once
// A level's locator with a board of the game's shipped board objects, for the tests of the
// game's bonus and board rules. Crops are written as text, one character per cell:
//
//     GameBoard board("ab.\n"
//                     "cab\n");
//     board.Put(GameBoard::FOUNTAIN, 0, 0);
//
// 'a'..'f' are the crops of types 1..6 (apple, carrot, onion, strawberry, sun, water), 'g'..'l'
// their grumpy kinds 7..12, 'A'..'F' their sprouts 721..726, '.' an empty cell. Other kinds are
// put into cells by type. The level (targets, thresholds, mode)
// is the test's to set before the models are first resolved.

#include "core/platform/CFileFolders.h"
#include "gametest/GameTestLevel.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/IPassModel.h"
#include "switcher/model/PassModel.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/ScriptedRandomNumbersModel.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#ifndef GRELL_RES_DIR
#define GRELL_RES_DIR "res"
#endif

class GameBoard
{
public:
    enum EType : unsigned int
    {
        APPLE = 1,
        CARROT = 2,
        WATER = 6,
        LOCK = 502,
        GROWER = 701,
        EGG = 702,
        // The tile share that raises the crops standing in it.
        FOUNTAIN = 705,
        // The fount that sprays water crops when it goes, and what it leaves.
        FOUNT = 706,
        SPENT_FOUNT = 710,
        RABBIT = 716,
        CHAMELEON = 718,
    };

    explicit GameBoard(const char* text) : columns(0), rows(0), factory(descriptions)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::EntityDescriptionsModel,
                                           GenericSwitcher::EntityDescriptionsModel>(&descriptions);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::FacetManager, GenericSwitcher::FacetManager>(&facetManager);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IBoardObjectFactory, GenericSwitcher::BoardObjectFactory>(
            &factory);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::RandomNumbersModel, ScriptedRandomNumbersModel>(&random);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::ISwitcherLevel, GameTestLevel>(&level);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IMatcher, GenericSwitcher::StandardLinear3Matcher>(
            &matcher);
        locator.RegisterSingleton<GenericSwitcher::TransformBoardObjectDueToMatchHelper,
                                  GenericSwitcher::TransformBoardObjectDueToMatchHelper>();
        locator.RegisterSingleton<GenericSwitcher::IBoardGenerator, GenericSwitcher::SimpleRandomBoardGenerator>();
        locator.RegisterSingleton<GenericSwitcher::IBoardModel, GenericSwitcher::BoardModel>();
        locator.RegisterSingleton<GenericSwitcher::PlayerMovesModel, GenericSwitcher::PlayerMovesModel>();
        locator
            .RegisterSingleton<GenericSwitcher::IItemTargetProgressModel, GenericSwitcher::ItemTargetProgressModel>();
        locator.RegisterSingleton<IPassModel, PassModel>();
        locator.RegisterUnmanagedValue("numberOfColumns", &columns);
        locator.RegisterUnmanagedValue("numberOfRows", &rows);

        // The bundle folder a test set stays set for what it loads after the board.
        const std::string bundle = CFileFolders::GetBundleDirectory();
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        EntityDescriptionLoaderService(locator).Load();
        CFileFolders::SetBundleDirectory(bundle.c_str());

        std::vector<std::string> lines(1);
        for (const char* c = text; *c != '\0'; ++c)
        {
            if (*c == '\n')
                lines.emplace_back();
            else
                lines.back() += *c;
        }
        if (lines.back().empty())
            lines.pop_back();
        rows = static_cast<unsigned int>(lines.size());
        columns = lines.empty() ? 0 : static_cast<unsigned int>(lines[0].size());
        for (unsigned int row = 0; row < rows; ++row)
        {
            for (unsigned int column = 0; column < lines[row].size(); ++column)
            {
                const char cell = lines[row][column];
                if (cell >= 'a' && cell <= 'l')
                    Put(static_cast<unsigned int>(cell - 'a' + 1), column, row);
                else if (cell >= 'A' && cell <= 'F')
                    Put(static_cast<unsigned int>(cell - 'A' + 721), column, row);
                else
                    EXPECT_EQ(cell, '.') << "unknown board character";
            }
        }
    }

    // An object of the shipped kind in the cell, on the board.
    SP<GenericSwitcher::BoardObjectFacet> Put(unsigned int typeId, unsigned int column, unsigned int row)
    {
        SP<GenericSwitcher::BoardObjectFacet> object =
            factory.CreateBoardObject(typeId, GenericSwitcher::TileCoordinates(column, row));
        EXPECT_FALSE(object.IsNull()) << "no shipped kind " << typeId;
        if (!object.IsNull())
            facetManager.AddEntity(object->GetEntity());
        return object;
    }

    // Adds a kind of the test's own, written as an entity description file.
    void Describe(const std::string& json)
    {
        GenericSwitcher::StringToComponentDescriptionDTOClassMapping dtoMapping;
        GenericSwitcher::ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
        EntityDescriptionLoaderService::AddGameComponentDescriptionMappings(dtoMapping, descriptionMapping);
        const SP<GenericSwitcher::EntityDescriptionDTO> dto = GenericSwitcher::EntityDescriptionDTO::MakeFromJSON(
            json.c_str(), static_cast<unsigned int>(json.size()), dtoMapping);
        ASSERT_FALSE(dto.IsNull()) << json;
        descriptions.AddEntityDescription(GenericSwitcher::EntityDescription::MakeFromDTO(*dto, descriptionMapping));
    }

    GenericSwitcher::IBoardModel& Board() { return *locator.Resolve<GenericSwitcher::IBoardModel>(); }
    GenericSwitcher::PlayerMovesModel& Moves() { return *locator.Resolve<GenericSwitcher::PlayerMovesModel>(); }
    // The level's targets, as set on the level, counted from 0.
    GenericSwitcher::IItemTargetProgressModel& Progress()
    {
        GenericSwitcher::IItemTargetProgressModel& progress =
            *locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
        if (!progressReset)
            progress.Reset();
        progressReset = true;
        return progress;
    }

    // The object of the kind in the cell; empty when there is none.
    SP<GenericSwitcher::BoardObjectFacet> ObjectAt(unsigned int typeId, unsigned int column, unsigned int row)
    {
        for (const SP<GenericSwitcher::BoardObjectFacet>& object : Board().GetBoardObjectsAtTilePosition(column, row))
        {
            if (object->GetTypeId() == typeId)
                return object;
        }
        return SP<GenericSwitcher::BoardObjectFacet>();
    }

    // The kinds on the board, row by row: each cell's ids joined by '+', '.' for an empty cell.
    std::string Kinds()
    {
        std::string text;
        for (unsigned int row = 0; row < rows; ++row)
        {
            for (unsigned int column = 0; column < columns; ++column)
            {
                std::string cell;
                for (const SP<GenericSwitcher::BoardObjectFacet>& object :
                     Board().GetBoardObjectsAtTilePosition(column, row))
                    cell += (cell.empty() ? "" : "+") + std::to_string(object->GetTypeId());
                text += (column == 0 ? "" : " ") + (cell.empty() ? std::string(".") : cell);
            }
            text += '\n';
        }
        return text;
    }

    // The crop of the cell as its bonus counter; empty when there is none.
    SP<BonusAccumulatorFacet> CropAt(unsigned int column, unsigned int row)
    {
        for (const SP<GenericSwitcher::BoardObjectFacet>& object : Board().GetBoardObjectsAtTilePosition(column, row))
        {
            SP<BonusAccumulatorFacet> crop =
                GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::BoardObjectFacet,
                                                                      BonusAccumulatorFacet>(object);
            if (!crop.IsNull())
                return crop;
        }
        return SP<BonusAccumulatorFacet>();
    }

    // The bonus of every crop, row by row, '.' where no crop stands.
    std::string Bonuses()
    {
        std::string text;
        for (unsigned int row = 0; row < rows; ++row)
        {
            for (unsigned int column = 0; column < columns; ++column)
            {
                const SP<BonusAccumulatorFacet> crop = CropAt(column, row);
                text += crop.IsNull() ? '.' : static_cast<char>('0' + crop->GetBonusQuantity());
            }
            text += '\n';
        }
        return text;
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
            text += std::to_string(facet->GetTileCoordinates().GetColumn()) + "," +
                    std::to_string(facet->GetTileCoordinates().GetRow());
        }
        return text;
    }

    // Declared first so that the locator's objects may still use them while they go.
    Flash::EventDispatcher dispatcher;
    unsigned int columns;
    unsigned int rows;
    GenericSwitcher::EntityDescriptionsModel descriptions;
    GenericSwitcher::FacetManager facetManager;
    GenericSwitcher::BoardObjectFactory factory;
    ScriptedRandomNumbersModel random;
    GameTestLevel level;
    GenericSwitcher::StandardLinear3Matcher matcher;
    bool progressReset = false;
    Robotlegs::ServiceLocator locator;
};
