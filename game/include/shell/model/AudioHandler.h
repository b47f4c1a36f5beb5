#pragma once
// The read-only face of the audio settings that screens and sound code are given.

#include "app/IAudioHandler.h"

class AudioSettings;

class AudioHandler : public IAudioHandler
{
public:
    // The settings are borrowed and outlive the handler.
    explicit AudioHandler(const AudioSettings& settings) : settings(settings) {}

    bool GetSound() const override;
    bool GetMusic() const override;

private:
    const AudioSettings& settings;
};
