#pragma once
// A ring of exactly N values stored inline: pushing past N overwrites the oldest. Holds the
// recent history a statistics graph draws, without allocating per frame.

template <typename T, int N>
class StaticCircularBuffer
{
public:
    static_assert(N > 0, "a ring needs room for one value");

    void PushBack(const T& value)
    {
        items[(start + count) % N] = value;
        if (count < N)
            ++count;
        else
            start = (start + 1) % N;
    }

    // Element i, 0 being the oldest held.
    const T& operator[](int i) const { return items[(start + i) % N]; }
    T& operator[](int i) { return items[(start + i) % N]; }

    int GetSize() const { return count; }
    static constexpr int GetCapacity() { return N; }
    void Clear()
    {
        start = 0;
        count = 0;
    }

private:
    T items[N] = {};
    int start = 0;
    int count = 0;
};
