#pragma once
// The shell's one way to the game services. The facade that implements it comes later; until
// then the interface holds only what the shell already calls, and tests give a fake of it.

class CTimer;

class IDerarService
{
public:
    virtual ~IDerarService() {}

    // Advances the services' managers once a frame.
    virtual void Update(const CTimer& timer) = 0;
    // Leaves the social network when connected to it; nothing otherwise.
    virtual void FacebookDisconnect() = 0;

    virtual int GetLives() = 0;
    // Gold bars.
    virtual int GetHardCurrencyBalance() = 0;

    // The finished tutorial groups, kept on the device.
    virtual bool IsTutorialCompleted(int id) = 0;
    virtual bool IsTutorialGroupCompleted(int groupId) = 0;
    virtual void TutorialGroupCompleted(int groupId) = 0;
};
