// Any bytes as a level of the game played on the headless level host: a board of crops,
// chameleons, founts, locks, eggs, sprouts and grumpy crops, maybe a steal creature, then swaps
// and booster uses at the cells the bytes choose, off the board included. Every move ends
// within its bound of frames; no crash, hang or leak.
//
// Bytes: the seed, the settings (bit 0: the rabbit steals; bits 1 to 3: moves), one byte per
// cell of the 8 x 8 board, then triples: a swap (a cell and a direction) or, one time in four,
// a booster (its id and a tile).
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/host/HeadlessLevelHost.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellBoosterFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#ifndef GRELL_RES_DIR
#define GRELL_RES_DIR "res"
#endif

namespace
{
const unsigned int SIZE = 8;
// A move that has not ended after this many frames hangs.
const int MOVE_FRAMES = 3000;

// What a cell byte puts in its cell, besides the spawner of the top row.
const std::vector<unsigned int> CELLS[] = {{},       {},    {1},   {2},   {3}, {4},   {5},   {6},
                                           {1, 502}, {718}, {706}, {702}, {7}, {721}, {501}, {2, 705}};

// One host for the process: its entity descriptions are read once.
HeadlessLevelHost& Host()
{
    static HeadlessLevelHost* host = []()
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        return new HeadlessLevelHost();
    }();
    return *host;
}

const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& Boosters()
{
    static CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    static const bool read = GrellBoosterFile::Read(GRELL_RES_DIR "/boosters.json", 255, boosters);
    if (!read)
        std::abort();
    return boosters;
}

SP<GrellSwitcherLevelDTO> MakeLevel(const uint8_t* cells, unsigned int turns, bool steals)
{
    CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>> spawnables;
    for (unsigned int type : {1u, 2u, 3u, 4u, 6u, 7u, 721u})
        spawnables.PushBack(SP<const GenericSwitcher::SwitcherSpawnableItemDTO>(
            new GenericSwitcher::SwitcherSpawnableItemDTO(type, type < 7 ? 100 : 10, 0, 0)));
    CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>> targets;
    targets.PushBack(
        SP<const GenericSwitcher::SwitcherItemTargetDTO>(new GenericSwitcher::SwitcherItemTargetDTO(1, 15)));
    targets.PushBack(
        SP<const GenericSwitcher::SwitcherItemTargetDTO>(new GenericSwitcher::SwitcherItemTargetDTO(6, 15)));
    CVector<unsigned int> thresholds;
    thresholds.PushBack(50);
    CVector<CVector<unsigned int>> board;
    for (unsigned int cell = 0; cell < SIZE * SIZE; ++cell)
    {
        CVector<unsigned int> ids;
        const std::vector<unsigned int>& kinds = CELLS[cells[cell] % (sizeof(CELLS) / sizeof(CELLS[0]))];
        if (cell < SIZE && (kinds.empty() || kinds[0] != 501))
            ids.PushBack(901);
        for (unsigned int kind : kinds)
            ids.PushBack(kind);
        board.PushBack(ids);
    }
    SP<GrellSwitcherLevelDTO> level(new GrellSwitcherLevelDTO(
        5, 1, turns, spawnables, thresholds, targets, board, &GrellGameModeEnum::GRELL_CLASSIC,
        SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(),
        CVector<CVector<GenericSwitcher::TileCoordinates>>()));
    level->SetStealTypeId(steals ? 716 : 0);
    return level;
}

struct SPlay
{
    bool ended = false;
    bool moving = false;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 2 + SIZE * SIZE || size > 4096)
        return 0;
    HeadlessLevelHost& host = Host();
    host.SetRecording(false);
    host.Build(MakeLevel(data + 2, 3 + (data[1] >> 1) % 8, (data[1] & 1) != 0), data[0]);
    host.Parameters().GetBoosters() = Boosters();
    SPlay play;
    Flash::IEventDispatcher& dispatcher = host.LevelDispatcher();
    dispatcher.AddEventListener(GenericSwitcher::PlayerMoveEvent::STARTED,
                                [&play](const Flash::Event&) { play.moving = true; });
    dispatcher.AddEventListener(GenericSwitcher::PlayerMoveEvent::ENDED,
                                [&play](const Flash::Event&) { play.moving = false; });
    dispatcher.AddEventListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE,
                                [&play](const Flash::Event&) { play.ended = true; });
    dispatcher.AddEventListener(GenericSwitcher::GameEvent::GAME_ENDED,
                                [&play](const Flash::Event&) { play.ended = true; });
    host.Startup();

    for (size_t at = 2 + SIZE * SIZE; at + 2 < size && !play.ended; at += 3)
    {
        GenericSwitcher::IBoardModel& board = host.Resolve<GenericSwitcher::IBoardModel>();
        if (data[at] % 4 == 0)
        {
            const unsigned int booster = data[at + 1] % 9;
            // Columns and rows up to 9, and the cell above the top row.
            const GenericSwitcher::TileCoordinates tile(data[at + 2] % 10,
                                                        data[at + 2] >= 250 ? 0xFFFFFFFFu : (data[at + 2] / 10) % 10);
            dispatcher.DispatchEvent(
                GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, booster));
            dispatcher.DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
                GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tile));
            GenericSwitcher::SwitcherBoostersModel& boosters = host.Resolve<GenericSwitcher::SwitcherBoostersModel>();
            if (!play.moving && !boosters.GetSelectedBooster().IsNull())
                dispatcher.DispatchEvent(
                    GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, booster, true));
        }
        else
        {
            const unsigned int cell = data[at + 1] % (SIZE * SIZE);
            const unsigned int column = cell % SIZE;
            const unsigned int row = cell / SIZE;
            const int direction = data[at + 2] % 4;
            const unsigned int otherColumn = column + (direction == 0 ? 1u : direction == 1 ? 0xFFFFFFFFu : 0u);
            const unsigned int otherRow = row + (direction == 2 ? 1u : direction == 3 ? 0xFFFFFFFFu : 0u);
            if (!board.GetSwappableAtTilePosition(column, row).IsNull() &&
                !board.GetSwappableAtTilePosition(otherColumn, otherRow).IsNull())
                host.Swap(column, row, otherColumn, otherRow);
        }
        int frames = 0;
        for (; play.moving && !play.ended && frames < MOVE_FRAMES; ++frames)
            host.Frame();
        if (frames >= MOVE_FRAMES)
            std::abort();
    }
    host.Stop();
    return 0;
}
