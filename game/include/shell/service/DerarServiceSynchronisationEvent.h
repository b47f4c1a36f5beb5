/*
 * Signals the stages of four kinds of synchronisation through one event class, told apart by the
 * type id given to the constructor. Each kind has its own started, complete and failed id, so a
 * handler can tell both kind and stage from the id alone. The class adds no data to the base
 * event, so the reason for a failure or the refreshed values must be read elsewhere.
 */
#pragma once
// A synchronisation of levels, collaboration, messages or balance with the backend started,
// completed or failed.

#include "wexmoorcommon/flash/Event.h"

class DerarServiceSynchronisationEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVEL_SYNCHRONISATION_STARTED{
        "DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED"};
    static constexpr CStringId LEVEL_SYNCHRONISATION_COMPLETE{
        "DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_COMPLETE"};
    // Failure has its own id instead of a flag on the complete event, so code that begins a wait
    // on the started id must handle both endings.
    static constexpr CStringId LEVEL_SYNCHRONISATION_FAILED{
        "DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_FAILED"};
    static constexpr CStringId COLLABORATION_SYNCHRONISATION_STARTED{
        "DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_STARTED"};
    static constexpr CStringId COLLABORATION_SYNCHRONISATION_COMPLETE{
        "DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_COMPLETE"};
    static constexpr CStringId COLLABORATION_SYNCHRONISATION_FAILED{
        "DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_FAILED"};
    static constexpr CStringId MESSAGES_SYNCHRONISATION_STARTED{
        "DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_STARTED"};
    static constexpr CStringId MESSAGES_SYNCHRONISATION_COMPLETE{
        "DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_COMPLETE"};
    static constexpr CStringId MESSAGES_SYNCHRONISATION_FAILED{
        "DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_FAILED"};
    static constexpr CStringId BALANCE_SYNCHRONISATION_STARTED{
        "DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_STARTED"};
    static constexpr CStringId BALANCE_SYNCHRONISATION_COMPLETE{
        "DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_COMPLETE"};
    static constexpr CStringId BALANCE_SYNCHRONISATION_FAILED{
        "DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_FAILED"};

    // Being explicit, this does not let a bare CStringId turn silently into an event. The id is
    // passed on unchecked, so one from another event class compiles too.
    explicit DerarServiceSynchronisationEvent(const CStringId& type) : Flash::Event(type) {}
};
