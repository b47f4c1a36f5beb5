#pragma once
// What a lock reads or opens: a level, a collaboration gate (or, as an input of an AND lock,
// another lock) or a booster type. The items of the lock-state event are these.

namespace Derar
{
class ILockItem
{
public:
    enum EType
    {
        TYPE_STAR_LEVEL = 0,
        TYPE_COLLABORATION = 2,
        TYPE_BOOSTER = 3,
    };
    virtual ~ILockItem() {}
    virtual int GetType() const = 0;
    virtual int GetId() const = 0;
};

template <int TYPE>
class CLockItem : public ILockItem
{
public:
    explicit CLockItem(int id) : id(id) {}
    int GetType() const override { return TYPE; }
    int GetId() const override { return id; }

private:
    int id;
};

typedef CLockItem<ILockItem::TYPE_STAR_LEVEL> CStarLevelLockItem;
// A collaboration gate id; as an input of an AND lock, the id of another lock.
typedef CLockItem<ILockItem::TYPE_COLLABORATION> CCollaborationLockItem;
// A booster type id.
typedef CLockItem<ILockItem::TYPE_BOOSTER> CBoosterLockItem;
} // namespace Derar
