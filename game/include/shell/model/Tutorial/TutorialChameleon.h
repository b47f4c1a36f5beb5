#pragma once
// The chameleon: at the start of level 10, whose board holds the first chameleons, and on the
// first use of the chameleon booster before level 33, which puts chameleons anywhere on the board.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialChameleon : public Tutorial
{
public:
    // The overlay shown after the booster: it frames the whole board, where the booster's
    // chameleons may stand.
    static const char* const BOOSTER_OVERLAY;

    TutorialChameleon(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

protected:
    const CString& StartScene() const override { return afterBooster ? boosterOverlay : GetTutorialOverlayClassName(); }
    bool ComesAfterLessonsStartedWithIt() const override { return boosterLessonOwed; }

private:
    CString boosterOverlay;
    // Whether the hook that last asked to start was the booster's use, or the start owing its lesson.
    bool afterBooster;
    // The booster's lesson was left unfinished and not started since.
    bool boosterLessonOwed;
};
