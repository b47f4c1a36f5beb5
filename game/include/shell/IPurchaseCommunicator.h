#pragma once
// A communicator whose screen waits for purchases to end.

#include "vedozorari-common/items/ProductPackageType.h"

class IPurchaseCommunicator
{
public:
    virtual ~IPurchaseCommunicator() {}

    virtual void NotifyBuyComplete(Vedozorari::ProductPackageType productPackageType) = 0;
    virtual void NotifyBuyFailed(Vedozorari::ProductPackageType productPackageType) = 0;
};
