/*
 * Copies an appointment record from and to a JSON object, with the same four keys in both
 * directions, so that FromJsonObject can restore what AddToJsonNode wrote. A key changed in one
 * must change in the other.
 */
#include "appointment/Appointment.h"

#include "json/CJsonNode.h"
#include "vedozorari-common/rpc/RpcJson.h"

void Appointment::FromJsonObject(const Json::CJsonNode* node)
{
    using Vedozorari::RpcJson::ReadInt;
    using Vedozorari::RpcJson::ReadInt64;
    itemTypeId = ReadInt64(node, "itemTypeId");
    amount = ReadInt64(node, "amount");
    appointmentTime = ReadInt64(node, "appointmentTime");
    avail = ReadInt(node, "avail");
}

void Appointment::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("itemTypeId", itemTypeId);
    node.AddObjectValue("amount", amount);
    node.AddObjectValue("appointmentTime", appointmentTime);
    node.AddObjectValue("avail", avail);
}
