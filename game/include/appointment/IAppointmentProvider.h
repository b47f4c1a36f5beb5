#pragma once
// Which item types are appointments, and how long each takes to refill.

#include "core/containers/CVector.h"

class IAppointmentProvider
{
public:
    virtual ~IAppointmentProvider() {}
    // In file order.
    virtual CVector<long long> GetAppointmentIds() const = 0;
    // Seconds; 0 for a type that is not an appointment.
    virtual long long GetRegenerationIntervalForAppointment(long long id) = 0;
};
