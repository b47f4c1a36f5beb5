#pragma once
// The boss level waiting to start and the difficulty chosen for it, kept while its power-up is
// bought.

class BossDifficultySelectionEnum;

class BossDifficultySelectionModel
{
public:
    BossDifficultySelectionModel() : levelId(0), difficulty(nullptr) {}

    void Set(unsigned int bossLevelId, const BossDifficultySelectionEnum* chosen)
    {
        levelId = bossLevelId;
        difficulty = chosen;
    }
    unsigned int GetLevelId() const { return levelId; }
    // Null until a difficulty is chosen.
    const BossDifficultySelectionEnum* GetDifficulty() const { return difficulty; }

private:
    unsigned int levelId;
    const BossDifficultySelectionEnum* difficulty;
};
