#pragma once
// One booster as the map's level-information dialog shows it.

class MapBoosterDTO
{
public:
    MapBoosterDTO(unsigned int boosterTypeId, long long amount, unsigned int hardCurrencyProductPackageId,
                  unsigned int softCurrencyProductPackageId, bool availability)
        : boosterTypeId(boosterTypeId)
        , amount(amount)
        , hardCurrencyProductPackageId(hardCurrencyProductPackageId)
        , softCurrencyProductPackageId(softCurrencyProductPackageId)
        , availability(availability)
    {
    }

    unsigned int boosterTypeId;
    long long amount;
    unsigned int hardCurrencyProductPackageId;
    unsigned int softCurrencyProductPackageId;
    // Set while the booster is still being made available (its slot then shows nothing to use).
    bool availability;
};
