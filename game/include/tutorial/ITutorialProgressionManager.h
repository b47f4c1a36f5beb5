#pragma once
// Which tutorial groups the player has finished on this device.

class ITutorialProgressionManager
{
public:
    virtual bool IsTutorialCompleted(int id) const = 0;
    virtual bool IsTutorialGroupCompleted(int groupId) const = 0;
    // Records the group and saves the record when it is new.
    virtual void TutorialGroupCompleted(int groupId) = 0;

protected:
    ~ITutorialProgressionManager() {}
};
