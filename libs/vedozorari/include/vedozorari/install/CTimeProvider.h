#pragma once
// The wall clock the backend services read: seconds since 1970.

#include "core/platform/CTime.h"
#include "vedozorari/install/ITimeProvider.h"

namespace Vedozorari
{
class CTimeProvider : public ITimeProvider
{
public:
    long long GetSecsSince1970() override { return static_cast<long long>(CTime::GetSecsSince1970()); }
};
} // namespace Vedozorari
