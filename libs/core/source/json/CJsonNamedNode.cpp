/*
 * Object member that owns its copied name and its value node, deleting both together.
 */
#include "json/CJsonNamedNode.h"

#include "core/strings/StringUtil.h"
#include "json/CJsonNode.h"

namespace Json
{
CJsonNamedNode::CJsonNamedNode(const char* name, CJsonNode* value) : name(StringUtil::Copy(name)), value(value) {}

CJsonNamedNode::~CJsonNamedNode()
{
    delete[] name;
    delete value;
}
} // namespace Json
