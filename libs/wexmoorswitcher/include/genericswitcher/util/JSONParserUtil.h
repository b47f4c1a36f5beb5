#pragma once
// Typed getters over JSON members for the readers of entity description files. Each tells
// whether the member was usable and leaves the output unchanged when it was not.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "json/CJsonNode.h"

namespace GenericSwitcher
{
class JSONParserUtil
{
public:
    enum Presence
    {
        Required = 0,
        Optional = 1,
    };

    typedef CVector<Json::CJsonNode*> NodeArray;

    // The member name of node (the node itself when name is null) when it is of JsonType. A
    // missing member succeeds only when Optional; a null node or another type fails.
    template <typename T, Json::CJsonNode::EType JsonType, T (*Read)(const Json::CJsonNode&)>
    static bool GetValueFromNode(const Json::CJsonNode* node, const char* name, Presence presence, T& out)
    {
        if (node == nullptr)
            return false;
        const Json::CJsonNode* value = node;
        if (name != nullptr)
        {
            value = node->GetObjectValue(name);
            if (value == nullptr)
                return presence == Optional;
        }
        if (value->GetType() != JsonType)
            return false;
        out = Read(*value);
        return true;
    }

    static bool GetStringFromObject(const Json::CJsonNode* node, const char* name, Presence presence, const char*& out);
    static bool GetRealFromObject(const Json::CJsonNode* node, const char* name, Presence presence, double& out);
    // An integer member through its low 32 bits.
    static bool GetIntegerFromObject(const Json::CJsonNode* node, const char* name, Presence presence, int& out);
    static bool GetUnsignedFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                      unsigned int& out);
    static bool GetBoolFromObject(const Json::CJsonNode* node, const char* name, Presence presence, bool& out);
    // The object node itself; its members are read with GetObjectValue or walked.
    static bool GetObjectFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                    const Json::CJsonNode*& out);
    static bool GetArrayFromObject(const Json::CJsonNode* node, const char* name, Presence presence,
                                   const NodeArray*& out);

    // An integer, or a real truncated towards zero. A missing member succeeds whatever the
    // presence says; a member of another type succeeds only when Optional.
    static bool GetNumberAsIntFromObject(const Json::CJsonNode* node, const char* name, Presence presence, int& out);
    static bool GetCStringFromObject(const Json::CJsonNode* node, const char* name, Presence presence, CString& out);

    // Appends the array's elements read by GetElement. A missing member, a member that is not
    // an array, or a null node leaves out as it is and succeeds. The first element of the
    // wrong type stops the walk and fails, keeping the elements before it.
    template <typename T, bool (*GetElement)(const Json::CJsonNode*, const char*, Presence, T&)>
    static bool PopulateVectorArray(const Json::CJsonNode* node, const char* name, Presence presence, CVector<T>& out)
    {
        const NodeArray* elements = nullptr;
        if (!GetArrayFromObject(node, name, presence, elements) || elements == nullptr)
            return true;
        for (const Json::CJsonNode* element : *elements)
        {
            T value = T();
            if (!GetElement(element, nullptr, Required, value))
                return false;
            out.PushBack(value);
        }
        return true;
    }

    // Lenient forms for lists where one bad element must not hide the rest: every element
    // is appended, one of another type as 0 or as the empty text. A missing member or one
    // that is not an array leaves out as it is. False when the member is there but is not an
    // array or holds an element of another type.
    static bool GetUnsignedArrayFromObject(const Json::CJsonNode* node, const char* name, CVector<unsigned int>& out);
    static bool GetCStringArrayFromObject(const Json::CJsonNode* node, const char* name, CVector<CString>& out);

    static bool PopulateUnsignedVectorArray(const Json::CJsonNode* node, const char* name, Presence presence,
                                            CVector<unsigned int>& out);
    static bool PopulateCStringVectorArray(const Json::CJsonNode* node, const char* name, Presence presence,
                                           CVector<CString>& out);
};
} // namespace GenericSwitcher
