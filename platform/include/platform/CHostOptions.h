#pragma once
// The command line of grell: the game's development tokens (-w, -h, -r, -f with a number),
// handed to the game as one text, and the host's own options.

#include <string>

class CHostOptions
{
public:
    // Parses argv; false with a message naming the fault for anything it does not know.
    static bool Parse(int argc, const char* const* argv, CHostOptions& options, std::string& error);
    static const char* GetUsage();

    bool help = false;
    // No window: EGL surfaceless rendering into a framebuffer, fixed time steps.
    bool headless = false;
    // Stop after this many drawn frames; 0 runs until the game or the user ends it.
    int frames = 0;
    // PNG of the last frame.
    std::string screenshot;
    // Scripted touches and events by frame.
    std::string input;
    // Let the development keys through to the game.
    bool debugKeys = false;
    // The resource bundle; empty: "res/" under the working folder.
    std::string res;
    // Documents under this folder and caches in its "cache/"; empty: the XDG folders.
    std::string data;
    // The network counts as unreachable from the start.
    bool offline = false;
    // A URL the game is asked to open, as a desktop entry passes it (%u); empty for none.
    std::string openUrl;
    // The level file played after loading; empty: the bundle's level 1.
    std::string level;
    // The level's first random seed, fixed when given: the same board every run.
    bool hasSeed = false;
    unsigned int seed = 0;
    // The development tokens, e.g. "-w 320 -h 480".
    std::string commandLine;
};
