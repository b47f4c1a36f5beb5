#pragma once
// Debug shortcuts into the level board; only direct calls reach them.

class IDebugCommunicator
{
public:
    virtual ~IDebugCommunicator() {}

    virtual void CompleteLevel(unsigned int stars) = 0;
    virtual void FailLevel() = 0;
    virtual void GotoHeroMode() = 0;
};
