#pragma once
// The program's delegate: the application delegate as it stands. Opened addresses pass
// through here once the game has an open-URL system.

#include "platform/AppDelegate.h"

class BrixelAppDelegate : public AppDelegate
{
public:
    explicit BrixelAppDelegate(const CHostOptions& options) : AppDelegate(options) {}
};
