/*
 * Keeps properties in four tables, one for each value type, all created with the same size.
 */
#include "core/io/CHashProperties.h"

CHashProperties::CHashProperties(int size)
    : strings(size, true), floats(size, true), ints(size, true), bools(size, true)
{
}

CHashProperties::~CHashProperties() {}

void CHashProperties::Clear()
{
    strings.Clear();
    floats.Clear();
    ints.Clear();
    bools.Clear();
}
