#pragma once
// The player's result on one level, the star scores of a level, and the provider that reads
// those star scores from the omniverse text.

#include "core/containers/CVector.h"

namespace Derar
{
class CStarLevel
{
public:
    CStarLevel() = default;
    CStarLevel(int id, int score, int stars, bool locked, long long unlockTime = 0)
        : id(id), score(score), stars(stars), locked(locked), unlockTime(unlockTime)
    {
    }

    int id = 0;
    int score = 0;
    int stars = 0;
    bool locked = false;
    long long unlockTime = 0;
};

class CStarLevelDefinition
{
public:
    int id = 0;
    // Entry i is the score needed for i + 1 stars.
    CVector<int> starScores;
};

class IStarLevelProvider
{
public:
    virtual ~IStarLevelProvider() {}
    virtual const CVector<CStarLevelDefinition>& GetLevelDefinitions() const = 0;
};

class CStarLevelProvider : public IStarLevelProvider
{
public:
    // Reads the root object's "starlevel" object: one member per level, named by its id, whose
    // value is the array of star scores (a value that is not an integer counts 0). Members keep
    // their order; a text without that object gives no definitions, logged.
    void InitFromJson(const char* text, int length);
    bool IsInitialized() const { return initialized; }
    const CVector<CStarLevelDefinition>& GetLevelDefinitions() const override { return definitions; }

private:
    bool initialized = false;
    CVector<CStarLevelDefinition> definitions;
};
} // namespace Derar
