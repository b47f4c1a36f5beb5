#include "vedozorari-common/rpc/RpcJson.h"

#include <cstdint>

namespace Vedozorari
{
namespace RpcJson
{
namespace
{
bool Is(const Json::CJsonNode* node, Json::CJsonNode::EType type) { return node != nullptr && node->GetType() == type; }

const CVector<Json::CJsonNode*>* Elements(const Json::CJsonNode* array)
{
    return Is(array, Json::CJsonNode::JSON_ARRAY) ? array->GetArray() : nullptr;
}
} // namespace

int AsInt(const Json::CJsonNode* node)
{
    // The low 32 bits, as the backend's 32-bit fields are meant.
    return Is(node, Json::CJsonNode::JSON_INTEGER) ? static_cast<int>(static_cast<uint32_t>(node->GetInteger())) : 0;
}

long long AsInt64(const Json::CJsonNode* node)
{
    return Is(node, Json::CJsonNode::JSON_INTEGER) ? node->GetInteger() : 0;
}

bool AsBool(const Json::CJsonNode* node) { return Is(node, Json::CJsonNode::JSON_BOOL) && node->GetBool(); }

double AsDouble(const Json::CJsonNode* node)
{
    return Is(node, Json::CJsonNode::JSON_DOUBLE) ? node->GetDouble() : 0.0;
}

const char* AsText(const Json::CJsonNode* node)
{
    return Is(node, Json::CJsonNode::JSON_STRING) ? Text(node->GetString()) : "";
}

void ReadIntElements(const Json::CJsonNode* array, CVector<int>& values)
{
    values.Clear();
    if (const CVector<Json::CJsonNode*>* elements = Elements(array))
    {
        for (const Json::CJsonNode* element : *elements)
            values.PushBack(AsInt(element));
    }
}

void ReadInt64Elements(const Json::CJsonNode* array, CVector<long long>& values)
{
    values.Clear();
    if (const CVector<Json::CJsonNode*>* elements = Elements(array))
    {
        for (const Json::CJsonNode* element : *elements)
            values.PushBack(AsInt64(element));
    }
}

void ReadTextElements(const Json::CJsonNode* array, CVector<CString>& values)
{
    values.Clear();
    if (const CVector<Json::CJsonNode*>* elements = Elements(array))
    {
        for (const Json::CJsonNode* element : *elements)
            values.PushBack(CString(AsText(element)));
    }
}

void AddInts(Json::CJsonNode& array, const CVector<int>& values)
{
    Json::CJsonNode& elements = *array.AddArrayValue(Json::CJsonNode::JSON_ARRAY);
    for (int value : values)
        elements.AddArrayValue(value);
}

void AddInt64s(Json::CJsonNode& array, const CVector<long long>& values)
{
    Json::CJsonNode& elements = *array.AddArrayValue(Json::CJsonNode::JSON_ARRAY);
    for (long long value : values)
        elements.AddArrayValue(value);
}

void AddTexts(Json::CJsonNode& array, const CVector<CString>& values)
{
    Json::CJsonNode& elements = *array.AddArrayValue(Json::CJsonNode::JSON_ARRAY);
    for (const CString& value : values)
        elements.AddArrayValue(Text(value));
}

void PutInts(Json::CJsonNode& object, const char* key, const CVector<int>& values)
{
    Json::CJsonNode& elements = *object.AddObjectValue(key, Json::CJsonNode::JSON_ARRAY);
    for (int value : values)
        elements.AddArrayValue(value);
}

void PutInt64s(Json::CJsonNode& object, const char* key, const CVector<long long>& values)
{
    Json::CJsonNode& elements = *object.AddObjectValue(key, Json::CJsonNode::JSON_ARRAY);
    for (long long value : values)
        elements.AddArrayValue(value);
}

void PutTexts(Json::CJsonNode& object, const char* key, const CVector<CString>& values)
{
    Json::CJsonNode& elements = *object.AddObjectValue(key, Json::CJsonNode::JSON_ARRAY);
    for (const CString& value : values)
        elements.AddArrayValue(Text(value));
}
} // namespace RpcJson
} // namespace Vedozorari
