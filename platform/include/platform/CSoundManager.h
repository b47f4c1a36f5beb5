#pragma once
// The host's sound output: WAV effects on OpenAL Soft from a fixed pool of 32 sources, and MP3
// music decoded with libmpg123 and streamed, each on a source of its own. Without an output
// device (or a context) it still issues handles and answers every call, but plays nothing.
// There is no audio session here: other applications' audio never pauses the music.

#include "core/sound/ISoundManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>

class CMp3SoundHandle;

class CSoundManager : public ISoundManager
{
public:
    static constexpr int NUM_SOURCES = 32;

    // deviceName null opens the default output device; a name no backend knows leaves the
    // manager without output.
    explicit CSoundManager(const char* deviceName = nullptr);
    // Before any sound is opened, once per process: headless runs play on OpenAL Soft's null
    // output, and the audio library's own device-probing messages are kept quiet, so that a
    // machine without a device hears of it in one line of ours. What the user set in
    // ALSOFT_DRIVERS or ALSOFT_LOGLEVEL stays as it is.
    static void PrepareOutput(bool headless);

    ~CSoundManager() override;
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    void Update() override;
    int LoadSound(const char* path, ESoundType type) override;
    void ReleaseSound(int handle) override;
    void PlaySound(int handle, int playCount) override;
    void StopSound(int handle) override;
    int GetState(int handle) override;
    void Resume() override;
    void Suspend() override;
    void EnableMusic(bool enabled) override { musicEnabled = enabled; }
    bool IsMusicEnabled() override { return musicEnabled; }
    // False without an output device or context; the pool is made once when it is true.
    bool Init() override;

    bool HasOutput() const { return context != nullptr; }
    bool IsSuspended() const { return suspended; }
    // The pool index the effect last started on, -1 when its source was taken or it never
    // played.
    int GetSourceIndex(int handle) const;
    // How many sources of the effects' pool are playing.
    int GetNumPlayingSources() const;
    // How often a music was started from its beginning by a play; 0 for others.
    int GetMusicStarts(int handle) const;
    // How often its stream was decoded from the beginning, repeats included; 0 for others.
    int GetMusicPasses(int handle) const;

private:
    struct SPcmSound
    {
        ALuint buffer;
        // Index into the pool, -1 when none.
        int source;
    };

    bool IsSourcePlaying(int index) const;
    // The last source of the pool not playing, or -1 when all play.
    int NextAvailableSource() const;
    void StopPcm(int handle);
    void DetachPcm(int handle);

    int nextHandle;
    ALCdevice* device;
    ALCcontext* context;
    bool otherAudioPlaying;
    bool suspended;
    ALuint sources[NUM_SOURCES];
    bool sourcesCreated;
    bool musicEnabled;
    std::map<int, SPcmSound> pcmSounds;
    std::map<int, CMp3SoundHandle*> mp3Sounds;
    // The effect handle whose buffer each source of the pool holds, -1 for none.
    int sourceBindings[NUM_SOURCES];
    const char* deviceName;
};
