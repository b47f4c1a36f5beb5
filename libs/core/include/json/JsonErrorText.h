#pragma once
// The words for a tokenizer's JSON_error, as readers report a fault ("invalid character",
// "document cut short" ...).

namespace Json
{
const char* DescribeJsonError(int error);
}
