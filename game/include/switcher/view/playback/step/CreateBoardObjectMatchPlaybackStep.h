#pragma once
// The new object of the match stays on the board: the matched views stay where they arrived,
// and the step ends as the new object starts to crack.

#include "switcher/view/playback/step/CreateBoardObjectMatchBasePlaybackStep.h"

class CreateBoardObjectMatchPlaybackStep : public CreateBoardObjectMatchBasePlaybackStep
{
public:
    using CreateBoardObjectMatchBasePlaybackStep::CreateBoardObjectMatchBasePlaybackStep;

    // By the new object's kind: a hatching chick or a cracking alligator; empty for others.
    static CStringId GetSound(unsigned int createdTypeId);

protected:
    void Hatch() override;
};
