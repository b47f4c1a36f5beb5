#pragma once
// Announces AppointmentTickEvent::TICK a little more than once a second of frame time, so that
// what shows refilling boosters and lives moves on. It stays quiet until the game services have
// started.

#include "robotlegs/Actor.h"

class CTimer;

class AppointmentTicker : public Robotlegs::Actor
{
public:
    explicit AppointmentTicker(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Actor(locator), lastTickTime(0), stopped(true)
    {
    }

    void Update(const CTimer& timer);

    bool IsStopped() const { return stopped; }
    // Nothing stops it again.
    void Start() { stopped = false; }

private:
    // Milliseconds of the frame clock's running time.
    unsigned int lastTickTime;
    bool stopped;
};
