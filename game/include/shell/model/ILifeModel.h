#pragma once
// What the screens show of the player's lives: the count, the maximum, the time to the next
// one and the soft-currency price of one life. The game services own the true count.

class ILifeModel
{
public:
    virtual ~ILifeModel() {}

    virtual unsigned int GetLives() const = 0;
    virtual unsigned int GetMaxLives() const = 0;
    // Announces LivesChangedEvent::LIVES_UPDATED every time, also for the same value.
    virtual void SetLives(unsigned int lives) = 0;
    virtual void SetMaxLives(unsigned int maxLives) = 0;
    virtual bool HasMaxLives() const = 0;
    // Seconds; 0 when the lives are full.
    virtual float GetTimeToNextLifeRegeneration() const = 0;
    virtual void SetTimeToNextRegeneration(float seconds) = 0;
    virtual unsigned int GetSoftCurrencyAmountPerLife() const = 0;
};
