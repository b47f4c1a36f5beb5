#pragma once
// The level the player last started and how often in a row it has failed since.

class AttemptsModel
{
public:
    AttemptsModel() : lastAttemptedLevelId(0), numberOfFailedAttempts(0) {}

    unsigned int GetLastAttemptedLevelId() const { return lastAttemptedLevelId; }
    void SetLastAttemptedLevelId(unsigned int levelId) { lastAttemptedLevelId = levelId; }
    unsigned int GetNumberOfFailedAttempts() const { return numberOfFailedAttempts; }
    void SetNumberOfFailedAttempts(unsigned int value) { numberOfFailedAttempts = value; }

private:
    unsigned int lastAttemptedLevelId;
    unsigned int numberOfFailedAttempts;
};
