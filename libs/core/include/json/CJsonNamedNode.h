#pragma once
// One member of a JSON object: its name and its value node. A hand-built member owns both;
// a member of a read tree borrows them from the parser's arena.

namespace Json
{
class CJsonNode;

class CJsonNamedNode
{
public:
    CJsonNamedNode(const char* name, CJsonNode* value);
    ~CJsonNamedNode();
    CJsonNamedNode(const CJsonNamedNode&) = delete;
    CJsonNamedNode& operator=(const CJsonNamedNode&) = delete;

    // Null for a member added without a name.
    const char* GetName() const { return name; }
    const CJsonNode* GetValue() const { return value; }
    CJsonNode* GetValue() { return value; }

private:
    friend class CJsonParser;

    enum EInArena
    {
        IN_ARENA
    };
    // A record in the parser's arena, never destroyed.
    CJsonNamedNode(const char* name, CJsonNode* value, EInArena) : name(name), value(value) {}

    const char* name;
    CJsonNode* value;
};
} // namespace Json
