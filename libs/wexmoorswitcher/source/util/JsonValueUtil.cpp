/*
 * Copies JSON trees node by node and reads numeric members with zero as the fallback. Copying is a
 * mutual recursion: CopyChildren walks an object or array and hands each child to AddMemberCopy or
 * AddElementCopy, which add scalars directly and, for a nested container, add an empty one and
 * call CopyChildren on it. The recursion is as deep as the source is nested.
 */
#include "genericswitcher/util/JsonValueUtil.h"

#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"

namespace GenericSwitcher
{
namespace JsonValueUtil
{
namespace
{
// Declared ahead because the two functions below call it and it calls them.
void CopyChildren(const Json::CJsonNode& from, Json::CJsonNode& to);

// A string node made without text has none; its copy holds the empty text.
const char* TextOf(const Json::CJsonNode& node) { return node.GetString() != nullptr ? node.GetString() : ""; }

void AddMemberCopy(Json::CJsonNode& to, const char* name, const Json::CJsonNode& value)
{
    switch (value.GetType())
    {
    case Json::CJsonNode::JSON_STRING:
        to.AddObjectValue(name, TextOf(value));
        break;
    case Json::CJsonNode::JSON_DOUBLE:
        to.AddObjectValue(name, value.GetDouble());
        break;
    case Json::CJsonNode::JSON_INTEGER:
        to.AddObjectValue(name, value.GetInteger());
        break;
    case Json::CJsonNode::JSON_BOOL:
        to.AddObjectValue(name, value.GetBool());
        break;
    case Json::CJsonNode::JSON_NULL:
        to.AddObjectValue(name, Json::CJsonNode::JSON_NULL);
        break;
    case Json::CJsonNode::JSON_OBJECT:
    case Json::CJsonNode::JSON_ARRAY:
        // The empty container is attached to its parent first, and the recursion then fills it in
        // place through the returned pointer.
        CopyChildren(value, *to.AddObjectValue(name, value.GetType()));
        break;
    }
}

void AddElementCopy(Json::CJsonNode& to, const Json::CJsonNode& value)
{
    switch (value.GetType())
    {
    case Json::CJsonNode::JSON_STRING:
        to.AddArrayValue(TextOf(value));
        break;
    case Json::CJsonNode::JSON_DOUBLE:
        to.AddArrayValue(value.GetDouble());
        break;
    case Json::CJsonNode::JSON_INTEGER:
        to.AddArrayValue(value.GetInteger());
        break;
    case Json::CJsonNode::JSON_BOOL:
        to.AddArrayValue(value.GetBool());
        break;
    case Json::CJsonNode::JSON_NULL:
        to.AddArrayValue(Json::CJsonNode::JSON_NULL);
        break;
    case Json::CJsonNode::JSON_OBJECT:
    case Json::CJsonNode::JSON_ARRAY:
        CopyChildren(value, *to.AddArrayValue(value.GetType()));
        break;
    }
}

// Adds to whatever the target already holds. A scalar source has no children and changes nothing.
void CopyChildren(const Json::CJsonNode& from, Json::CJsonNode& to)
{
    if (from.GetType() == Json::CJsonNode::JSON_OBJECT)
    {
        for (const Json::CJsonNamedNode* member : *from.GetObject())
            AddMemberCopy(to, member->GetName(), *member->GetValue());
    }
    else if (from.GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* element : *from.GetArray())
            AddElementCopy(to, *element);
    }
}
} // namespace

// A missing member, a stored 0 and a value of another type all give 0. A real such as 5.0 is not
// converted; GetNumberOrZero accepts both kinds.
long long GetIntegerOrZero(const Json::CJsonNode& node, const char* name)
{
    const Json::CJsonNode* value = node.GetObjectValue(name);
    if (value == nullptr || value->GetType() != Json::CJsonNode::JSON_INTEGER)
        return 0;
    return value->GetInteger();
}

double GetNumberOrZero(const Json::CJsonNode& node, const char* name)
{
    const Json::CJsonNode* value = node.GetObjectValue(name);
    if (value == nullptr)
        return 0.0;
    if (value->GetType() == Json::CJsonNode::JSON_DOUBLE)
        return value->GetDouble();
    // Integers beyond 2 to the power of 53 may be rounded here.
    if (value->GetType() == Json::CJsonNode::JSON_INTEGER)
        return static_cast<double>(value->GetInteger());
    return 0.0;
}

SP<Json::CJsonNode> CopyTree(const Json::CJsonNode& node)
{
    // Only containers can be copied; a scalar gives a null pointer, which the caller has to test
    // for.
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT && node.GetType() != Json::CJsonNode::JSON_ARRAY)
        return SP<Json::CJsonNode>();
    SP<Json::CJsonNode> copy(new Json::CJsonNode(node.GetType()));
    CopyChildren(node, *copy);
    return copy;
}

// Nodes of different types are left alone, as an object's named members have no place in an array.
// The two nodes must be distinct, because the source is walked while the target grows.
void AppendCopiesOfChildren(const Json::CJsonNode& from, Json::CJsonNode& to)
{
    if (from.GetType() == to.GetType())
        CopyChildren(from, to);
}
} // namespace JsonValueUtil
} // namespace GenericSwitcher
