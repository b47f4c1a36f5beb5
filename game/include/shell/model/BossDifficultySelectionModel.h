#pragma once
// The boss level waiting to start and the difficulty chosen for it, kept while its power-up is
// bought.

#include "vedozorari-common/items/ProductPackageType.h"

class BossDifficultySelectionEnum;

class BossDifficultySelectionModel
{
public:
    BossDifficultySelectionModel() : levelId(0), difficulty(nullptr) {}

    void Set(unsigned int bossLevelId, const BossDifficultySelectionEnum* chosen)
    {
        levelId = bossLevelId;
        difficulty = chosen;
        awaited = 0;
    }
    // The power-up package whose purchase, once complete, starts the level; 0 when none waits.
    // A purchase this run did not wait for starts nothing.
    void Await(Vedozorari::ProductPackageType package) { awaited = package; }
    Vedozorari::ProductPackageType GetAwaitedPackage() const { return awaited; }
    unsigned int GetLevelId() const { return levelId; }
    // Null until a difficulty is chosen.
    const BossDifficultySelectionEnum* GetDifficulty() const { return difficulty; }

private:
    unsigned int levelId;
    const BossDifficultySelectionEnum* difficulty;
    Vedozorari::ProductPackageType awaited = 0;
};
