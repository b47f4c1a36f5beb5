#pragma once
// The game's headless level host as the module tests use it: the shipped bundle for as long as
// it lives, a shell that counts two attempts on the current life, and levels written as text.
//
//     TestLevelHost host;
//     host.Start(TestLevelHost::MakeLevel(4, 1, {{1, 3}}, TestLevelHost::AppleBoard()));
//     host.Swap(2, 6, 2, 7);
//     host.RunUntilShellReceives(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED);

#include "core/platform/CFileFolders.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "switcher/host/HeadlessLevelHost.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"

#include <string>
#include <utility>
#include <vector>

#ifndef GRELL_RES_DIR
#define GRELL_RES_DIR "res"
#endif

// Set before the host loads its entity descriptions; the folder set before comes back after the
// host has gone, so that a test's own setting outlives the hosts it makes.
class ShippedBundle
{
public:
    ShippedBundle() : previous(CFileFolders::GetBundleDirectory()) { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    ~ShippedBundle() { CFileFolders::SetBundleDirectory(previous.c_str()); }

private:
    const std::string previous;
};

class TestLevelHost : private ShippedBundle, public HeadlessLevelHost
{
public:
    static constexpr unsigned int SPAWNER = 901;
    static constexpr unsigned int ABSENT = 501;

    TestLevelHost() { SetNumberOfAttempts(2); }

    void Start(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed = 7,
               const CVector<unsigned int>& instantBoosters = CVector<unsigned int>())
    {
        HeadlessLevelHost::Start(level, seed, instantBoosters);
    }

    void Build(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed = 7,
               const CVector<unsigned int>& instantBoosters = CVector<unsigned int>())
    {
        HeadlessLevelHost::Build(level, seed, instantBoosters);
    }

    // An object put into a cell of a level besides its crop: after the crop unless beforeCrop.
    struct SObject
    {
        unsigned int column;
        unsigned int row;
        unsigned int typeId;
        bool beforeCrop = false;
    };

    // A level on a board given row by row from the top: 'a' to 'f' are the crops 1 to 6, 'A' to
    // 'F' their grumpy kinds 7 to 12, '#' is no cell, '.' is left to the generator; every top
    // cell that is one carries a spawner. Crops 2 to 6 spawn. The targets are (crop, amount) pairs.
    static SP<GrellSwitcherLevelDTO>
    MakeLevel(unsigned int id, unsigned int turns, const std::vector<std::pair<unsigned int, unsigned int>>& targets,
              const std::vector<std::string>& rows,
              const GenericSwitcher::GameModeEnum* mode = &GrellGameModeEnum::GRELL_CLASSIC,
              const std::vector<unsigned int>& thresholds = {50, 75, 100}, const std::vector<SObject>& objects = {},
              const SP<const GenericSwitcher::ISwitcherGameModeConfiguration>& configuration =
                  SP<const GenericSwitcher::ISwitcherGameModeConfiguration>())
    {
        CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>> spawnables;
        for (unsigned int type = 2; type <= 6; ++type)
            spawnables.PushBack(SP<const GenericSwitcher::SwitcherSpawnableItemDTO>(
                new GenericSwitcher::SwitcherSpawnableItemDTO(type, 100, 0, 0)));
        CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>> itemTargets;
        for (const std::pair<unsigned int, unsigned int>& target : targets)
            itemTargets.PushBack(SP<const GenericSwitcher::SwitcherItemTargetDTO>(
                new GenericSwitcher::SwitcherItemTargetDTO(target.first, target.second)));
        CVector<unsigned int> scoreTargets;
        for (unsigned int threshold : thresholds)
            scoreTargets.PushBack(threshold);
        CVector<CVector<unsigned int>> boardState;
        for (unsigned int row = 0; row < rows.size(); ++row)
        {
            for (unsigned int column = 0; column < rows[row].size(); ++column)
            {
                const char cell = rows[row][column];
                CVector<unsigned int> ids;
                if (cell == '#')
                {
                    ids.PushBack(ABSENT);
                    boardState.PushBack(ids);
                    continue;
                }
                if (row == 0)
                    ids.PushBack(SPAWNER);
                for (const SObject& object : objects)
                {
                    if (object.beforeCrop && object.column == column && object.row == row)
                        ids.PushBack(object.typeId);
                }
                if (cell >= 'a' && cell <= 'f')
                    ids.PushBack(static_cast<unsigned int>(cell - 'a' + 1));
                else if (cell >= 'A' && cell <= 'F')
                    ids.PushBack(static_cast<unsigned int>(cell - 'A' + 7));
                for (const SObject& object : objects)
                {
                    if (!object.beforeCrop && object.column == column && object.row == row)
                        ids.PushBack(object.typeId);
                }
                boardState.PushBack(ids);
            }
        }
        return SP<GrellSwitcherLevelDTO>(
            new GrellSwitcherLevelDTO(id, 1, turns, spawnables, scoreTargets, itemTargets, boardState, mode,
                                      configuration, CVector<CVector<GenericSwitcher::TileCoordinates>>()));
    }

    // No run of three anywhere; three apples ('a') become a row at the bottom when the apple at
    // (2, 6) swaps down with (2, 7).
    static std::vector<std::string> AppleBoard()
    {
        return {"bcdefbcd", "defbcdef", "fbcdefbc", "cdefbcde", "efbcdefb", "bcdefbcd", "deabcdef", "aacdefbc"};
    }
};
