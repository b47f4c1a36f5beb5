#pragma once
// The registry of playback step kinds: every class of the game and of the board library that is a
// playback step and can be made, by the name GetStepName prints, found in the headers at build
// time (tools/stepkinds), so that checks over every kind never miss a new one.

class PlaybackStepKinds
{
public:
    static int GetCount();
    // Demangled, with its namespaces ("GenericSwitcher::..."), in name order; null out of range.
    static const char* GetName(int index);
    // Whether the kind is only a base of other kinds: one derives from it and nothing makes one.
    static bool IsBase(const char* name);
};
