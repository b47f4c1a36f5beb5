#pragma once
// How the API stubs and their data objects write parameters and fields and read answers.
// The plain readers never fail: a missing member or one of another JSON type gives the empty
// value (0, false, the empty text, an empty vector). The checked readers (Read with a
// CReadCheck) say what they could not read, so that an answer of the wrong shape is refused
// whole. An int takes the low 32 bits of a JSON integer; a number written with a fraction or an
// exponent is a double and reads as 0 into any integer. A count (a balance, an amount, a score:
// a number the game keeps and adds to) is read checked only, and only from 0 to the largest int
// whatever its field's width; anything else refuses the answer. Writers send a null text as "".

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "json/CJsonNode.h"

#include <string>

namespace Vedozorari
{
namespace RpcJson
{
// Never null.
inline const char* Text(const char* text) { return text != nullptr ? text : ""; }
inline const char* Text(const CString& text) { return Text(text.Get()); }

// The member of an object node; null for a null node, a node that is not an object, or no such member.
inline const Json::CJsonNode* Member(const Json::CJsonNode* node, const char* key)
{
    return node != nullptr ? node->GetObjectValue(key) : nullptr;
}

int AsInt(const Json::CJsonNode* node);
long long AsInt64(const Json::CJsonNode* node);
bool AsBool(const Json::CJsonNode* node);
double AsDouble(const Json::CJsonNode* node);
// Points into the node; never null.
const char* AsText(const Json::CJsonNode* node);

inline int ReadInt(const Json::CJsonNode* object, const char* key) { return AsInt(Member(object, key)); }
inline long long ReadInt64(const Json::CJsonNode* object, const char* key) { return AsInt64(Member(object, key)); }
inline bool ReadBool(const Json::CJsonNode* object, const char* key) { return AsBool(Member(object, key)); }
inline double ReadDouble(const Json::CJsonNode* object, const char* key) { return AsDouble(Member(object, key)); }
inline void ReadText(const Json::CJsonNode* object, const char* key, CString& text)
{
    text.Set(AsText(Member(object, key)));
}

// Each empties the vector first and leaves it empty unless the node is an array; elements
// follow the rules above, in array order.
void ReadIntElements(const Json::CJsonNode* array, CVector<int>& values);
void ReadInt64Elements(const Json::CJsonNode* array, CVector<long long>& values);
void ReadTextElements(const Json::CJsonNode* array, CVector<CString>& values);

// Each element through the data object's FromJsonObject, which takes any node.
template <typename T>
void ReadObjectElements(const Json::CJsonNode* array, CVector<T>& values)
{
    values.Clear();
    if (array == nullptr || array->GetType() != Json::CJsonNode::JSON_ARRAY)
        return;
    const CVector<Json::CJsonNode*>& elements = *array->GetArray();
    values.Reserve(elements.GetSize());
    for (const Json::CJsonNode* element : elements)
    {
        T value;
        value.FromJsonObject(element);
        values.PushBack(value);
    }
}

// The first thing a checked read could not read, by its path inside the value read
// ("hardCurrency", "entries[2].userId"; empty for the value itself).
class CReadCheck
{
public:
    enum EProblem
    {
        PROBLEM_NONE = 0,
        // A required member absent or null.
        PROBLEM_MISSING = 1,
        // A member (or the value itself) of another JSON type.
        PROBLEM_WRONG_TYPE = 2,
        // A count that is negative or does not fit an int.
        PROBLEM_OUT_OF_RANGE = 3,
    };

    bool IsClean() const { return problem == PROBLEM_NONE; }
    EProblem GetProblem() const { return problem; }
    const std::string& GetPath() const { return path; }
    // Keeps the first problem only.
    void Note(EProblem problem, const std::string& path);
    // Takes a nested value's first problem, its path under the given one.
    void Take(const CReadCheck& inner, const std::string& under);

private:
    EProblem problem = PROBLEM_NONE;
    std::string path;
};

// False (noted as the wrong type) unless the node is an object.
bool IsObject(const Json::CJsonNode* node, CReadCheck& check);

// Checked members of an object node. An absent or null member leaves the value as it was, and
// is noted when required; a member of another type is always noted. A double takes an integer.
void Read(const Json::CJsonNode* object, const char* key, int& value, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, long long& value, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, bool& value, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, double& value, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, CString& value, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, CVector<int>& values, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, CVector<long long>& values, CReadCheck& check, bool required);
void Read(const Json::CJsonNode* object, const char* key, CVector<CString>& values, CReadCheck& check, bool required);

// Checked counts: as Read, and a whole number below 0 or above the largest int is noted as out
// of range and leaves the value as it was.
void ReadCount(const Json::CJsonNode* object, const char* key, int& value, CReadCheck& check, bool required);
void ReadCount(const Json::CJsonNode* object, const char* key, long long& value, CReadCheck& check, bool required);

// The member to read, or null when absent or null (noted as missing when required).
const Json::CJsonNode* Present(const Json::CJsonNode* object, const char* key, CReadCheck& check, bool required);

// An array of data objects, each through its checked FromJsonObject; the values are replaced
// only when every element reads.
template <typename T>
bool ReadObjects(const Json::CJsonNode* array, CVector<T>& values, CReadCheck& check, const std::string& path)
{
    if (array == nullptr || array->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        check.Note(CReadCheck::PROBLEM_WRONG_TYPE, path);
        return false;
    }
    const CVector<Json::CJsonNode*>& elements = *array->GetArray();
    CVector<T> read;
    read.Reserve(elements.GetSize());
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        T value;
        CReadCheck inner;
        if (!value.FromJsonObject(elements[i], inner))
        {
            check.Take(inner, path + "[" + std::to_string(i) + "]");
            return false;
        }
        read.PushBack(value);
    }
    values = read;
    return true;
}

// A data object member, through its checked FromJsonObject.
template <typename T>
void Read(const Json::CJsonNode* object, const char* key, T& value, CReadCheck& check, bool required)
{
    const Json::CJsonNode* member = Present(object, key, check, required);
    if (member == nullptr)
        return;
    CReadCheck inner;
    if (!value.FromJsonObject(member, inner))
        check.Take(inner, key);
}

template <typename T>
void Read(const Json::CJsonNode* object, const char* key, CVector<T>& values, CReadCheck& check, bool required)
{
    const Json::CJsonNode* member = Present(object, key, check, required);
    if (member != nullptr)
        ReadObjects(member, values, check, key);
}

// Elements of a "params" array (or of any array node).
inline void AddInt(Json::CJsonNode& array, int value) { array.AddArrayValue(value); }
inline void AddInt64(Json::CJsonNode& array, long long value) { array.AddArrayValue(value); }
inline void AddBool(Json::CJsonNode& array, bool value) { array.AddArrayValue(value); }
inline void AddDouble(Json::CJsonNode& array, double value) { array.AddArrayValue(value); }
inline void AddText(Json::CJsonNode& array, const char* value) { array.AddArrayValue(Text(value)); }
inline void AddText(Json::CJsonNode& array, const CString& value) { array.AddArrayValue(Text(value)); }
void AddInts(Json::CJsonNode& array, const CVector<int>& values);
void AddInt64s(Json::CJsonNode& array, const CVector<long long>& values);
void AddTexts(Json::CJsonNode& array, const CVector<CString>& values);

template <typename T>
void AddObject(Json::CJsonNode& array, const T& value)
{
    value.AddToJsonNode(*array.AddArrayValue(Json::CJsonNode::JSON_OBJECT));
}

template <typename T>
void AddObjects(Json::CJsonNode& array, const CVector<T>& values)
{
    Json::CJsonNode& elements = *array.AddArrayValue(Json::CJsonNode::JSON_ARRAY);
    for (const T& value : values)
        AddObject(elements, value);
}

// Members of a data object's node, added in the order called.
inline void PutInt(Json::CJsonNode& object, const char* key, int value) { object.AddObjectValue(key, value); }
inline void PutInt64(Json::CJsonNode& object, const char* key, long long value) { object.AddObjectValue(key, value); }
inline void PutBool(Json::CJsonNode& object, const char* key, bool value) { object.AddObjectValue(key, value); }
inline void PutDouble(Json::CJsonNode& object, const char* key, double value) { object.AddObjectValue(key, value); }
inline void PutText(Json::CJsonNode& object, const char* key, const CString& value)
{
    object.AddObjectValue(key, Text(value));
}
void PutInts(Json::CJsonNode& object, const char* key, const CVector<int>& values);
void PutInt64s(Json::CJsonNode& object, const char* key, const CVector<long long>& values);
void PutTexts(Json::CJsonNode& object, const char* key, const CVector<CString>& values);

template <typename T>
void PutObjects(Json::CJsonNode& object, const char* key, const CVector<T>& values)
{
    Json::CJsonNode& elements = *object.AddObjectValue(key, Json::CJsonNode::JSON_ARRAY);
    for (const T& value : values)
        AddObject(elements, value);
}
} // namespace RpcJson
} // namespace Vedozorari
