#pragma once
// Counts finished tutorials and stores a group once every tutorial of it has finished within
// one run of the game. The run list is never saved, so a lesson left half-way starts over after
// a restart.

#include "core/containers/CVector.h"

class IDerarService;
class TutorialModel;

namespace Robotlegs
{
class ServiceLocator;
}

class TutorialProgressionMediator
{
public:
    explicit TutorialProgressionMediator(Robotlegs::ServiceLocator& locator);

    void TutorialCompleted(int tutorialId);
    // True when the group is stored, or when the store knows every tutorial of it (also for a
    // group without tutorials). The run list is not asked.
    bool HasCompletedAllTutorialsInGroup(int groupId) const;

    const CVector<int>& GetCompletedThisRun() const { return completedThisRun; }

private:
    bool IsCompletedThisRun(int tutorialId) const;

    TutorialModel* tutorialModel;
    IDerarService* derarService;
    CVector<int> completedThisRun;
};
