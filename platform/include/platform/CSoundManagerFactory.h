#pragma once
// Makes and releases the host's sound manager in pairs.

class ISoundManager;

class CSoundManagerFactory
{
public:
    // The three flags (effects, music, streaming) are not used: the manager always does all.
    static ISoundManager* Create(bool effects, bool music, bool streaming);
    // Null is allowed.
    static void Release(ISoundManager* manager);
};
