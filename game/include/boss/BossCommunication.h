#pragma once
// The boss pre-level screen's half of the bridge to the shell: the screen sends its difficulty
// choice, purchase requests and its end here; the shell sends it nothing.

#include "shell/Communication.h"

class BossCommunication : public Communication
{
public:
    explicit BossCommunication(Robotlegs::ServiceLocator& locator) : Communication(locator) {}
};
