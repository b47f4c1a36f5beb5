#pragma once
// Where the level stands between start-up and its end. A level is prepared once, however many
// loads of its data report, and tells the shell its end once, however often the game ends.

class LevelFlowModel
{
public:
    LevelFlowModel() : gamePrepared(false), endReported(false) {}

    bool IsGamePrepared() const { return gamePrepared; }
    void SetGamePrepared() { gamePrepared = true; }
    bool IsEndReported() const { return endReported; }
    void SetEndReported() { endReported = true; }

private:
    bool gamePrepared;
    bool endReported;
};
