#pragma once
// The wall clock of the backend services, replaceable in tests.

namespace Vedozorari
{
class ITimeProvider
{
public:
    virtual ~ITimeProvider() {}
    virtual long long GetSecsSince1970() = 0;
};
} // namespace Vedozorari
