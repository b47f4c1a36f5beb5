/*
 * Builds, owns and searches a JSON tree in which a node's type decides which payload field is in
 * use. Containers own their children, so deleting a root made with new frees everything below it.
 * The typed Add methods wrap their value in a node and go through AddObjectValue(name, node) or
 * AddArrayNode, which return that node.
 */
#include "json/CJsonNode.h"

#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"
#include "json/CJsonNamedNode.h"

namespace Json
{
CJsonNode::CJsonNode(EType type) : type(type)
{
    payload.integerValue = 0;
    if (type == JSON_OBJECT)
        payload.object = new CJsonObject();
    else if (type == JSON_ARRAY)
        payload.array = new CVector<CJsonNode*>();
}

CJsonNode::~CJsonNode()
{
    // Children go before the list that holds them. An object's members delete their own values, so
    // destruction recurses as deep as the tree.
    switch (type)
    {
    case JSON_STRING:
        delete[] payload.text;
        break;
    case JSON_OBJECT:
        for (CJsonNamedNode* member : *payload.object)
            delete member;
        delete payload.object;
        break;
    case JSON_ARRAY:
        for (CJsonNode* element : *payload.array)
            delete element;
        delete payload.array;
        break;
    default:
        break;
    }
}

CJsonNode* CJsonNode::NewString(const char* text, int length)
{
    CJsonNode* node = new CJsonNode(JSON_STRING);
    node->payload.text = StringUtil::Copy(text, length);
    return node;
}

CJsonNode* CJsonNode::NewInteger(long long value)
{
    CJsonNode* node = new CJsonNode(JSON_INTEGER);
    node->payload.integerValue = value;
    return node;
}

CJsonNode* CJsonNode::NewDouble(double value)
{
    CJsonNode* node = new CJsonNode(JSON_DOUBLE);
    node->payload.doubleValue = value;
    return node;
}

CJsonNode* CJsonNode::NewBool(bool value)
{
    CJsonNode* node = new CJsonNode(JSON_BOOL);
    node->payload.boolValue = value;
    return node;
}

// An object takes ownership of node; on any other type nothing is stored and the node stays the
// caller's. Names are not checked for duplicates.
CJsonNode* CJsonNode::AddObjectValue(const char* name, CJsonNode* node)
{
    if (type == JSON_OBJECT)
        payload.object->PushBack(new CJsonNamedNode(name, node));
    return node;
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, EType valueType)
{
    // Returning the new container lets calls chain, as in root->AddObjectValue("list",
    // JSON_ARRAY)->AddArrayValue(1).
    return AddObjectValue(name, new CJsonNode(valueType));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, const char* text, int length)
{
    return AddObjectValue(name, NewString(text, length));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, const char* text)
{
    return AddObjectValue(name, NewString(text, text != nullptr ? static_cast<int>(qvStrLen(text)) : 0));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, long long value)
{
    return AddObjectValue(name, NewInteger(value));
}

// Without an exact int overload, an int argument would be ambiguous between long long, double and
// bool.
CJsonNode* CJsonNode::AddObjectValue(const char* name, int value) { return AddObjectValue(name, NewInteger(value)); }

CJsonNode* CJsonNode::AddObjectValue(const char* name, double value) { return AddObjectValue(name, NewDouble(value)); }

CJsonNode* CJsonNode::AddObjectValue(const char* name, bool value) { return AddObjectValue(name, NewBool(value)); }

CJsonNode* CJsonNode::AddArrayNode(CJsonNode* node)
{
    // Ownership follows the same rule as for object members: only an array takes the node.
    if (type == JSON_ARRAY)
        payload.array->PushBack(node);
    return node;
}

CJsonNode* CJsonNode::AddArrayValue(EType valueType) { return AddArrayNode(new CJsonNode(valueType)); }

CJsonNode* CJsonNode::AddArrayValue(const char* text, int length) { return AddArrayNode(NewString(text, length)); }

// Without this overload a lone const char* would convert to bool and be stored as a truth value.
CJsonNode* CJsonNode::AddArrayValue(const char* text)
{
    return AddArrayNode(NewString(text, text != nullptr ? static_cast<int>(qvStrLen(text)) : 0));
}

CJsonNode* CJsonNode::AddArrayValue(long long value) { return AddArrayNode(NewInteger(value)); }

CJsonNode* CJsonNode::AddArrayValue(int value) { return AddArrayNode(NewInteger(value)); }

CJsonNode* CJsonNode::AddArrayValue(double value) { return AddArrayNode(NewDouble(value)); }

CJsonNode* CJsonNode::AddArrayValue(bool value) { return AddArrayNode(NewBool(value)); }

// Scans in insertion order, so the first of several equal names wins. A null result can also mean
// a member that was added without a node, whereas a JSON null comes back as a JSON_NULL node.
const CJsonNode* CJsonNode::GetObjectValue(const char* name) const
{
    if (type != JSON_OBJECT || name == nullptr)
        return nullptr;
    for (const CJsonNamedNode* member : *payload.object)
    {
        const char* memberName = member->GetName();
        // The parser can create members without a name; they are skipped here.
        if (memberName != nullptr && qvStrCmp(memberName, name) == 0)
            return member->GetValue();
    }
    return nullptr;
}
} // namespace Json
