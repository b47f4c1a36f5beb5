#pragma once
// Makes the game's tutorials once, at start-up, in the order in which they hear every hook.

#include "core/base/SP.h"
#include "robotlegs/Command.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialModel.h"

class CreateTutorialsCommand : public Robotlegs::Command
{
public:
    explicit CreateTutorialsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

    template <typename T>
    void CreateTutorial(int tutorialId, int groupId)
    {
        if (tutorialModel != nullptr)
            tutorialModel->AddTutorial(SP<ITutorial>(new T(locator, tutorialId, groupId)));
    }

private:
    TutorialModel* tutorialModel;
};
