#pragma once
// A tutorial whose overlay appears a while after it starts, so that the player first sees what
// the lesson is about. Ending before then cancels the overlay: none appears after the end, and
// the input it would switch off is never left off.

#include "shell/model/Tutorial/Tutorial.h"

class DelayedOverlayTutorial : public Tutorial
{
public:
    DelayedOverlayTutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId,
                           const CString& overlayClassName, float delaySeconds);

    bool IsOverlayPending() const { return IsOverlayDue(); }

protected:
    // The board cell the overlay's frame is moved to once it is built (see
    // TutorialOverlayView::FrameCell), read from the hook's "column" and "row"; without them the
    // frame stays where the scene draws it.
    void FrameCellOf(const TutorialParameters& parameters);
    void OnOverlayCreated() override;

private:
    bool hasCell;
    unsigned int column;
    unsigned int row;
};
