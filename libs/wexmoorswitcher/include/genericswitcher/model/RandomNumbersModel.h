#pragma once
// The level's random numbers. Every random choice of the board is drawn here in a fixed order,
// so one seed replays one game. Only the seed is saved: restoring a state restarts the
// sequence of that seed.

#include "core/math/CMtRandom.h"
#include "genericswitcher/model/IModel.h"

namespace GenericSwitcher
{
class RandomNumbersModel : public IModel
{
public:
    RandomNumbersModel();
    ~RandomNumbersModel() override;

    bool HasGameState() const override { return true; }
    // "seed"; missing or of the wrong kind it reads as 0. Re-seeds.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override { return "RandomNumbersModel"; }

    // A number in [0, n); 0 when n is 0.
    virtual unsigned int NextInt(unsigned int n);
    void SetSeed(unsigned int seed);
    unsigned int GetSeed() const { return seed; }

private:
    CMtRandom random;
    unsigned int seed;
};
} // namespace GenericSwitcher
