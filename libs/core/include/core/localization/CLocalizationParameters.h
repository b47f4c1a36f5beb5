#pragma once
// The named values handed to a text lookup: pointers to parameters the caller owns, at most 8.

#include "core/containers/CStaticVector.h"
#include "core/localization/CLocalizationParameter.h"

class CLocalizationParameters
{
public:
    static const int MAX_PARAMETERS = 8;

    typedef CStaticVector<const CLocalizationParameter*, MAX_PARAMETERS> CList;

    CLocalizationParameters() {}
    // The parameters must outlive this object.
    explicit CLocalizationParameters(const CLocalizationParameter& a) { list.PushBack(&a); }
    CLocalizationParameters(const CLocalizationParameter& a, const CLocalizationParameter& b)
    {
        list.PushBack(&a);
        list.PushBack(&b);
    }

    // False, adding nothing, once 8 parameters are held.
    bool Add(const CLocalizationParameter& parameter)
    {
        if (list.GetSize() >= MAX_PARAMETERS)
            return false;
        list.PushBack(&parameter);
        return true;
    }

    const CVector<const CLocalizationParameter*>& GetList() const { return list; }

private:
    CList list;
};
