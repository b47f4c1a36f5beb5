#pragma once
// Names one running particle effect by its slot key. A handle that once finds nothing forgets
// its key, so it stays invalid even if the key were given out again.

class CParticleEffect;
class CParticleSystem;

class CParticleEffectHandle
{
public:
    CParticleEffectHandle() : key(-1), system(nullptr) {}
    CParticleEffectHandle(int key, CParticleSystem* system) : key(key), system(system) {}

    // Null when the effect is gone.
    CParticleEffect* GetEffect();
    bool IsValid() { return GetEffect() != nullptr; }
    // Ends emission; particles already out live their lives.
    void Stop();
    // Ends the effect at once.
    void Kill();
    // The effect exists and is still emitting.
    bool IsAlive();
    void SetPaused(bool paused);

    int GetKey() const { return key; }
    CParticleSystem* GetSystem() const { return system; }

private:
    int key;
    CParticleSystem* system;
};
