#pragma once
// Blocking: damaged destructibles play their damage animations and take on their new stage's
// look, through a LoseHealthHelper; the step ends when the helper does.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "switcher/view/playback/LoseHealthHelper.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class LoseHealthPlaybackStep : public BoardPlaybackStep
{
public:
    LoseHealthPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                           const CVector<unsigned int>& ids, const CVector<CString>& names);
    ~LoseHealthPlaybackStep() override;
    void Start() override;

    const CVector<unsigned int>& GetIds() const { return ids; }
    const CVector<CString>& GetNames() const { return names; }

private:
    CVector<unsigned int> ids;
    CVector<CString> names;
    LoseHealthHelper helper;
    unsigned long listenerId;
    bool listening;
};
