#pragma once
// Orders the listeners of a prioritised list by priority alone, so that a priority queue puts
// the greatest priority on top; listeners are added, and so run, from the top down.

#include <functional>
#include <utility>

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
struct PriorityCommandLess
{
    typedef std::pair<std::function<void(const Flash::Event&)>, unsigned int> PrioritisedListener;

    bool operator()(const PrioritisedListener& left, const PrioritisedListener& right) const
    {
        return left.second < right.second;
    }
};
} // namespace GenericSwitcher
