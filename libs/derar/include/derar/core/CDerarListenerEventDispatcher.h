#pragma once
// Hands the connection-state and version-check events to the game's listener; takes its
// handlers back when destroyed.

#include "derar/core/IDerar.h"

namespace Derar
{
class CDerarListenerEventDispatcher
{
public:
    explicit CDerarListenerEventDispatcher(IDerarListener& listener);
    ~CDerarListenerEventDispatcher();
    CDerarListenerEventDispatcher(const CDerarListenerEventDispatcher&) = delete;
    CDerarListenerEventDispatcher& operator=(const CDerarListenerEventDispatcher&) = delete;

private:
    bool OnConnectionStateChanged(EConnectionState state);
    bool OnVersionCheckStarted(bool);
    bool OnVersionCheckFinished(SVersionCheckFinishedContent content);

    IDerarListener& listener;
};
} // namespace Derar
