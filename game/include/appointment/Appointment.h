#pragma once
// One appointment's state, as kept in memory and in "appointments.dat": the items held, when the
// next one is due and whether the appointment is unlocked.

namespace Json
{
class CJsonNode;
}

struct Appointment
{
    static constexpr int AVAILABILITY_NONE = 0;
    static constexpr int AVAILABILITY_LOCKED = 1;
    static constexpr int AVAILABILITY_UNLOCKED = 2;

    long long itemTypeId = 0;
    long long amount = 0;
    // Seconds since 1970 at which the next item is due; 0 while items are held.
    long long appointmentTime = 0;
    int avail = AVAILABILITY_NONE;

    // A missing or mistyped member reads as 0.
    void FromJsonObject(const Json::CJsonNode* node);
    void AddToJsonNode(Json::CJsonNode& node) const;
};
