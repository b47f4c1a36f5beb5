/*
 * Sets up the game's sound over the given manager, or over a silent one of its own when none is
 * given, so the rest works without checking for null. The constructor creates the sound library,
 * then the service that uses it, registers the player for global use and loads the sounds and
 * music. The destructor undoes this in reverse.
 */
#include "app/CAppSounds.h"

#include "app/GorvaneSounds.h"
#include "core/containers/CVector.h"
#include "core/sound/CSounds.h"
#include "core/sound/CSoundsLoader.h"
#include "wexmoorcommon/sound/SoundService.h"

CAppSounds::CAppSounds(ISoundManager* manager, IFileLocator* locator)
    : manager(manager != nullptr ? manager : &silentManager)
    , locator(locator)
    , sounds(nullptr)
    , soundService(nullptr)
    , player(soundService)
{
    sounds = new CSounds(this->manager, MIN_RESTART_MS);
    soundService = new WexmoorCommon::SoundService(*this->manager, sounds);
    GenericSwitcher::ISoundPlayer::mInstance = &player;
    LoadSounds();
}

CAppSounds::~CAppSounds()
{
    // Only its own registration is withdrawn; a player registered since then stays in place.
    if (GenericSwitcher::ISoundPlayer::mInstance == &player)
        GenericSwitcher::ISoundPlayer::mInstance = nullptr;
    delete soundService;
    delete sounds;
}

void CAppSounds::ServiceSoundPlayer::PlaySound(const CStringId& sound)
{
    // Without a service the request is dropped silently.
    if (service != nullptr)
        service->PlaySound(sound);
}

void CAppSounds::LoadSounds()
{
    CSoundsLoader::LoadSound(*sounds, SOUNDS, locator);
    CSoundsLoader::LoadMusic(*sounds, MUSIC, locator);
    // All the music the screens start, loaded once and kept.
    CVector<CStringId> music;
    music.PushBack(GorvaneSounds::Map);
    music.PushBack(GorvaneSounds::InGame);
    music.PushBack(GorvaneSounds::Boss_InGame);
    music.PushBack(GorvaneSounds::LevelFail);
    music.PushBack(GorvaneSounds::LevelWon);
    music.PushBack(GorvaneSounds::HeroMode);
    sounds->LoadMusic(music, false);
    sounds->LoadSounds();
}
