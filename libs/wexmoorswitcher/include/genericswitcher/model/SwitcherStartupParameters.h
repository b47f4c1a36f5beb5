#pragma once
// What the shell hands the level module when it starts a level: the level, the boosters on
// offer, and the boosters to fire as soon as the game starts. The game extends it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class SwitcherBoosterDTO;
class SwitcherLevelDTO;

class SwitcherStartupParameters
{
public:
    explicit SwitcherStartupParameters(const SP<SwitcherLevelDTO>& level) : level(level) {}
    virtual ~SwitcherStartupParameters() {}

    const SP<SwitcherLevelDTO>& GetLevel() const { return level; }
    // Filled by the shell after construction.
    CVector<SP<SwitcherBoosterDTO>>& GetBoosters() { return boosters; }
    const CVector<SP<SwitcherBoosterDTO>>& GetBoosters() const { return boosters; }
    // Used in this order, one use per entry.
    CVector<unsigned int>& GetBoostersToUseInstantly() { return boostersToUseInstantly; }
    const CVector<unsigned int>& GetBoostersToUseInstantly() const { return boostersToUseInstantly; }

private:
    SP<SwitcherLevelDTO> level;
    CVector<SP<SwitcherBoosterDTO>> boosters;
    CVector<unsigned int> boostersToUseInstantly;
};
} // namespace GenericSwitcher
