#pragma once
// Decides at the end of each pass whether the cascade of a move is over.

namespace GenericSwitcher
{
class IPassTerminator
{
public:
    virtual ~IPassTerminator() {}

    // True ends the passes; false starts another one.
    virtual bool ShouldTerminatePass() = 0;
};
} // namespace GenericSwitcher
