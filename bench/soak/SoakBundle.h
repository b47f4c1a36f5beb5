#pragma once
// The soak's bundle copy: the shipped bundle with short levels (a few moves, one small target),
// lives that come back after a second, and a backend configuration naming the loopback
// backend's port.

#include <string>

namespace SoakBundle
{
// Moves of every level of the copy.
constexpr int MOVES = 3;

// A level's JSON text cut short: MOVES moves and only its first target, of 3 pieces.
std::string ShortLevel(const std::string& level);
// The configuration's text with its port and a regeneration interval of one second.
std::string SoakConfig(const std::string& config, int port);
// Makes the copy under the folder (ending in "/") from the bundle; returns the copy's folder
// (ending in "/") and the rewritten level data the backend is to serve, or empty on failure.
std::string Make(const std::string& bundle, const std::string& folder, int port, std::string& levelData);
} // namespace SoakBundle
