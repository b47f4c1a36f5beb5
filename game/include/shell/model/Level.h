#pragma once
// A stand-in for the shell's view of one level until the shell lands: the level's id and whether
// the player has reached it. The rest of the player's progress on it comes with the shell.

class Level
{
public:
    explicit Level(unsigned int id, bool locked = false) : id(id), locked(locked) {}

    unsigned int GetId() const { return id; }
    bool IsLocked() const { return locked; }
    void SetLocked(bool value) { locked = value; }

private:
    unsigned int id;
    bool locked;
};
