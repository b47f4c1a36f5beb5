/*
 * Looks lessons up by id or group and tells whether one is active, scanning the list each time.
 */
#include "shell/model/Tutorial/TutorialModel.h"

SP<ITutorial> TutorialModel::GetTutorial(int id) const
{
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        if (tutorials[i]->GetTutorialId() == id)
            return tutorials[i];
    }
    // An unknown id gives a null pointer, which callers must test.
    return SP<ITutorial>();
}

CVector<SP<ITutorial>> TutorialModel::GetTutorialsInGroup(int groupId) const
{
    CVector<SP<ITutorial>> group;
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        if (tutorials[i]->GetTutorialGroupId() == groupId)
            group.PushBack(tutorials[i]);
    }
    return group;
}

bool TutorialModel::IsLessonRunning(const ITutorial* besides) const
{
    for (int i = 0; i < tutorials.GetSize(); ++i)
    {
        // The given lesson is left out of the check; a null argument leaves out none.
        if (tutorials[i].Get() != besides && tutorials[i]->IsActive())
            return true;
    }
    return false;
}
