#pragma once
// One spinner cycle covers any overlap of the four synchronisations with the backend: the
// spinner comes with the first start, and when the last one ends it shows success, or the
// failure mark when any of them failed. A tap on the failure mark retries them all.

#include "robotlegs/Mediator.h"

class SpinnerView;

class SpinnerViewMediator : public Robotlegs::Mediator
{
public:
    enum ESynchronisation
    {
        LEVEL,
        COLLABORATION,
        MESSAGES,
        BALANCE,
        SYNCHRONISATION_COUNT
    };

    explicit SpinnerViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnStarted(ESynchronisation synchronisation);
    void OnComplete(ESynchronisation synchronisation);
    void OnFailed(ESynchronisation synchronisation);
    void OnSyncRequested();

    bool IsAnyRunning() const;
    bool HasFailed() const { return failed; }

private:
    SpinnerView* spinnerView;
    bool failed;
    bool running[SYNCHRONISATION_COUNT];
};
