#pragma once
// The map's commands: each is built by a listener of the map context with the map's locator
// (and the event when it needs one) and executed at once.

#include "robotlegs/Command.h"

class ConnectionStateChangedEvent;
class IConnectionStatusModel;
class LevelInfoPlayButtonClickedEvent;
class MapCommunication;
class MapStartupParameters;

namespace Flash
{
class Event;
}

// Takes the social network flags the shell had when it made the map.
class InitialiseConnectionStatusModelCommand : public Robotlegs::Command
{
public:
    explicit InitialiseConnectionStatusModelCommand(Robotlegs::ServiceLocator& locator);
    void Execute() override;

private:
    IConnectionStatusModel* model;
    MapStartupParameters* startupParameters;
};

class UpdateConnectionStatusModelCommand : public Robotlegs::Command
{
public:
    UpdateConnectionStatusModelCommand(Robotlegs::ServiceLocator& locator, const ConnectionStateChangedEvent& event);
    void Execute() override;

private:
    IConnectionStatusModel* model;
    const ConnectionStateChangedEvent& event;
};

// Passes the map's event on, unchanged, to the shell.
class ForwardMapEventCommand : public Robotlegs::Command
{
public:
    ForwardMapEventCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);
    void Execute() override;

private:
    MapCommunication* communication;
    const Flash::Event& event;
};

// Fills the levels from the startup parameters and finishes the map's start-up.
class MapStartupCommand : public Robotlegs::Command
{
public:
    explicit MapStartupCommand(Robotlegs::ServiceLocator& locator);
    void Execute() override;

private:
    void AddLevels();
};

class NotifyOfLevelSelectedCommand : public Robotlegs::Command
{
public:
    NotifyOfLevelSelectedCommand(Robotlegs::ServiceLocator& locator, const LevelInfoPlayButtonClickedEvent& event);
    void Execute() override;

private:
    const LevelInfoPlayButtonClickedEvent& event;
};

class PopulateMapBoostersModelCommand : public Robotlegs::Command
{
public:
    explicit PopulateMapBoostersModelCommand(Robotlegs::ServiceLocator& locator);
    void Execute() override;
};

class PopulateMapCollectionsModelCommand : public Robotlegs::Command
{
public:
    explicit PopulateMapCollectionsModelCommand(Robotlegs::ServiceLocator& locator);
    void Execute() override;
};
