/*
 * Plays sounds through OpenAL: PCM effects are loaded whole into buffers and share a fixed set of
 * sources, while each MP3 track streams through its own CMp3SoundHandle. One counter numbers both
 * kinds, and calls look a handle up in the two maps. An effect remembers the source it last played
 * on and sourceBindings remembers the effect, so the two records must change together. Without a
 * device or context, sounds still load and get handles but stay silent. PrepareOutput has to run
 * before the first OpenAL call, and Update regularly while music plays.
 */
#include "platform/CSoundManager.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "core/sound/CWaveFile.h"
#include "platform/CMp3SoundHandle.h"

#include <AL/alext.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Pausing the device stops its mixing altogether; merely suspending a context holds its
// updates while the sources sound on. Both are optional extensions, looked up at run time.
void PauseDevice(ALCdevice* device, bool pause)
{
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return;
    const char* name = pause ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    LPALCDEVICEPAUSESOFT call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name));
    if (call != nullptr)
        call(device);
}

// The ALSA library writes its complaints to stderr unless given a handler of its own; they
// reach our log at debug level.
void QuietAlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...)
{
    // Longer messages are cut to 255 characters.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    CLog::Debug("Sound: ALSA %s:%d (%s) %d: %s", file != nullptr ? file : "", line, function != nullptr ? function : "",
                error, text);
}

// OpenAL Soft loads the ALSA library itself when it probes for devices; loaded here first, the
// same library gets the handler. Left loaded for the process.
void QuietAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr)
        return;
    // Must match the ALSA library's own handler type, variable arguments included, since dlsym
    // checks no types.
    typedef void (*FHandler)(const char*, int, const char*, int, const char*, ...);
    typedef int (*FSetHandler)(FHandler);
    FSetHandler setHandler = reinterpret_cast<FSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr)
        setHandler(&QuietAlsaMessage);
}
} // namespace

void CSoundManager::PrepareOutput(bool headless)
{
    // OpenAL Soft reads both when it is first called.
    if (headless)
        setenv("ALSOFT_DRIVERS", "null", 0);
    // A level already set in the environment is kept, and ALSA's messages then stay on stderr as
    // well.
    if (std::getenv("ALSOFT_LOGLEVEL") == nullptr)
    {
        setenv("ALSOFT_LOGLEVEL", "0", 1);
        QuietAlsa();
    }
}

CSoundManager::CSoundManager(const char* deviceName)
    : nextHandle(0)
    , device(nullptr)
    , context(nullptr)
    , otherAudioPlaying(false)
    , suspended(false)
    , sources{}
    , sourcesCreated(false)
    , musicEnabled(true)
    , deviceName(deviceName)
{
    // -1 marks a source that is bound to no sound. Init can return before it sets these, so they
    // are set here first.
    for (int& binding : sourceBindings)
        binding = -1;
    Init();
}

CSoundManager::~CSoundManager()
{
    // Suspend leaves no context current, and the OpenAL calls below act on the current one.
    if (context != nullptr)
        alcMakeContextCurrent(context);
    // Order matters: an effect's buffer can be deleted only once no source holds it, and the music
    // handles free sources and buffers of their own, so all of this comes before the context goes,
    // and the context before its device.
    for (auto& [handle, sound] : pcmSounds)
    {
        StopPcm(handle);
        DetachPcm(handle);
        if (sound.buffer != 0)
            alDeleteBuffers(1, &sound.buffer);
    }
    pcmSounds.clear();
    for (auto& [handle, music] : mp3Sounds)
        delete music;
    mp3Sounds.clear();
    if (sourcesCreated)
        alDeleteSources(NUM_SOURCES, sources);
    if (context != nullptr)
    {
        alGetError();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr)
        alcCloseDevice(device);
}

// Can be called again after a failure: a device that did open is kept and reused, and the context
// is back to null.
bool CSoundManager::Init()
{
    if (context != nullptr)
        return true;
    if (device == nullptr)
        device = alcOpenDevice(deviceName);
    if (device == nullptr)
    {
        CLog::Warning("Sound: no audio output device could be opened; the game plays silently");
        return false;
    }
    context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
    {
        if (context != nullptr)
            alcDestroyContext(context);
        context = nullptr;
        CLog::Warning("Sound: no audio context could be made; the game plays silently");
        return false;
    }
    // The plain specifier names the library; the full one names the output.
    const bool fullNames = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* opened = alcGetString(device, fullNames ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    CLog::Info("Sound: playing on \"%s\"", opened != nullptr ? opened : "");
    alGetError();
    alGenSources(NUM_SOURCES, sources);
    if (alGetError() != AL_NO_ERROR)
    {
        CLog::Warning("Sound: the %d effect sources could not be made; effects play silently", NUM_SOURCES);
        // Still a success: music makes its own sources. With sourcesCreated left false, the effect
        // paths do nothing.
        return true;
    }
    for (int& binding : sourceBindings)
        binding = -1;
    sourcesCreated = true;
    return true;
}

// Returns -1 only for an unknown type. A missing or unusable file still gets a valid handle, which
// plays nothing, so callers need no special case for it.
int CSoundManager::LoadSound(const char* path, ESoundType type)
{
    if (type != SOUND_TYPE_PCM && type != SOUND_TYPE_MP3)
        return -1;
    const char* name = path != nullptr ? path : "";
    // A missing or empty file is logged as it is read.
    CFileData file(name, true);
    const int handle = nextHandle++;
    if (type == SOUND_TYPE_MP3)
    {
        std::vector<unsigned char> bytes;
        // Copied because the decoder reads from these bytes for as long as the track lives, while
        // the file object ends with this call.
        if (file.IsLoaded())
            bytes.assign(file.GetData(), file.GetData() + file.GetSize());
        mp3Sounds[handle] = new CMp3SoundHandle(handle, std::move(bytes), name, HasOutput());
        return handle;
    }

    // Buffer 0 is OpenAL's "no buffer", and source -1 means not played yet.
    SPcmSound sound{0, -1};
    CWaveFile wave;
    const bool usable = file.IsLoaded() && wave.Parse(file.GetData(), file.GetSize(), name);
    if (HasOutput())
    {
        alGetError();
        alGenBuffers(1, &sound.buffer);
        if (alGetError() != AL_NO_ERROR)
            sound.buffer = 0;
        else if (usable && wave.GetDataSize() > 0)
        {
            const bool stereo = wave.GetChannels() > 1;
            // Any depth other than 8 is handed over as 16-bit samples.
            const bool wide = wave.GetBitsPerSample() != 8;
            const ALenum format =
                stereo ? (wide ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8) : (wide ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
            alBufferData(sound.buffer, format, wave.GetData(), wave.GetDataSize(), wave.GetSampleRate());
            if (alGetError() != AL_NO_ERROR)
                CLog::Error("Sound \"%s\": the output refused its samples; it plays nothing", name);
        }
    }
    pcmSounds[handle] = sound;
    return handle;
}

bool CSoundManager::IsSourcePlaying(int index) const
{
    ALint state = AL_STOPPED;
    alGetSourcei(sources[index], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Gives the highest free index, since the loop runs on after a hit: with 1 and 2 free it returns
// 2. A source that has finished counts as free although it is still bound to its last sound. -1
// means all are playing.
int CSoundManager::NextAvailableSource() const
{
    int chosen = -1;
    for (int i = 0; i < NUM_SOURCES; ++i)
        if (!IsSourcePlaying(i))
            chosen = i;
    return chosen;
}

void CSoundManager::PlaySound(int handle, int playCount)
{
    // A request made while suspended is dropped, not kept for Resume.
    if (handle == -1 || suspended)
        return;
    auto music = mp3Sounds.find(handle);
    if (music != mp3Sounds.end())
    {
        // The play count becomes a number of repeats: 3 plays gives 2, and 0 gives -1, which loops
        // endlessly.
        music->second->SetLoops(playCount - 1);
        // While other audio plays, this only marks the track as waiting; Update starts it later.
        music->second->Play(otherAudioPlaying);
        return;
    }
    auto pcm = pcmSounds.find(handle);
    if (pcm == pcmSounds.end() || !sourcesCreated)
        return;
    const int index = NextAvailableSource();
    if (index < 0)
    {
        CLog::Debug("Sound %d: all %d sources are playing; dropped", handle, NUM_SOURCES);
        return;
    }
    // The chosen source may still be recorded as its former sound's, and GetState would then
    // report that sound as playing when the new one is. The index is compared because the former
    // sound may have moved on to another source since.
    const int previous = sourceBindings[index];
    if (previous != -1)
    {
        auto owner = pcmSounds.find(previous);
        if (owner != pcmSounds.end() && owner->second.source == index)
            owner->second.source = -1;
    }
    const ALuint source = sources[index];
    alGetError();
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(pcm->second.buffer));
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    // For effects only a count of 0 loops; any other count plays once.
    alSourcei(source, AL_LOOPING, playCount == 0 ? AL_TRUE : AL_FALSE);
    // One check covers all the settings above, because OpenAL holds the first error until it is
    // read. On failure both records are cleared, so neither side points at a source that never
    // started.
    if (alGetError() == AL_NO_ERROR)
    {
        sourceBindings[index] = handle;
        pcm->second.source = index;
        alSourcePlay(source);
        alGetError();
    }
    else
    {
        sourceBindings[index] = -1;
        pcm->second.source = -1;
        alSourcei(source, AL_BUFFER, 0);
        alGetError();
    }
}

void CSoundManager::StopPcm(int handle)
{
    if (!sourcesCreated)
        return;
    // Goes by the bindings and not by the sound's own source, which names only the latest: a sound
    // played twice in quick succession sounds on two sources, and both must stop.
    for (int i = 0; i < NUM_SOURCES; ++i)
        if (sourceBindings[i] == handle && IsSourcePlaying(i))
            alSourceStop(sources[i]);
    alGetError();
}

// Call StopPcm first, as OpenAL refuses to change the buffer of a playing source. The sound's own
// source index is left as it was, so this suits only a sound that is about to be removed.
void CSoundManager::DetachPcm(int handle)
{
    if (!sourcesCreated)
        return;
    for (int i = 0; i < NUM_SOURCES; ++i)
    {
        if (sourceBindings[i] != handle)
            continue;
        alSourcei(sources[i], AL_BUFFER, 0);
        sourceBindings[i] = -1;
    }
    alGetError();
}

void CSoundManager::StopSound(int handle)
{
    auto music = mp3Sounds.find(handle);
    if (music != mp3Sounds.end())
        music->second->Stop(false);
    else if (pcmSounds.count(handle) != 0)
        StopPcm(handle);
}

int CSoundManager::GetState(int handle)
{
    if (handle == -1 || suspended)
        return STATE_STOPPED;
    auto music = mp3Sounds.find(handle);
    if (music != mp3Sounds.end())
        return music->second->IsPlaying() ? STATE_PLAYING : STATE_STOPPED;
    auto pcm = pcmSounds.find(handle);
    // The index check also guards the array access in IsSourcePlaying, which does not test its
    // argument.
    if (pcm == pcmSounds.end() || pcm->second.source < 0 || !sourcesCreated)
        return STATE_STOPPED;
    return IsSourcePlaying(pcm->second.source) ? STATE_PLAYING : STATE_STOPPED;
}

void CSoundManager::ReleaseSound(int handle)
{
    auto pcm = pcmSounds.find(handle);
    if (pcm != pcmSounds.end())
    {
        // The buffer can be deleted only after every source bound to it has stopped and let go.
        StopPcm(handle);
        DetachPcm(handle);
        if (pcm->second.buffer != 0)
        {
            alDeleteBuffers(1, &pcm->second.buffer);
            alGetError();
        }
        pcmSounds.erase(pcm);
        return;
    }
    auto music = mp3Sounds.find(handle);
    if (music != mp3Sounds.end())
    {
        delete music->second;
        mp3Sounds.erase(music);
    }
}

void CSoundManager::Update()
{
    if (suspended)
        return;
    // No other application's audio is reported here, so waiting music never waits long; the
    // rules stay as they are for hosts that report it.
    for (auto& [handle, music] : mp3Sounds)
    {
        // Pausing with true marks the track as waiting, which is what the branch below looks for
        // once the other audio has ended.
        if (otherAudioPlaying && music->IsPlaying())
            music->Pause(true);
        else if (!otherAudioPlaying && music->IsWaitingForOtherAudio() && !music->IsPlaying())
            music->Play(false);
        music->Update();
    }
}

void CSoundManager::Suspend()
{
    if (suspended)
        return;
    // Done while the context is still current, since stopping a track makes OpenAL calls. Tracks
    // that are not playing get no mark, so Resume leaves them silent.
    for (auto& [handle, music] : mp3Sounds)
    {
        if (!music->IsPlaying())
            continue;
        music->Stop(false);
        music->SetInterrupted(true);
    }
    // Set before the context check, so that a silent run also counts as suspended.
    suspended = true;
    if (context == nullptr)
        return;
    alcSuspendContext(context);
    PauseDevice(device, true);
    alcMakeContextCurrent(nullptr);
}

void CSoundManager::Resume()
{
    if (!suspended)
        return;
    if (context != nullptr)
    {
        // The reverse of Suspend: the context must be current again before any track restarts.
        alcMakeContextCurrent(context);
        alcProcessContext(context);
        PauseDevice(device, false);
    }
    suspended = false;
    // Suspend stopped these tracks, so they begin again from the start with their full loop count.
    // Play clears the mark, so a later Resume does not restart them again.
    for (auto& [handle, music] : mp3Sounds)
        if (music->IsInterrupted())
            music->Play(false);
}

// -1 covers music, unknown handles and effects without a source alike.
int CSoundManager::GetSourceIndex(int handle) const
{
    auto pcm = pcmSounds.find(handle);
    return pcm != pcmSounds.end() ? pcm->second.source : -1;
}

int CSoundManager::GetMusicStarts(int handle) const
{
    auto music = mp3Sounds.find(handle);
    return music != mp3Sounds.end() ? music->second->GetStarts() : 0;
}

int CSoundManager::GetMusicPasses(int handle) const
{
    auto music = mp3Sounds.find(handle);
    return music != mp3Sounds.end() ? music->second->GetPasses() : 0;
}

int CSoundManager::GetNumPlayingSources() const
{
    int playing = 0;
    // Without created sources there is nothing to ask OpenAL about, and the count stays 0.
    for (int i = 0; sourcesCreated && i < NUM_SOURCES; ++i)
        playing += IsSourcePlaying(i) ? 1 : 0;
    return playing;
}
