#pragma once
// The descriptions of every board-object type are in the descriptions model.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class EntityDescriptionLoaderServiceEvent : public Flash::Event
{
public:
    static constexpr CStringId LOAD_COMPLETE{"GenericSwitcher::EntityDescriptionLoaderServiceEvent::LOAD_COMPLETE"};

    explicit EntityDescriptionLoaderServiceEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
