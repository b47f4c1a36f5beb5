#pragma once
// The shell's communicators, at most one per class, in the order they were made. The shell
// reaches the current screen through those that listen.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "shell/ICommunicator.h"

#include <typeinfo>

class CommunicatorsModel : public Robotlegs::Actor
{
public:
    explicit CommunicatorsModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator), locator(locator) {}

    // Appends a new T unless one whose class is exactly T is held already.
    template <typename T>
    void EnsureCommunicator()
    {
        for (int i = 0; i < communicators.GetSize(); ++i)
        {
            const ICommunicator& held = *communicators[i];
            if (typeid(held) == typeid(T))
                return;
        }
        communicators.PushBack(SP<ICommunicator>(new T(locator)));
    }

    void StartListeningToCommunication(const SP<Communication>& communication) const
    {
        for (int i = 0; i < communicators.GetSize(); ++i)
        {
            if (communicators[i]->WantsToListenTo(communication))
                communicators[i]->ListenTo(communication);
        }
    }

    CVector<SP<ICommunicator>> GetListeningCommunicators() const
    {
        CVector<SP<ICommunicator>> listening;
        for (int i = 0; i < communicators.GetSize(); ++i)
        {
            if (communicators[i]->IsListening())
                listening.PushBack(communicators[i]);
        }
        return listening;
    }

    // The pointers live as long as the model holds the communicators.
    template <typename I>
    CVector<I*> GetListeningCommunicatorsImplementingInterface() const
    {
        CVector<I*> result;
        const CVector<SP<ICommunicator>> listening = GetListeningCommunicators();
        for (int i = 0; i < listening.GetSize(); ++i)
        {
            I* typed = dynamic_cast<I*>(listening[i].Get());
            if (typed != nullptr)
                result.PushBack(typed);
        }
        return result;
    }

    void MakeAllCommunicatorsStopListening()
    {
        for (int i = 0; i < communicators.GetSize(); ++i)
        {
            if (communicators[i]->IsListening())
                communicators[i]->StopListening();
        }
    }

private:
    Robotlegs::ServiceLocator& locator;
    CVector<SP<ICommunicator>> communicators;
};
