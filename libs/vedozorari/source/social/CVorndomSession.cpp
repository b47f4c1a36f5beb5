/*
 * Keeps an open or closed state and tells the registered listeners when it changes. Open and Close
 * finish at once, within the call, and ignore their arguments.
 */
#include "vedozorari/social/CVorndomSession.h"

#include "vedozorari/social/ListenerList.h"

namespace Vorndom
{
void CSession::AddSessionListener(Social::ISessionListener* listener) { Social::AddListenerOnce(listeners, listener); }

void CSession::RemoveSessionListener(Social::ISessionListener* listener)
{
    Social::RemoveListener(listeners, listener);
}

void CSession::Open(const char*, bool)
{
    state = Social::SESSION_STATE_OPEN;
    const Social::CSessionInfo info;
    // Loops over a copy, because a listener may add or remove listeners from its callback; one
    // removed during the round is still called in it.
    const CVector<Social::ISessionListener*> told = listeners;
    for (int i = 0; i < told.GetSize(); ++i)
    {
        told[i]->OnSessionOpen(this, info);
    }
}

void CSession::Close(Social::ECloseActionUser, Social::ECloseActionCache)
{
    state = Social::SESSION_STATE_CLOSED;
    const CVector<Social::ISessionListener*> told = listeners;
    for (int i = 0; i < told.GetSize(); ++i)
    {
        told[i]->OnSessionClose(this);
    }
}
} // namespace Vorndom
