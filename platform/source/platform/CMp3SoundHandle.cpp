/*
 * Streams one MP3 through an OpenAL source, using a small set of buffers that are filled with
 * decoded samples, queued, and refilled once played. Play starts or continues the stream; Update
 * must then be called regularly to keep the queue full and to notice the end. Fill rewinds the
 * decoder between passes while loops remain. The source is made at the first start, so a track
 * without output or a usable file simply never plays.
 */
#include "platform/CMp3SoundHandle.h"

#include "core/base/CLog.h"

#include <utility>

CMp3SoundHandle::CMp3SoundHandle(int handle, std::vector<unsigned char> bytes, const char* name, bool output)
    : handle(handle)
    , bytes(std::move(bytes))
    , output(output)
    , sourceMade(false)
    , source(0)
    , buffers{}
    , loops(-1)
    , loopsLeft(-1)
    , starts(0)
    , passes(0)
    , playing(false)
    , ended(false)
    , waitingForOtherAudio(false)
    , paused(false)
    , interrupted(false)
{
    // No bytes: the file could not be read, which is logged already.
    if (!this->bytes.empty())
        decoder.Open(this->bytes.data(), static_cast<unsigned int>(this->bytes.size()), name);
}

CMp3SoundHandle::~CMp3SoundHandle()
{
    if (!sourceMade)
        return;
    // OpenAL refuses to delete a buffer that is still attached to a source, so the source lets go
    // of the queue and is deleted first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(NUM_BUFFERS, buffers);
    alGetError();
}

bool CMp3SoundHandle::EnsureSource()
{
    if (sourceMade)
        return true;
    if (!output || !decoder.IsOpen())
        return false;
    // OpenAL keeps an error until it is read; an old one left here would pass for a failure of the
    // next call.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return false;
    alGenBuffers(NUM_BUFFERS, buffers);
    if (alGetError() != AL_NO_ERROR)
    {
        // With sourceMade still false, the next start tries again and the destructor has nothing
        // to delete.
        alDeleteSources(1, &source);
        CLog::Error("Music %d: no OpenAL buffers for its stream", handle);
        return false;
    }
    // Music is not placed in space: the listener hears it as it is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alGetError();
    sourceMade = true;
    return true;
}

// Counts repeats after the first pass, so 2 gives three passes in all; any negative value means
// endless.
void CMp3SoundHandle::SetLoops(int value)
{
    loops = value < 0 ? -1 : value;
    loopsLeft = loops;
}

void CMp3SoundHandle::Play(bool wait)
{
    interrupted = false;
    waitingForOtherAudio = wait;
    if (wait)
        return;
    // Playing stays true through a pause, which tells a paused track, continued here, from a
    // stopped one, started afresh. A track already sounding is left alone.
    if (playing && paused)
    {
        alSourcePlay(source);
        alGetError();
    }
    else if (!playing)
    {
        Start();
    }
    paused = false;
}

void CMp3SoundHandle::Pause(bool wait)
{
    waitingForOtherAudio = wait;
    if (playing && sourceMade)
    {
        alSourcePause(source);
        alGetError();
    }
    paused = true;
}

void CMp3SoundHandle::Stop(bool wait)
{
    waitingForOtherAudio = wait;
    ClearQueue();
    decoder.Rewind();
    playing = false;
    paused = false;
}

void CMp3SoundHandle::ClearQueue()
{
    if (!sourceMade)
        return;
    alSourceStop(source);
    // Detaching the buffer empties the source's queue, played or not.
    alSourcei(source, AL_BUFFER, 0);
    alGetError();
}

void CMp3SoundHandle::Start()
{
    if (!EnsureSource())
        return;
    ClearQueue();
    decoder.Rewind();
    loopsLeft = loops;
    ended = false;
    ++starts;
    ++passes;
    int queued = 0;
    for (ALuint buffer : buffers)
    {
        if (!Fill(buffer))
            break;
        alSourceQueueBuffers(source, 1, &buffer);
        ++queued;
    }
    alSourcePlay(source);
    playing = queued > 0 && alGetError() == AL_NO_ERROR;
}

bool CMp3SoundHandle::Fill(ALuint buffer)
{
    if (ended)
        return false;
    pcm.resize(BUFFER_BYTES);
    int got = decoder.Read(pcm.data(), BUFFER_BYTES);
    // The decoder is rewound only after a read that gave nothing, so a pass may end in a short
    // buffer and the next begins in its own. An endless track's -1 is never counted down. If even
    // the new pass yields nothing, the stream ends instead of rewinding forever.
    if (got == 0 && loopsLeft != 0 && decoder.Rewind())
    {
        if (loopsLeft > 0)
            --loopsLeft;
        ++passes;
        got = decoder.Read(pcm.data(), BUFFER_BYTES);
    }
    if (got == 0)
    {
        ended = true;
        return false;
    }
    const ALenum format = decoder.GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm.data(), got, decoder.GetSampleRate());
    return alGetError() == AL_NO_ERROR;
}

void CMp3SoundHandle::Update()
{
    if (!playing || paused || !sourceMade)
        return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // A buffer that cannot be refilled stays out of the queue, so at the end of the track the
    // queue drains to nothing.
    for (; processed > 0; --processed)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (Fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
    }
    // A source that has played its whole queue stops and does not restart by itself when buffers
    // are added.
    ALint state = AL_STOPPED;
    ALint queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING)
    {
        // Ran dry between two frames: go on with what is queued, or end when nothing is.
        if (queued > 0)
            alSourcePlay(source);
        else
            playing = false;
    }
    alGetError();
}
