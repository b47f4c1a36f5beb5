#pragma once
// Work that a thread runs from start to end.

namespace Async
{
class IJob
{
public:
    virtual ~IJob() {}
    virtual void Process() = 0;
};
} // namespace Async
