/*
 * Passes three of the CDerarEvents signals on to one IDerarListener, subscribing in the
 * constructor and unsubscribing in the destructor. The listener is not owned and must outlive this
 * object.
 */
#include "derar/core/CDerarListenerEventDispatcher.h"

namespace Derar
{
CDerarListenerEventDispatcher::CDerarListenerEventDispatcher(IDerarListener& listener) : listener(listener)
{
    CDerarEvents::ConnectionStateChanged.Add(this, &CDerarListenerEventDispatcher::OnConnectionStateChanged);
    CDerarEvents::VersionCheckStarted.Add(this, &CDerarListenerEventDispatcher::OnVersionCheckStarted);
    CDerarEvents::VersionCheckFinished.Add(this, &CDerarListenerEventDispatcher::OnVersionCheckFinished);
}

CDerarListenerEventDispatcher::~CDerarListenerEventDispatcher()
{
    // The events are static and outlive this object; a handler left in them would be called on
    // freed memory.
    CDerarEvents::ConnectionStateChanged.RemoveOwner(this);
    CDerarEvents::VersionCheckStarted.RemoveOwner(this);
    CDerarEvents::VersionCheckFinished.RemoveOwner(this);
}

bool CDerarListenerEventDispatcher::OnConnectionStateChanged(EConnectionState state)
{
    listener.OnConnectionStateChanged(state);
    return true;
}

bool CDerarListenerEventDispatcher::OnVersionCheckStarted(bool)
{
    listener.OnVersionCheckStarted();
    return true;
}

bool CDerarListenerEventDispatcher::OnVersionCheckFinished(SVersionCheckFinishedContent content)
{
    // Unpacked into two plain flags, so the listener needs no knowledge of the event's content
    // type.
    listener.OnVersionCheckFinished(content.newVersionAvailable, content.updateRequired);
    return true;
}
} // namespace Derar
