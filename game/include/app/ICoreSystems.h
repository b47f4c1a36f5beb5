#pragma once
// A stand-in until the application driver lands, which will hand the engine systems (renderer,
// textures, sounds, fonts, localization, scene loader, input) to screens and views; no members
// yet.

class ICoreSystems
{
public:
    virtual ~ICoreSystems() {}
};
