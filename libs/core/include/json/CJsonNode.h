#pragma once
// One value of a JSON document: a typed node with its text, members or elements. Trees come
// from the reader or are built by hand with the adding operations and written by the encoder.
// No sharing and no parent links. A hand-built node owns what it holds and deleting the root
// deletes the whole tree; a read tree lives in its parser's arena, is reached only as const,
// and goes with the parser (never delete its nodes or add them to another tree).

#include "core/containers/CVector.h"

namespace Json
{
class CJsonNamedNode;

// The members of an object node in the order they were added; names need not be unique.
typedef CVector<CJsonNamedNode*> CJsonObject;

class CJsonNode
{
public:
    enum EType
    {
        JSON_STRING = 0,
        JSON_DOUBLE = 1,
        JSON_INTEGER = 2,
        JSON_OBJECT = 3,
        JSON_ARRAY = 4,
        JSON_BOOL = 5,
        JSON_NULL = 6,
    };

    // Objects and arrays start empty, the other kinds with a zero payload (no text, 0, false).
    explicit CJsonNode(EType type);
    ~CJsonNode();
    CJsonNode(const CJsonNode&) = delete;
    CJsonNode& operator=(const CJsonNode&) = delete;

    // Each returns the value node it made or was given. On a node that is not an object the
    // node is returned unattached and belongs to the caller.
    CJsonNode* AddObjectValue(const char* name, CJsonNode* node);
    CJsonNode* AddObjectValue(const char* name, EType type);
    // A copy of the first length bytes, terminated.
    CJsonNode* AddObjectValue(const char* name, const char* text, int length);
    CJsonNode* AddObjectValue(const char* name, const char* text);
    CJsonNode* AddObjectValue(const char* name, long long value);
    CJsonNode* AddObjectValue(const char* name, int value);
    CJsonNode* AddObjectValue(const char* name, double value);
    CJsonNode* AddObjectValue(const char* name, bool value);

    // Each returns the new element; on a node that is not an array it is returned unattached
    // and belongs to the caller.
    CJsonNode* AddArrayValue(EType type);
    CJsonNode* AddArrayValue(const char* text, int length);
    CJsonNode* AddArrayValue(const char* text);
    CJsonNode* AddArrayValue(long long value);
    CJsonNode* AddArrayValue(int value);
    CJsonNode* AddArrayValue(double value);
    CJsonNode* AddArrayValue(bool value);

    // The value of the first member with exactly this name; null when there is none or when
    // this node is not an object.
    const CJsonNode* GetObjectValue(const char* name) const;

    EType GetType() const { return type; }
    // The payload accessors read the payload as their own kind without checking the node's
    // kind, and never convert: test GetType first (integers and doubles are distinct kinds).
    const char* GetString() const { return payload.text; }
    double GetDouble() const { return payload.doubleValue; }
    long long GetInteger() const { return payload.integerValue; }
    bool GetBool() const { return payload.boolValue; }
    const CJsonObject* GetObject() const { return payload.object; }
    const CVector<CJsonNode*>* GetArray() const { return payload.array; }

private:
    // The parser makes values in its arena before their container's list, then makes each
    // list at once in the arena too.
    friend class CJsonParser;

    enum EInArena
    {
        IN_ARENA
    };
    // A node whose payload the parser fills; it owns nothing and is never destroyed.
    CJsonNode(EType type, EInArena) : type(type) { payload.integerValue = 0; }

    static CJsonNode* NewString(const char* text, int length);
    static CJsonNode* NewInteger(long long value);
    static CJsonNode* NewDouble(double value);
    static CJsonNode* NewBool(bool value);
    CJsonNode* AddArrayNode(CJsonNode* node);

    EType type;
    union
    {
        char* text;
        double doubleValue;
        long long integerValue;
        bool boolValue;
        CJsonObject* object;
        CVector<CJsonNode*>* array;
    } payload;
};
} // namespace Json
