#pragma once
// Leaks of system libraries that keep global state for the whole process and free it only in
// their own shutdown, which nothing calls: the session bus library (SDL never shuts it down) and
// fontconfig (its first call's system font set). Sanitized builds tell the leak checker to pass
// over these, never over our own code.

inline constexpr const char* SYSTEM_LIBRARY_LEAKS = "leak:libdbus-1.so\n"
                                                    "leak:libfontconfig.so\n";
