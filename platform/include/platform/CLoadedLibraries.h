#pragma once
// Shared objects loaded at run time by the libraries the host calls (the GL driver that SDL's
// window loads, the display's client libraries), kept loaded for the rest of the process.

#include <string>
#include <vector>

class CLoadedLibraries
{
public:
    // The paths of the shared objects loaded now (the executable itself has none).
    static std::vector<std::string> Names();
    // Makes every shared object loaded now stay loaded until the process ends, whatever later
    // closes it. Returns how many were named and kept.
    static int KeepLoaded();
};
