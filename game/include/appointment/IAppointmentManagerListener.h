#pragma once
// Hears of appointments unlocked and of amounts changed.

#include "vedozorari-common/items/ItemType.h"

class IAppointmentManagerListener
{
public:
    virtual ~IAppointmentManagerListener() {}
    virtual void OnAppointmentUnlocked(Vedozorari::ItemType type) = 0;
    virtual void OnAppointmentAmountUpdated(Vedozorari::ItemType type) = 0;
    virtual void OnAppointmentUsageFailed(Vedozorari::ItemType type) = 0;
};
