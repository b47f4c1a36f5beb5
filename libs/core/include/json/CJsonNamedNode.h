#pragma once
// One member of a JSON object: its name and the value node it owns.

#include "core/strings/CString.h"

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
    const char* GetName() const { return name.Get(); }
    const CJsonNode* GetValue() const { return value; }
    CJsonNode* GetValue() { return value; }

private:
    CString name;
    CJsonNode* value;
};
} // namespace Json
