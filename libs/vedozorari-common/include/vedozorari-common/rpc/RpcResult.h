#pragma once
// How a listener object reads the "result" member of an answer and hands it to the success
// callback. Each reader checks the whole shape first: a result it cannot read (another JSON
// type, a required member missing, a member of another type) reaches no success callback and
// is reported in the check. The value lives only during the callback.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari-common/rpc/RpcJson.h"

namespace Vedozorari
{
namespace RpcResult
{
// The success callback gets the request id only; "result" is not looked at.
struct None
{
    static constexpr bool HAS_RESULT = false;

    template <typename TListener, typename FSuccess>
    static bool Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode*,
                        RpcJson::CReadCheck&)
    {
        (listener.*success)(requestId);
        return true;
    }
};

// A data object read by its checked FromJsonObject; anything but an object is refused.
template <typename T>
struct Object
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static bool Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result,
                        RpcJson::CReadCheck& check)
    {
        T value;
        if (!value.FromJsonObject(result, check))
            return false;
        (listener.*success)(requestId, value);
        return true;
    }
};

// An array of data objects, every element read.
template <typename T>
struct Array
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static bool Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result,
                        RpcJson::CReadCheck& check)
    {
        CVector<T> values;
        if (!RpcJson::ReadObjects(result, values, check, ""))
            return false;
        (listener.*success)(requestId, values);
        return true;
    }
};

// A string.
struct Text
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static bool Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result,
                        RpcJson::CReadCheck& check)
    {
        if (result == nullptr || result->GetType() != Json::CJsonNode::JSON_STRING)
        {
            check.Note(RpcJson::CReadCheck::PROBLEM_WRONG_TYPE, "");
            return false;
        }
        (listener.*success)(requestId, RpcJson::AsText(result));
        return true;
    }
};

// An array of strings.
struct Texts
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static bool Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result,
                        RpcJson::CReadCheck& check)
    {
        CVector<CString> values;
        if (result == nullptr || result->GetType() != Json::CJsonNode::JSON_ARRAY)
        {
            check.Note(RpcJson::CReadCheck::PROBLEM_WRONG_TYPE, "");
            return false;
        }
        const CVector<Json::CJsonNode*>& elements = *result->GetArray();
        for (int i = 0; i < elements.GetSize(); ++i)
        {
            if (elements[i] == nullptr || elements[i]->GetType() != Json::CJsonNode::JSON_STRING)
            {
                check.Note(RpcJson::CReadCheck::PROBLEM_WRONG_TYPE, "[" + std::to_string(i) + "]");
                return false;
            }
            values.PushBack(CString(RpcJson::AsText(elements[i])));
        }
        (listener.*success)(requestId, values);
        return true;
    }
};

// An integer's low 32 bits.
struct Int
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static bool Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result,
                        RpcJson::CReadCheck& check)
    {
        if (result == nullptr || result->GetType() != Json::CJsonNode::JSON_INTEGER)
        {
            check.Note(RpcJson::CReadCheck::PROBLEM_WRONG_TYPE, "");
            return false;
        }
        (listener.*success)(requestId, RpcJson::AsInt(result));
        return true;
    }
};
} // namespace RpcResult
} // namespace Vedozorari
