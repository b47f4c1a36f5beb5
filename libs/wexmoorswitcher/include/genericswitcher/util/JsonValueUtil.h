#pragma once
// Helpers for saved game states: members that are missing or of the wrong kind read as 0, so
// a damaged state restores neutral values instead of stopping the level; and copies of state
// trees, which outlive the document they were read from.

#include "core/base/SP.h"

namespace Json
{
class CJsonNode;
}

namespace GenericSwitcher
{
namespace JsonValueUtil
{
// The member's value when it is an integer, else 0.
long long GetIntegerOrZero(const Json::CJsonNode& node, const char* name);
// The member's value when it is a real or an integer (the encoder writes whole reals as
// integers), else 0.
double GetNumberOrZero(const Json::CJsonNode& node, const char* name);
// A deep copy of an object or array tree; empty for any other node.
SP<Json::CJsonNode> CopyTree(const Json::CJsonNode& node);
// Appends copies of the members (or elements) of from to to, which must be of the same kind.
void AppendCopiesOfChildren(const Json::CJsonNode& from, Json::CJsonNode& to);
} // namespace JsonValueUtil
} // namespace GenericSwitcher
