/*
 * Hashes bytes one at a time through Step, either from BASIS or onward from an earlier hash, so
 * data can be hashed in pieces.
 */
#include "core/strings/CFnv.h"

unsigned int CFnv::CalculateFNV(const char* data, unsigned int length) { return CalculateFNV(BASIS, data, length); }

unsigned int CFnv::CalculateFNV(unsigned int hash, const char* data, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i)
        hash = Step(hash, data[i]);
    return hash;
}
