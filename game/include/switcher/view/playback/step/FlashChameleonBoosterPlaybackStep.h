#pragma once
// Blocking until it starts: the chameleon's tile flashes with "chameleon_tile_flash" for
// 0.3 s. COMPLETE at once, DESTROY when the flash ends.

#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardView;
class IAssetManager;
class TileEffectFlashHelper;

namespace Flash
{
class TimerManager;
}

class FlashChameleonBoosterPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float FLASH_SECONDS = 0.3f;

    FlashChameleonBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                      unsigned int chameleonId, Flash::TimerManager& timers, IAssetManager& assets);
    ~FlashChameleonBoosterPlaybackStep() override;
    void Start() override;

private:
    BoardView& board;
    unsigned int chameleonId;
    SP<TileEffectFlashHelper> flash;
    Flash::TimerManager& timers;
    IAssetManager& assets;
    bool completed;
    bool flashEnded;
};
