#pragma once
// The boss screen has no picture of its own: an empty root under which nothing is drawn.

#include "robotlegs/Mediator.h"
#include "robotlegs/View.h"

namespace Robotlegs
{
class MediatorMap;
}

class BossView : public Robotlegs::View
{
public:
    BossView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
};

class BossViewMediator : public Robotlegs::Mediator
{
public:
    explicit BossViewMediator(Robotlegs::ServiceLocator& locator) : Robotlegs::Mediator(locator) {}
    void OnSetDerivedView(Robotlegs::View*) override {}
};
