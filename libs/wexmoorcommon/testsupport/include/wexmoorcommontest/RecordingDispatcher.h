/*
 * Logs each listener removal and still passes it to the base class, so behaviour is unchanged, and
 * reports its own destruction through an optional flag.
 */
#pragma once
// A dispatcher for tests that records what the containers ask of it.

#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <utility>
#include <vector>

class RecordingDispatcher : public Flash::EventDispatcher
{
public:
    explicit RecordingDispatcher(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~RecordingDispatcher() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void RemoveEventListener(const CStringId& type, unsigned long id) override
    {
        removals.emplace_back(type, id);
        Flash::EventDispatcher::RemoveEventListener(type, id);
    }

    std::vector<std::pair<CStringId, unsigned long>> removals;
    // Not owned; if set, it must outlive this object, whose destructor writes to it.
    bool* destroyed;
};
