#pragma once
// Blocking: the crops the chameleon raised count their badges up by one in two passes 0.2 s
// apart (never past their final quantity), with one plus-one sound; the step ends 0.2 s after
// the last badge (0.2 s after its start when there is nothing to count).

#include "core/containers/CVector.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float PASS_SECONDS = 0.2f;
    static constexpr int PASSES = 2;

    // Entry i of each list is crop i: its id, item value, badge before and after the effect.
    UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                                    IBoardView& boardView,
                                                                    const CVector<unsigned int>& ids,
                                                                    const CVector<unsigned int>& itemValues,
                                                                    const CVector<unsigned int>& before,
                                                                    const CVector<unsigned int>& after);
    void Start() override;

private:
    void OnUpdateBonusQuantity(unsigned int id, unsigned int quantity, int done, int total);

    CVector<unsigned int> ids;
    CVector<unsigned int> itemValues;
    CVector<unsigned int> shown;
    CVector<unsigned int> finals;
    int updatesDone;
};
