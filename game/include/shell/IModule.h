#pragma once
// One screen of the game: it owns its service locator, context, communication and root scene
// object, and meets the shell only through its communication. Outside the game (tests, the level
// simulator) the headless level host stands in for the shell.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class CSceneObject;
class CStringId;
class Communication;
class ScreenLife;

namespace Robotlegs
{
class Context;
}

class IModule
{
public:
    virtual ~IModule() {}

    // Assets to load before the module is shown; every module of the game needs none.
    virtual const CVector<CString>& GetRequiredAssetUrls() const = 0;
    virtual SP<Communication> GetCommunication() = 0;
    // GorvaneSounds::NO_SOUND keeps the music that plays.
    virtual const CStringId& GetMusicSoundId() const = 0;
    virtual CSceneObject* GetSceneObject() = 0;
    virtual Robotlegs::Context* GetContext() = 0;
    virtual const CStringId& GetModuleName() const = 0;
    // The screen's own timers and its number on the owner of what stands on screen, which the
    // switch sets as it shows the module and ends as it leaves it; null for a module without.
    virtual ScreenLife* GetScreenLife() { return nullptr; }
};
