#pragma once
// One loaded music of the sound manager: its MP3 bytes kept in memory, decoded while it plays
// and streamed on an OpenAL source of its own, outside the effects' pool. It plays from the
// start, pauses and resumes where it was, and repeats as many times as asked; Update keeps
// its buffers filled.

#include "platform/CMp3Decoder.h"

#include <AL/al.h>

#include <vector>

class CMp3SoundHandle
{
public:
    static constexpr int NUM_BUFFERS = 4;
    static constexpr int BUFFER_BYTES = 32 * 1024;

    // Checks the bytes (a bad file is logged once and never plays). Without output nothing
    // is ever made on the device.
    CMp3SoundHandle(int handle, std::vector<unsigned char> bytes, const char* name, bool output);
    ~CMp3SoundHandle();
    CMp3SoundHandle(const CMp3SoundHandle&) = delete;
    CMp3SoundHandle& operator=(const CMp3SoundHandle&) = delete;

    // Repeats after the first pass: -1 for ever. Applies to a playing music too.
    void SetLoops(int loops);
    // wait: another application plays audio, so the music only waits. Otherwise a paused
    // music resumes, a playing one plays on, and a stopped one starts from its beginning.
    void Play(bool wait);
    void Pause(bool wait);
    // Stops and rewinds to the beginning.
    void Stop(bool wait);
    // Refills the played buffers; repeats or ends at the end of the stream.
    void Update();

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsWaitingForOtherAudio() const { return waitingForOtherAudio; }
    bool IsInterrupted() const { return interrupted; }
    void SetInterrupted(bool value) { interrupted = value; }
    bool IsValid() const { return decoder.IsOpen(); }
    int GetHandle() const { return handle; }
    // How often it was started from its beginning by Play, and how often its stream was
    // decoded from the beginning, repeats included (decoding runs ahead of what is heard).
    int GetStarts() const { return starts; }
    int GetPasses() const { return passes; }

private:
    bool EnsureSource();
    void Start();
    // Fills the buffer from the stream, repeating it when loops are left; false at the end.
    bool Fill(ALuint buffer);
    void ClearQueue();

    int handle;
    std::vector<unsigned char> bytes;
    CMp3Decoder decoder;
    std::vector<unsigned char> pcm;
    bool output;
    bool sourceMade;
    ALuint source;
    ALuint buffers[NUM_BUFFERS];
    int loops;
    int loopsLeft;
    int starts;
    int passes;
    bool playing;
    bool ended;
    bool waitingForOtherAudio;
    bool paused;
    bool interrupted;
};
