#pragma once
// Derive privately from this to forbid copies of a class that owns memory or a handle.

class IUncopyable
{
protected:
    IUncopyable() = default;
    ~IUncopyable() = default;

public:
    IUncopyable(const IUncopyable&) = delete;
    IUncopyable& operator=(const IUncopyable&) = delete;
};
