#pragma once
// A stand-in for the shell's view of one level until the shell lands: only the level's id. The
// player's progress on it comes with the shell.

class Level
{
public:
    explicit Level(unsigned int id) : id(id) {}

    unsigned int GetId() const { return id; }

private:
    unsigned int id;
};
