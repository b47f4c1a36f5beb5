/*
 * Reads typed values out of JSON nodes. The single-value getters each bind a C++ type, an expected
 * node type and one small reader function into the shared GetValueFromNode template, so they
 * differ only in those three. The array getters fetch the list first and then run a single-value
 * getter on each element, passing no member name because the element itself is the value. Strings,
 * objects and arrays come back as pointers into the tree, whereas the CString and CVector variants
 * fill storage of the caller.
 */
#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
namespace
{
const char* ReadString(const Json::CJsonNode& node) { return node.GetString(); }

double ReadReal(const Json::CJsonNode& node) { return node.GetDouble(); }

// Keeps the low 32 bits of the 64-bit value: 4294967295 comes out as -1 and 4294967297 as 1.
int ReadInteger(const Json::CJsonNode& node) { return static_cast<int>(static_cast<unsigned int>(node.GetInteger())); }

// Also keeps the low 32 bits, so -1 comes out as 4294967295.
unsigned int ReadUnsigned(const Json::CJsonNode& node) { return static_cast<unsigned int>(node.GetInteger()); }

bool ReadBool(const Json::CJsonNode& node) { return node.GetBool(); }

const Json::CJsonNode* ReadObject(const Json::CJsonNode& node) { return &node; }

const JSONParserUtil::NodeArray* ReadArray(const Json::CJsonNode& node) { return node.GetArray(); }
} // namespace

bool JSONParserUtil::GetStringFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                         const char*& out)
{
    return GetValueFromNode<const char*, Json::CJsonNode::JSON_STRING, ReadString>(node, name, presence, out);
}

bool JSONParserUtil::GetRealFromObject(const Json::CJsonNode* node, const char* name, Presence presence, double& out)
{
    return GetValueFromNode<double, Json::CJsonNode::JSON_DOUBLE, ReadReal>(node, name, presence, out);
}

bool JSONParserUtil::GetIntegerFromObject(const Json::CJsonNode* node, const char* name, Presence presence, int& out)
{
    return GetValueFromNode<int, Json::CJsonNode::JSON_INTEGER, ReadInteger>(node, name, presence, out);
}

bool JSONParserUtil::GetUnsignedFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                           unsigned int& out)
{
    return GetValueFromNode<unsigned int, Json::CJsonNode::JSON_INTEGER, ReadUnsigned>(node, name, presence, out);
}

bool JSONParserUtil::GetBoolFromObject(const Json::CJsonNode* node, const char* name, Presence presence, bool& out)
{
    return GetValueFromNode<bool, Json::CJsonNode::JSON_BOOL, ReadBool>(node, name, presence, out);
}

bool JSONParserUtil::GetObjectFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                         const Json::CJsonNode*& out)
{
    return GetValueFromNode<const Json::CJsonNode*, Json::CJsonNode::JSON_OBJECT, ReadObject>(node, name, presence,
                                                                                              out);
}

bool JSONParserUtil::GetArrayFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                        const NodeArray*& out)
{
    return GetValueFromNode<const NodeArray*, Json::CJsonNode::JSON_ARRAY, ReadArray>(node, name, presence, out);
}

bool JSONParserUtil::GetNumberAsIntFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                              int& out)
{
    if (GetIntegerFromObject(node, name, Optional, out))
        return true;
    double real = 0.0;
    // A real is cut toward zero: 3.9 gives 3 and -3.9 gives -3, while 3e9 is clamped to
    // 2147483647. NaN fails both range tests and the comparison with itself, which leads it to the
    // last branch and 0. The lowest int is spelled as a subtraction because 2147483648 does not
    // fit an int literal.
    if (GetRealFromObject(node, name, Optional, real))
    {
        // Out-of-range reals would make the conversion undefined; they are clamped instead.
        if (real >= 2147483647.0)
            out = 2147483647;
        else if (real <= -2147483648.0)
            out = -2147483647 - 1;
        else if (real == real)
            out = static_cast<int>(real);
        else
            out = 0;
        return true;
    }
    return presence == Optional;
}

bool JSONParserUtil::GetCStringFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                          CString& out)
{
    const char* text = nullptr;
    if (!GetStringFromObject(node, name, presence, text))
        return false;
    // Success without text leaves out as it was, so a default set by the caller survives.
    if (text != nullptr)
        out.Set(text);
    return true;
}

bool JSONParserUtil::GetUnsignedArrayFromObject(const Json::CJsonNode* node, const char* name,
                                                CVector<unsigned int>& out)
{
    const NodeArray* elements = nullptr;
    if (!GetArrayFromObject(node, name, Optional, elements))
        return false;
    bool allUsable = true;
    // A successful optional read can still leave no array, hence the null test in the loop
    // condition.
    for (int i = 0; elements != nullptr && i < elements->GetSize(); ++i)
    {
        unsigned int value = 0;
        // The getter stands left of && so that it runs for every element, even after an earlier
        // one failed.
        allUsable = GetUnsignedFromObject((*elements)[i], nullptr, Required, value) && allUsable;
        // An entry is added for an unusable element too, which keeps positions equal to those in
        // the JSON array when out starts empty. Entries are appended; nothing already in out is
        // cleared.
        out.PushBack(value);
    }
    return allUsable;
}

bool JSONParserUtil::GetCStringArrayFromObject(const Json::CJsonNode* node, const char* name, CVector<CString>& out)
{
    const NodeArray* elements = nullptr;
    if (!GetArrayFromObject(node, name, Optional, elements))
        return false;
    bool allUsable = true;
    for (int i = 0; elements != nullptr && i < elements->GetSize(); ++i)
    {
        // The empty text is the starting value for an element that yields no text; it is still
        // appended to hold its position.
        CString value("");
        allUsable = GetCStringFromObject((*elements)[i], nullptr, Required, value) && allUsable;
        out.PushBack(value);
    }
    return allUsable;
}

bool JSONParserUtil::PopulateUnsignedVectorArray(const Json::CJsonNode* node, const char* name, Presence presence,
                                                 CVector<unsigned int>& out)
{
    // The element getter is a template argument, and the caller's presence is passed on rather
    // than fixed to Optional as in GetUnsignedArrayFromObject.
    return PopulateVectorArray<unsigned int, GetUnsignedFromObject>(node, name, presence, out);
}

bool JSONParserUtil::PopulateCStringVectorArray(const Json::CJsonNode* node, const char* name, Presence presence,
                                                CVector<CString>& out)
{
    return PopulateVectorArray<CString, GetCStringFromObject>(node, name, presence, out);
}
} // namespace GenericSwitcher
