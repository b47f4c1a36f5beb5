#pragma once
// Reads a level file of the bundle ("res/levels/levelN.json") into the level the board module
// is started with, as the shell's level loading would: the game's modes, the boss settings of
// the free difficulty, and the booster and steal names turned into ids. The level id and the
// star thresholds are not in the file and are given.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class GrellSwitcherLevelDTO;

class GrellSwitcherLevelFile
{
public:
    // False, with the reason logged, when the file is missing or no level; a description that
    // fails part-way still gives a level, empty from the failing member on.
    static bool Read(const char* path, unsigned int levelId, const CVector<unsigned int>& scoreTargets,
                     SP<GrellSwitcherLevelDTO>& level);
    static bool ReadText(const char* text, int length, const char* name, unsigned int levelId,
                         const CVector<unsigned int>& scoreTargets, SP<GrellSwitcherLevelDTO>& level);

    // The number in a file name such as "level12.json" (of a path, its last part); 0 without one.
    static unsigned int LevelIdFromFileName(const char* fileName);
    // The boosters a level file names ("suggestedBooster", "contextualBooster"): "PlusOne" 2,
    // "Hunter" 3, "Tractor" 4, "Shovel" 5, "CleanGrumpy" 7; fallback for the rest.
    static unsigned int BoosterIdFromName(const char* name, unsigned int fallback);
};
