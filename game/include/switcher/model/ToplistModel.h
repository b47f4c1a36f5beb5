#pragma once
// The level's toplist while the level runs; empty until the game is prepared.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"

class GrellSwitcherToplist;

class ToplistModel : public Robotlegs::Actor
{
public:
    explicit ToplistModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    const SP<GrellSwitcherToplist>& GetToplist() const { return toplist; }
    void SetToplist(const SP<GrellSwitcherToplist>& value) { toplist = value; }

private:
    SP<GrellSwitcherToplist> toplist;
};
