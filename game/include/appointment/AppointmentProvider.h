#pragma once
// The appointments of "res/appointments.json": {"appointments": [{"itemTypeId", "regenerationInterval"}]}.
// A missing or malformed file is logged and configures none.

#include "appointment/IAppointmentProvider.h"

#include <cstddef>

class AppointmentProvider : public IAppointmentProvider
{
public:
    static const char* const mFileName;

    // Reads the bundle's file.
    AppointmentProvider();
    // Reads the given text instead; name only labels the log lines.
    AppointmentProvider(const char* text, size_t length, const char* name);

    CVector<long long> GetAppointmentIds() const override;
    long long GetRegenerationIntervalForAppointment(long long id) override;
    bool IsRead() const { return read; }

private:
    struct SEntry
    {
        long long id;
        long long interval;
    };

    void InitFromJson(const char* text, size_t length, const char* name);

    // In file order; a repeated type keeps its first place and takes its last interval.
    CVector<SEntry> entries;
    bool read = false;
};
