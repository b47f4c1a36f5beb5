#pragma once
// The game's sound facade over the platform sound manager and the sound registry: plays
// effects by id, now or after a delay, starts music and switches sound and music. The one
// instance lives from the sound loading step until the application's updater goes, and is
// reachable process-wide through mInstance meanwhile.

#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"

#include <cstdint>

class CSounds;
class CTimer;
class ISoundManager;

namespace WexmoorCommon
{
class SoundService
{
public:
    // The last service made, until it is destroyed.
    static SoundService* mInstance;

    // Neither is owned; sounds may be null (nothing plays). The service becomes mInstance.
    SoundService(ISoundManager& manager, CSounds* sounds);
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // Around the application's loss and return of focus.
    void Suspend();
    void Resume();
    // Once per frame: the manager's update, then the delayed sounds that are due, in the order
    // they were asked for.
    void Update(const CTimer& timer);

    // Plays once.
    void PlaySound(const CStringId& id);
    // Plays once when seconds have passed on the engine clock (negative: at the next update).
    void PlaySoundDelayed(const CStringId& id, float seconds);
    // Plays once unless that sound is playing already, so that many objects asking together
    // sound once.
    void PlaySoundIfNoOtherOfThisTypeIsPlaying(const CStringId& id);
    void EnableSound(bool enabled);
    // Switching on starts the current music again.
    void EnableMusic(bool enabled);
    // Stops the other music and plays this one endlessly; it becomes the current music. The
    // no-music id (0) changes nothing.
    void StartMusic(const CStringId& id);
    bool IsMusicEnabled() const;

    const CStringId& GetCurrentMusic() const { return currentMusic; }
    int GetNumDelayedSounds() const { return delayedSounds.GetSize(); }

private:
    struct SDelayedSound
    {
        CStringId id;
        uint64_t requestMs;
        uint32_t delayMs;
    };

    ISoundManager& manager;
    CSounds* sounds;
    CVector<SDelayedSound> delayedSounds;
    CStringId currentMusic;
};
} // namespace WexmoorCommon
