/*
 * Keeps the life counts and the regeneration time as plain values. The time is handed back as last
 * set; nothing here counts it down between sets.
 */
#pragma once
// The shell's copy of the player's lives, filled from the game services by the lives
// synchronisation.

#include "robotlegs/Actor.h"
#include "shell/model/ILifeModel.h"

class LifeModel : public ILifeModel, public Robotlegs::Actor
{
public:
    static constexpr unsigned int SOFT_CURRENCY_PER_LIFE = 100;

    explicit LifeModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    unsigned int GetLives() const override { return lives; }
    unsigned int GetMaxLives() const override { return maxLives; }
    void SetLives(unsigned int value) override;
    void SetMaxLives(unsigned int value) override { maxLives = value; }
    // Both counts start at 0, so this holds (0 >= 0) until a maximum above the lives is set; more
    // lives than the maximum, such as 6 of 5, also count as full.
    bool HasMaxLives() const override { return lives >= maxLives; }
    float GetTimeToNextLifeRegeneration() const override { return timeToNextRegeneration; }
    void SetTimeToNextRegeneration(float seconds) override { timeToNextRegeneration = seconds; }
    unsigned int GetSoftCurrencyAmountPerLife() const override { return SOFT_CURRENCY_PER_LIFE; }

private:
    unsigned int lives = 0;
    unsigned int maxLives = 0;
    float timeToNextRegeneration = 0.0f;
};
