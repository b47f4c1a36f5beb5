#pragma once
// The engine systems (renderer, textures, sounds, fonts, localization, scene loader, input)
// that the application driver hands to screens and views.

class ICoreSystems
{
public:
    virtual ~ICoreSystems() {}
};
