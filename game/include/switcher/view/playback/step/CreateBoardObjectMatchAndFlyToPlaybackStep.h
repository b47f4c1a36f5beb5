#pragma once
// The new object of the match counts for an item target: the matched views vanish as they
// arrive, and the step ends when the new object has finished cracking (its flight to the
// counter is a later step).

#include "switcher/view/playback/step/CreateBoardObjectMatchBasePlaybackStep.h"

#include <memory>

namespace GenericSwitcher
{
class AnimationController;
}

class CreateBoardObjectMatchAndFlyToPlaybackStep : public CreateBoardObjectMatchBasePlaybackStep
{
public:
    using CreateBoardObjectMatchBasePlaybackStep::CreateBoardObjectMatchBasePlaybackStep;
    ~CreateBoardObjectMatchAndFlyToPlaybackStep() override;

    void OnDisplayObjectMoved(unsigned int id) override;
    static CStringId GetSound(unsigned int createdTypeId);

protected:
    void Hatch() override;

private:
    void OnChickAnimationComplete();

    GenericSwitcher::AnimationController* controller = nullptr;
    std::weak_ptr<int> lifetime;
    unsigned long listenerId = 0;
    bool listening = false;
    bool completed = false;
};
