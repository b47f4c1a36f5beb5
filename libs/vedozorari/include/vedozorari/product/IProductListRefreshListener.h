#pragma once
// Hears whether the backend's package list was fetched.

namespace Vedozorari
{
class IProductListRefreshListener
{
public:
    virtual ~IProductListRefreshListener() {}
    virtual void OnProductListRefreshComplete(bool success) = 0;
};
} // namespace Vedozorari
