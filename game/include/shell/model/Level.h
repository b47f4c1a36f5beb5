#pragma once
// The shell's view of one level: its id and the player's progress on it.

class Level
{
public:
    explicit Level(unsigned int id) : id(id) {}

    unsigned int GetId() const { return id; }

private:
    unsigned int id;
};
