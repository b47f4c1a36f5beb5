#pragma once
// Hands out the "id" member of every call body. One generator is shared by all stubs, so the
// ids are unique across APIs; answers are matched by position, never by this id.

namespace Vedozorari
{
class IIdGenerator
{
public:
    virtual ~IIdGenerator() {}
    virtual int IncrementAndGet() = 0;
    virtual int Get() = 0;
};
} // namespace Vedozorari
