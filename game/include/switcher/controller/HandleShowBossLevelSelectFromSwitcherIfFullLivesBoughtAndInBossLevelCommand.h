#pragma once
// After a full set of lives was bought in a boss level, the shell's top bar comes back and the
// boss difficulties are offered again, the easy one chosen.

#include "core/base/SP.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class ISwitcherLevel;
}

class HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand : public Robotlegs::Command
{
public:
    HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand(
        Robotlegs::ServiceLocator& locator, const SP<GenericSwitcher::ISwitcherLevel>& level);

    void Execute() override;

private:
    SP<GenericSwitcher::ISwitcherLevel> level;
};
