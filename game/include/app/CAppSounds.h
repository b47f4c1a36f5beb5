#pragma once
// The application's sound systems, made at the sound loading step: the sound registry over
// the host's sound manager, with the tables of the bundle, the game's music list and every
// effect loaded, and the sound service over both (the process-wide one). They go in the
// reverse order: the service before the registry it plays through. While they live, the
// buttons' click sounds play through the service.

#include "core/sound/CSilentSoundManager.h"
#include "genericswitcher/view/ISoundPlayer.h"

class CSounds;
class IFileLocator;
class ISoundManager;

namespace WexmoorCommon
{
class SoundService;
}

class CAppSounds
{
public:
    static constexpr const char* SOUNDS = "res/sound/sounds.xml";
    static constexpr const char* MUSIC = "res/sound/music.xml";
    // A sound that plays is not started again sooner than this.
    static constexpr int MIN_RESTART_MS = 100;

    // The manager and the locator are borrowed; without a manager nothing sounds, but every
    // call is answered. The loading is done here (LoadSounds).
    CAppSounds(ISoundManager* manager, IFileLocator* locator);
    ~CAppSounds();
    CAppSounds(const CAppSounds&) = delete;
    CAppSounds& operator=(const CAppSounds&) = delete;

    // Reads both tables, loads the game's music and then every effect; loading again (a
    // development reload) replaces what was loaded.
    void LoadSounds();

    CSounds* GetSounds() const { return sounds; }
    WexmoorCommon::SoundService* GetSoundService() const { return soundService; }

private:
    // The buttons' sound player, handing each sound to the service.
    class ServiceSoundPlayer : public GenericSwitcher::ISoundPlayer
    {
    public:
        explicit ServiceSoundPlayer(WexmoorCommon::SoundService*& service) : service(service) {}
        void PlaySound(const CStringId& sound) override;

    private:
        WexmoorCommon::SoundService*& service;
    };

    CSilentSoundManager silentManager;
    ISoundManager* manager;
    IFileLocator* locator;
    CSounds* sounds;
    WexmoorCommon::SoundService* soundService;
    ServiceSoundPlayer player;
};
