#pragma once
// One collaboration lock on the map: the friends who helped open it, one per filled slot (-1 for
// a slot filled without a friend), and how many slots it has.

#include "core/containers/CVector.h"

class Collaboration
{
public:
    Collaboration(unsigned int id, const CVector<long long>& userIds, unsigned int numberOfSlots)
        : id(id), userIds(userIds), numberOfSlots(numberOfSlots)
    {
    }

    unsigned int GetId() const { return id; }
    const CVector<long long>& GetUserIds() const { return userIds; }
    unsigned int GetNumberOfSlots() const { return numberOfSlots; }

private:
    unsigned int id;
    CVector<long long> userIds;
    unsigned int numberOfSlots;
};
