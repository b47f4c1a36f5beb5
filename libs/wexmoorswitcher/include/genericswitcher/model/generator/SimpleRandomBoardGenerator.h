#pragma once
// The board generator of most game modes: every object is a weighted draw over the level's
// spawnable types.

#include "genericswitcher/model/generator/IBoardGenerator.h"

#include <memory>

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class IBoardObjectFactory;
class ISwitcherLevel;
class RandomBoardObjectGenerator;
class RandomNumbersModel;

class SimpleRandomBoardGenerator : public IBoardGenerator
{
public:
    explicit SimpleRandomBoardGenerator(Robotlegs::ServiceLocator& locator);
    ~SimpleRandomBoardGenerator() override;

    // Takes the level's spawnable list as it is now, replacing an earlier one.
    void Initialize() override;
    // False before Initialize.
    bool Generate(IBoardModel& board) override;
    SP<BoardObjectFacet> CreateSpawnedBoardObject(IBoardModel& board) override;
    bool IsBoardInitialized() const override { return randomBoardObjectGenerator != nullptr; }

private:
    Robotlegs::ServiceLocator& locator;
    IBoardObjectFactory* factory;
    ISwitcherLevel* level;
    RandomNumbersModel* randomNumbers;
    std::unique_ptr<RandomBoardObjectGenerator> randomBoardObjectGenerator;
};
} // namespace GenericSwitcher
