#pragma once
// A plain pair of values.

template <typename A, typename B>
class CPair
{
public:
    A first;
    B second;
};
