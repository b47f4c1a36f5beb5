#pragma once
// Switches the screen to a level read from a level file: the level module gets the shell's
// core systems, assets, name mappings and dialog coordinator, and with a seed given, the same
// board every time. A level the shell knows by the file's number keeps the shell's star
// thresholds and classic rewards, so that its result agrees with what the shell keeps and pays.

#include "core/containers/CVector.h"
#include "shell/controller/ChangeToModuleCommand.h"

#include <string>

class GrellSwitcherModule;

class ChangeToSwitcherModuleCommand : public ChangeToModuleCommand
{
public:
    // The star thresholds of a level read from a file whose number the shell does not know.
    static const CVector<unsigned int>& DefaultScoreTargets();

    // Before the module starts: its board is filled from this first seed, the same every run.
    static void UseSeed(GrellSwitcherModule& switcher, unsigned int seed);

    ChangeToSwitcherModuleCommand(Robotlegs::ServiceLocator& locator, const std::string& levelFile, bool hasSeed,
                                  unsigned int seed);

    // Nothing changes when the file holds no level; Succeeded tells.
    void Execute() override;
    bool Succeeded() const { return succeeded; }

private:
    std::string levelFile;
    bool hasSeed;
    unsigned int seed;
    bool succeeded;
};
