#pragma once
// Plays one sound in playback order, unless a sound of its type is playing already.

#include "core/strings/CStringId.h"
#include "genericswitcher/view/playback/PlaybackStep.h"

namespace WexmoorCommon
{
class SoundService;
}

class PlaySoundPlayBackStep : public GenericSwitcher::PlaybackStep
{
public:
    // A null service plays nothing.
    PlaySoundPlayBackStep(WexmoorCommon::SoundService* soundService, const CStringId& soundId)
        : PlaybackStep(true), soundService(soundService), soundId(soundId)
    {
    }
    void Start() override;
    const CStringId& GetSoundId() const { return soundId; }

private:
    WexmoorCommon::SoundService* soundService;
    CStringId soundId;
};
