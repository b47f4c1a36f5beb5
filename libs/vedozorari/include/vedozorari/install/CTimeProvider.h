#pragma once
// The wall clock the backend services read: seconds since 1970.

#include "vedozorari/install/ITimeProvider.h"

#include <ctime>

namespace Vedozorari
{
class CTimeProvider : public ITimeProvider
{
public:
    long long GetSecsSince1970() override { return static_cast<long long>(std::time(nullptr)); }
};
} // namespace Vedozorari
