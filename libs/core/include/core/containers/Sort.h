#pragma once
// A small in-place quicksort for short lists whose order of equal elements does not matter
// (the lights that reach one draw).

namespace Sort
{
// Partitions around the last element: every element for which inFront(element, pivot) holds
// moves in front of the pivot. The smaller side recurses, so the stack stays logarithmic.
template <typename T, typename F>
void QuickSortList(T* items, int count, const F& inFront)
{
    int low = 0;
    int high = count - 1;
    while (low < high)
    {
        const T pivot = items[high];
        int split = low;
        for (int j = low; j < high; ++j)
        {
            if (inFront(items[j], pivot))
            {
                const T swap = items[split];
                items[split] = items[j];
                items[j] = swap;
                ++split;
            }
        }
        items[high] = items[split];
        items[split] = pivot;
        if (split - low < high - split)
        {
            QuickSortList(items + low, split - low, inFront);
            low = split + 1;
        }
        else
        {
            QuickSortList(items + split + 1, high - split, inFront);
            high = split - 1;
        }
    }
}
} // namespace Sort
