#pragma once
// Plays the game's short sounds by id (button clicks, switches). The application's sound
// service stands behind the process-wide instance; without one, nothing is heard.

#include "core/strings/CStringId.h"

namespace GenericSwitcher
{
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() {}
    virtual void PlaySound(const CStringId& sound) = 0;

    // Not owned; null plays nothing.
    static ISoundPlayer* mInstance;
};
} // namespace GenericSwitcher
