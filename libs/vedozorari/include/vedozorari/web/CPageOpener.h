#pragma once
// Opens a page outside the game, in the desktop's browser: the opener program (xdg-open) runs
// as a child process with the address as its one argument, started from an argument vector and
// never through a shell, so nothing in the address is ever interpreted. A thread reaps each
// child. Headless runs open nothing.

#include <string>

class CPageOpener
{
public:
    struct SSettings
    {
        // Looked up in PATH when it has no "/".
        std::string program = "xdg-open";
        // Where offline pages are found; ends in "/".
        std::string bundleDirectory;
        bool headless = false;
    };

    static void Configure(const SSettings& settings);
    static const SSettings& GetSettings();

    // Opens target; when the opener cannot start, or ends in failure, opens fallback instead
    // (when not empty), once. False when nothing could be started at all.
    static bool Open(const std::string& target, const std::string& fallback);

    // A file name in the bundle with no folder part: letters, digits, "_", "-" and ".", not
    // starting with "."; the full path of it, or empty.
    static std::string OfflinePagePath(const char* name);
};
