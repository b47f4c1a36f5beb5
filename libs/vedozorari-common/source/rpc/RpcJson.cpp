/*
 * Moves values between JSON nodes and C++ fields. The As functions and the ReadElements family are
 * lenient and turn a wrong type into 0, false or an empty string. The checked Read functions leave
 * the target untouched instead and note the problem in a CReadCheck, passing through Present for
 * absence, Typed for the JSON type and, for counts, Count for the range. An absent optional member
 * is no problem, so callers must ask the check, not the value, whether reading succeeded. The Add
 * and Put functions write lists back.
 */
#include "vedozorari-common/rpc/RpcJson.h"

#include <climits>
#include <cstdint>

namespace Vedozorari
{
namespace RpcJson
{
namespace
{
// False for null, which is why the readers built on it accept a null node.
bool Is(const Json::CJsonNode* node, Json::CJsonNode::EType type) { return node != nullptr && node->GetType() == type; }

const CVector<Json::CJsonNode*>* Elements(const Json::CJsonNode* array)
{
    return Is(array, Json::CJsonNode::JSON_ARRAY) ? array->GetArray() : nullptr;
}
} // namespace

// Bits above 32 are cut without notice: 4294967295 gives -1 and 5000000000 gives 705032704.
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

// The list is cleared first, so anything but an array leaves it empty. An element of another type
// becomes 0 and keeps its place: [1, "x", 3] is read as 1, 0, 3.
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

// As with the integer lists, but an element of another type becomes an empty string.
void ReadTextElements(const Json::CJsonNode* array, CVector<CString>& values)
{
    values.Clear();
    if (const CVector<Json::CJsonNode*>* elements = Elements(array))
    {
        for (const Json::CJsonNode* element : *elements)
            values.PushBack(CString(AsText(element)));
    }
}

void CReadCheck::Note(EProblem problem, const std::string& path)
{
    // The first problem wins; later ones, often only its consequences, do not replace it.
    if (this->problem != PROBLEM_NONE)
        return;
    this->problem = problem;
    this->path = path;
}

// Copies a nested reader's problem and puts the place of the nested value in front of its path.
// Under "items[2]", an inner "count" becomes "items[2].count"; under "list", an inner "[3].id"
// becomes "list[3].id" with no dot, and an empty inner path becomes just "list". A problem this
// check already holds stays.
void CReadCheck::Take(const CReadCheck& inner, const std::string& under)
{
    if (inner.IsClean())
        return;
    if (inner.path.empty())
        Note(inner.problem, under);
    else if (inner.path[0] == '[')
        Note(inner.problem, under + inner.path);
    else
        Note(inner.problem, under.empty() ? inner.path : under + "." + inner.path);
}

bool IsObject(const Json::CJsonNode* node, CReadCheck& check)
{
    if (Is(node, Json::CJsonNode::JSON_OBJECT))
        return true;
    // The path is empty because the node itself is at fault; Take fills in where it sits.
    check.Note(CReadCheck::PROBLEM_WRONG_TYPE, "");
    return false;
}

// Null is returned for an absent optional member too, with nothing noted, so null alone does not
// mean failure.
const Json::CJsonNode* Present(const Json::CJsonNode* object, const char* key, CReadCheck& check, bool required)
{
    const Json::CJsonNode* member = Member(object, key);
    // A peer that writes null for a value it has not got means the same as leaving it out.
    if (member == nullptr || member->GetType() == Json::CJsonNode::JSON_NULL)
    {
        if (required)
            check.Note(CReadCheck::PROBLEM_MISSING, key);
        return nullptr;
    }
    return member;
}

namespace
{
// The member when it has the type; null (noted) when it has another.
const Json::CJsonNode* Typed(const Json::CJsonNode* object, const char* key, Json::CJsonNode::EType type,
                             CReadCheck& check, bool required)
{
    const Json::CJsonNode* member = Present(object, key, check, required);
    if (member == nullptr)
        return nullptr;
    // An explicit JSON null never gets this far: Present has already treated it as absent,
    // whatever type is wanted.
    if (member->GetType() != type)
    {
        check.Note(CReadCheck::PROBLEM_WRONG_TYPE, key);
        return nullptr;
    }
    return member;
}

// Each element through the reader when every element has the type.
template <typename TValue, typename FRead>
void ReadList(const Json::CJsonNode* object, const char* key, CVector<TValue>& values, Json::CJsonNode::EType type,
              CReadCheck& check, bool required, FRead read)
{
    const Json::CJsonNode* member = Typed(object, key, Json::CJsonNode::JSON_ARRAY, check, required);
    if (member == nullptr)
        return;
    const CVector<Json::CJsonNode*>& elements = *member->GetArray();
    // The first pass only checks, so one bad element leaves values as they were: [1, 2, "x"] under
    // "ids" notes "ids[2]" and stores nothing.
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        if (!Is(elements[i], type))
        {
            check.Note(CReadCheck::PROBLEM_WRONG_TYPE, std::string(key) + "[" + std::to_string(i) + "]");
            return;
        }
    }
    // Reached only when every element fits. An empty array therefore empties the list, while an
    // absent one keeps its old contents.
    values.Clear();
    values.Reserve(elements.GetSize());
    for (const Json::CJsonNode* element : elements)
        values.PushBack(read(element));
}
} // namespace

// No range is checked: a value over 32 bits is cut by AsInt and not noted. ReadCount refuses such
// a value.
void Read(const Json::CJsonNode* object, const char* key, int& value, CReadCheck& check, bool required)
{
    if (const Json::CJsonNode* member = Typed(object, key, Json::CJsonNode::JSON_INTEGER, check, required))
        value = AsInt(member);
}

void Read(const Json::CJsonNode* object, const char* key, long long& value, CReadCheck& check, bool required)
{
    if (const Json::CJsonNode* member = Typed(object, key, Json::CJsonNode::JSON_INTEGER, check, required))
        value = AsInt64(member);
}

namespace
{
// The count when the member is one; noted and null otherwise.
const Json::CJsonNode* Count(const Json::CJsonNode* object, const char* key, CReadCheck& check, bool required)
{
    const Json::CJsonNode* member = Typed(object, key, Json::CJsonNode::JSON_INTEGER, check, required);
    // The upper bound is INT_MAX for both widths of ReadCount, so 2147483648 is refused even where
    // the target is a long long. 0 is a valid count.
    if (member != nullptr && (member->GetInteger() < 0 || member->GetInteger() > INT_MAX))
    {
        check.Note(CReadCheck::PROBLEM_OUT_OF_RANGE, key);
        return nullptr;
    }
    return member;
}
} // namespace

void ReadCount(const Json::CJsonNode* object, const char* key, int& value, CReadCheck& check, bool required)
{
    if (const Json::CJsonNode* member = Count(object, key, check, required))
        value = static_cast<int>(member->GetInteger());
}

void ReadCount(const Json::CJsonNode* object, const char* key, long long& value, CReadCheck& check, bool required)
{
    if (const Json::CJsonNode* member = Count(object, key, check, required))
        value = member->GetInteger();
}

void Read(const Json::CJsonNode* object, const char* key, bool& value, CReadCheck& check, bool required)
{
    // Only true and false are taken; the numbers 0 and 1 are noted as a wrong type.
    if (const Json::CJsonNode* member = Typed(object, key, Json::CJsonNode::JSON_BOOL, check, required))
        value = AsBool(member);
}

// Goes through Present rather than Typed because two JSON types are accepted: a whole number may
// be written without a fraction. Integers beyond 2^53 may be rounded, so 9007199254740993 becomes
// 9007199254740992.
void Read(const Json::CJsonNode* object, const char* key, double& value, CReadCheck& check, bool required)
{
    const Json::CJsonNode* member = Present(object, key, check, required);
    if (member == nullptr)
        return;
    if (member->GetType() == Json::CJsonNode::JSON_DOUBLE)
        value = member->GetDouble();
    else if (member->GetType() == Json::CJsonNode::JSON_INTEGER)
        value = static_cast<double>(member->GetInteger());
    else
        check.Note(CReadCheck::PROBLEM_WRONG_TYPE, key);
}

void Read(const Json::CJsonNode* object, const char* key, CString& value, CReadCheck& check, bool required)
{
    // An empty string is a present value and replaces the old one.
    if (const Json::CJsonNode* member = Typed(object, key, Json::CJsonNode::JSON_STRING, check, required))
        value.Set(AsText(member));
}

void Read(const Json::CJsonNode* object, const char* key, CVector<int>& values, CReadCheck& check, bool required)
{
    ReadList(object, key, values, Json::CJsonNode::JSON_INTEGER, check, required, AsInt);
}

void Read(const Json::CJsonNode* object, const char* key, CVector<long long>& values, CReadCheck& check, bool required)
{
    ReadList(object, key, values, Json::CJsonNode::JSON_INTEGER, check, required, AsInt64);
}

void Read(const Json::CJsonNode* object, const char* key, CVector<CString>& values, CReadCheck& check, bool required)
{
    ReadList(object, key, values, Json::CJsonNode::JSON_STRING, check, required,
             [](const Json::CJsonNode* element) { return CString(AsText(element)); });
}

// Appends the list as one nested element instead of adding its values one by one: 1 and 2 added to
// [7] give [7, [1, 2]]. An empty list still adds [], so the positions of later elements do not
// shift.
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

// The object counterpart of AddInts: the list goes under key, and an empty one is written as []
// rather than left out.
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

// Same layout as PutInts, with each string passed through Text first.
void PutTexts(Json::CJsonNode& object, const char* key, const CVector<CString>& values)
{
    Json::CJsonNode& elements = *object.AddObjectValue(key, Json::CJsonNode::JSON_ARRAY);
    for (const CString& value : values)
        elements.AddArrayValue(Text(value));
}
} // namespace RpcJson
} // namespace Vedozorari
