#pragma once
// Every tutorial of the game, in the order they were made; that is also the order in which
// they hear each hook. The one place that says whether a lesson runs.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "shell/model/Tutorial/ITutorial.h"

class TutorialModel : public Robotlegs::Actor
{
public:
    explicit TutorialModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    void AddTutorial(const SP<ITutorial>& tutorial) { tutorials.PushBack(tutorial); }
    // The first with the id; empty when none.
    SP<ITutorial> GetTutorial(int id) const;
    // In list order; empty for a group without tutorials.
    CVector<SP<ITutorial>> GetTutorialsInGroup(int groupId) const;
    const CVector<SP<ITutorial>>& GetTutorials() const { return tutorials; }
    // Numbers the lessons' starts, so that those that come at once come in their order.
    unsigned long CountStart() { return ++starts; }
    // A lesson runs, other than the one given: what the screens ask before they act on their own
    // (the board's hint, a menu key).
    bool IsLessonRunning(const ITutorial* besides = nullptr) const;

private:
    CVector<SP<ITutorial>> tutorials;
    unsigned long starts = 0;
};
