#pragma once
// The owned components of one scene object, at most one per class, in order of addition.

#include "core/containers/CVector.h"

template <typename C>
class CComponents
{
public:
    CComponents() {}
    ~CComponents()
    {
        for (C* component : components)
            delete component;
    }
    CComponents(const CComponents&) = delete;
    CComponents& operator=(const CComponents&) = delete;

    // The first component that is a T, including classes derived from T.
    template <typename T>
    T* GetComponent() const
    {
        for (C* component : components)
        {
            if (T* typed = dynamic_cast<T*>(component))
                return typed;
        }
        return nullptr;
    }

    // Takes the place of the component GetComponent<T> finds, or is appended. Deletes nothing.
    template <typename T>
    void SetComponent(T* component)
    {
        for (C*& slot : components)
        {
            if (dynamic_cast<T*>(slot) != nullptr)
            {
                slot = component;
                return;
            }
        }
        components.PushBack(component);
    }

    const CVector<C*>& GetAll() const { return components; }

private:
    CVector<C*> components;
};
