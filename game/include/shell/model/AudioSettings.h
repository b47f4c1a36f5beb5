#pragma once
// The player's sound and music switches, kept per user as "AudioSettings.dat"; every toggle
// saves at once.

#include "localstorage/LocalStorageManager.h"
#include "robotlegs/Actor.h"

class AudioSettings : public IJsonSerialisable, public Robotlegs::Actor
{
public:
    static const CString mIdentifier;

    explicit AudioSettings(Robotlegs::ServiceLocator& locator);

    // A missing key keeps the switch on; a key of any type other than boolean turns it off.
    void FromJsonObject(const Json::CJsonNode* node) override;
    void AddToJsonNode(Json::CJsonNode& node) const override;
    CString GetIdentifier() const override { return mIdentifier; }

    bool GetSound() const { return sound; }
    bool GetMusic() const { return music; }
    void ToggleSound();
    void ToggleMusic();

private:
    bool sound;
    bool music;
};
