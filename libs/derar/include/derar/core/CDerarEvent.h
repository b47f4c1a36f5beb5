#pragma once
// The game-service events: each a list of handlers that call a member function on an owner.
// Handlers appended during an emit run in that same emit, after the others. A registrant
// removes its handlers (RemoveOwner) before it is destroyed, even from inside an emit: the
// slot is emptied at once and the handler freed once no emit of the event is running.

#include "core/containers/CVector.h"

namespace Derar
{
template <typename R, typename T>
class IDerarEventHandler
{
public:
    virtual ~IDerarEventHandler() {}
    virtual R emit(T arg) = 0;
    virtual const void* GetOwner() const = 0;
};

template <typename C, typename R, typename T>
class CDerarEventHandler : public IDerarEventHandler<R, T>
{
public:
    typedef R (C::*Function)(T);

    CDerarEventHandler(C* owner, Function function) : owner(owner), function(function) {}
    R emit(T arg) override { return (owner->*function)(arg); }
    const void* GetOwner() const override { return owner; }

private:
    C* owner;
    Function function;
};

template <typename R, typename T>
class CDerarEvent
{
public:
    CDerarEvent() = default;
    ~CDerarEvent()
    {
        for (IDerarEventHandler<R, T>* handler : handlers)
            delete handler;
        FreeRemoved();
    }
    CDerarEvent(const CDerarEvent&) = delete;
    CDerarEvent& operator=(const CDerarEvent&) = delete;

    // Takes ownership.
    void Add(IDerarEventHandler<R, T>* handler) { handlers.PushBack(handler); }

    template <typename C>
    void Add(C* owner, R (C::*function)(T))
    {
        Add(new CDerarEventHandler<C, R, T>(owner, function));
    }

    // Removes every handler of this owner.
    void RemoveOwner(const void* owner)
    {
        for (int i = 0; i < handlers.GetSize(); ++i)
        {
            IDerarEventHandler<R, T>* handler = handlers[i];
            if (handler == nullptr || handler->GetOwner() != owner)
                continue;
            if (emitDepth > 0)
            {
                handlers[i] = nullptr;
                removed.PushBack(handler);
            }
            else
            {
                delete handler;
                handlers.RemoveElement(i);
                --i;
            }
        }
    }

    // The count is read again after every handler, so handlers added meanwhile run too.
    // Results are ignored; a handler cannot stop the others.
    bool Emit(T arg)
    {
        ++emitDepth;
        for (int i = 0; i < handlers.GetSize(); ++i)
        {
            if (handlers[i] != nullptr)
                handlers[i]->emit(arg);
        }
        if (--emitDepth == 0 && removed.GetSize() > 0)
        {
            for (int i = 0; i < handlers.GetSize(); ++i)
            {
                if (handlers[i] == nullptr)
                {
                    handlers.RemoveElement(i);
                    --i;
                }
            }
            FreeRemoved();
        }
        return true;
    }

    int GetHandlerCount() const
    {
        int count = 0;
        for (IDerarEventHandler<R, T>* handler : handlers)
            count += handler != nullptr ? 1 : 0;
        return count;
    }

private:
    void FreeRemoved()
    {
        for (IDerarEventHandler<R, T>* handler : removed)
            delete handler;
        removed.Clear();
    }

    CVector<IDerarEventHandler<R, T>*> handlers;
    CVector<IDerarEventHandler<R, T>*> removed;
    int emitDepth = 0;
};
} // namespace Derar
