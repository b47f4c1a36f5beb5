/*
 * Requests one level's toplist, dropping the manager's kept copy first if asked to, and forwards
 * the answer as a COMPLETE event.
 */
#include "shell/service/ToplistRequest.h"

void ToplistRequest::Perform()
{
    if (invalidate)
        manager.InvalidateLevelToplist(static_cast<int>(levelId));
    manager.GetLevelToplist(static_cast<int>(levelId), *this);
}

void ToplistRequest::OnGetLevelToplist(const Derar::AppToplistDto& toplist)
{
    DispatchEvent(ToplistRequestEvent(ToplistRequestEvent::COMPLETE, levelId, toplist));
}
