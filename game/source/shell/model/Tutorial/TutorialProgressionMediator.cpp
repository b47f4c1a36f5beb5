/*
 * Turns finished lessons into finished groups. Each completion is noted for this run, then the
 * lesson's group is looked up and reported to the service once all its members are done.
 */
#include "shell/model/Tutorial/TutorialProgressionMediator.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/service/IDerarService.h"

TutorialProgressionMediator::TutorialProgressionMediator(Robotlegs::ServiceLocator& locator)
    : tutorialModel(locator.Resolve<TutorialModel>()), derarService(locator.Resolve<IDerarService>())
{
}

void TutorialProgressionMediator::TutorialCompleted(int tutorialId)
{
    // Noted before the null checks, so the completion is kept for this run even if the model or
    // service is missing.
    completedThisRun.PushBack(tutorialId);
    if (tutorialModel == nullptr || derarService == nullptr)
        return;
    const SP<ITutorial> tutorial = tutorialModel->GetTutorial(tutorialId);
    if (tutorial.IsNull())
        return;
    const int groupId = tutorial->GetTutorialGroupId();
    const CVector<SP<ITutorial>> group = tutorialModel->GetTutorialsInGroup(groupId);
    for (int i = 0; i < group.GetSize(); ++i)
    {
        const int id = group[i]->GetTutorialId();
        // Either record is enough. In a group of lessons 10 and 11, finishing 10 stops at 11;
        // finishing 11 later finds both done and reports the group.
        if (!IsCompletedThisRun(id) && !derarService->IsTutorialCompleted(id))
            return;
    }
    derarService->TutorialGroupCompleted(groupId);
}

bool TutorialProgressionMediator::HasCompletedAllTutorialsInGroup(int groupId) const
{
    if (derarService == nullptr)
        return false;
    // A group the service already holds as completed is accepted without looking at its single
    // lessons.
    if (derarService->IsTutorialGroupCompleted(groupId))
        return true;
    if (tutorialModel == nullptr)
        return true;
    const CVector<SP<ITutorial>> group = tutorialModel->GetTutorialsInGroup(groupId);
    for (int i = 0; i < group.GetSize(); ++i)
    {
        if (!derarService->IsTutorialCompleted(group[i]->GetTutorialId()))
            return false;
    }
    return true;
}

bool TutorialProgressionMediator::IsCompletedThisRun(int tutorialId) const
{
    for (int i = 0; i < completedThisRun.GetSize(); ++i)
    {
        if (completedThisRun[i] == tutorialId)
            return true;
    }
    return false;
}
