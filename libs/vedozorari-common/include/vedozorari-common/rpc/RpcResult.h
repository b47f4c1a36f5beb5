#pragma once
// How a listener object reads the "result" member of an answer and hands it to the success
// callback. The value lives only during the callback.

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
    static void Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode*)
    {
        (listener.*success)(requestId);
    }
};

// A data object read by its FromJsonObject; null or another type gives the empty object.
template <typename T>
struct Object
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static void Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result)
    {
        T value;
        value.FromJsonObject(result);
        (listener.*success)(requestId, value);
    }
};

// An array of data objects; anything but an array gives an empty vector.
template <typename T>
struct Array
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static void Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result)
    {
        CVector<T> values;
        RpcJson::ReadObjectElements(result, values);
        (listener.*success)(requestId, values);
    }
};

// A string; anything else gives "".
struct Text
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static void Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result)
    {
        (listener.*success)(requestId, RpcJson::AsText(result));
    }
};

// An array of strings; a non-string element gives "".
struct Texts
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static void Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result)
    {
        CVector<CString> values;
        RpcJson::ReadTextElements(result, values);
        (listener.*success)(requestId, values);
    }
};

// An integer's low 32 bits; anything else gives 0.
struct Int
{
    static constexpr bool HAS_RESULT = true;

    template <typename TListener, typename FSuccess>
    static void Deliver(TListener& listener, FSuccess success, int requestId, const Json::CJsonNode* result)
    {
        (listener.*success)(requestId, RpcJson::AsInt(result));
    }
};
} // namespace RpcResult
} // namespace Vedozorari
