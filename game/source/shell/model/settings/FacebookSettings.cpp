/*
 * Keeps one permission flag, reads and writes it as a JSON member, and asks for a save once it is
 * set.
 */
#include "shell/model/settings/FacebookSettings.h"

#include "json/CJsonNode.h"
#include "shell/event/SerialisableEvent.h"
#include "vedozorari-common/rpc/RpcJson.h"

const char* const FacebookSettings::mIdentifier = "FacebookSettings";

void FacebookSettings::FromJsonObject(const Json::CJsonNode* node)
{
    // A missing or non-boolean member reads as false.
    const Json::CJsonNode* flag = Vedozorari::RpcJson::Member(node, "hasRequestedPublishPermissions");
    requested = flag != nullptr && flag->GetType() == Json::CJsonNode::JSON_BOOL && flag->GetBool();
}

void FacebookSettings::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("hasRequestedPublishPermissions", requested);
}

void FacebookSettings::SetHasRequestedPublishPermissions()
{
    // Set before the dispatch, because the event carries this object.
    requested = true;
    Dispatch(SerialisableEvent(SerialisableEvent::SAVE, *this));
}
