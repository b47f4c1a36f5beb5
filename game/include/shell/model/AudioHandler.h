#pragma once
// The read-only face of the audio settings that screens and sound code are given.

#include "app/IAudioHandler.h"

class AudioSettings;
namespace Robotlegs
{
class ServiceLocator;
}

class AudioHandler : public IAudioHandler
{
public:
    // The settings are borrowed and outlive the handler.
    explicit AudioHandler(const AudioSettings& settings) : settings(settings) {}
    // Over the audio settings of the locator's profile settings.
    explicit AudioHandler(Robotlegs::ServiceLocator& locator);

    bool GetSound() const override;
    bool GetMusic() const override;

private:
    const AudioSettings& settings;
};
