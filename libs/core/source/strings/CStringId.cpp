/*
 * Turns names into hashes that include the closing NUL, so both overloads give the same value for
 * the same text; null gives 0.
 */
#include "core/strings/CStringId.h"

#include "core/strings/qvString.h"

unsigned int CStringId::CalculateFNV(const char* name)
{
    if (name == nullptr)
        return 0;
    return CFnv::CalculateFNV(name, static_cast<unsigned int>(qvStrLen(name)) + 1);
}

unsigned int CStringId::CalculateFNV(const char* data, unsigned int length)
{
    if (data == nullptr)
        return 0;
    return CFnv::Step(CFnv::CalculateFNV(data, length), '\0');
}
