#include "json/CJsonNamedNode.h"

#include "json/CJsonNode.h"

namespace Json
{
CJsonNamedNode::CJsonNamedNode(const char* name, CJsonNode* value) : name(name), value(value) {}

CJsonNamedNode::~CJsonNamedNode() { delete value; }
} // namespace Json
