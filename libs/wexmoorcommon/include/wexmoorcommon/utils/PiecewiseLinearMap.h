#pragma once
// A value by linear interpolation between the points of a table. The range given is searched
// for the first point beyond the argument; the segment ends there and starts at the point
// before it, so a range that leaves out the table's first and last points extends the first
// and the last segment beyond the table. An empty range uses the table's first segment.

namespace WexmoorCommon
{
struct SMapPoint
{
    float x;
    float y;
};

class PiecewiseLinearMap
{
public:
    // table holds at least two points; [first, last) lies inside it, one point or more after
    // its start.
    PiecewiseLinearMap(const SMapPoint* table, const SMapPoint* first, const SMapPoint* last)
        : table(table), first(first), last(last)
    {
    }

    float Map(float x) const
    {
        // Upper bound by bisection: the first point of the range whose x is above the argument.
        const SMapPoint* low = first;
        const SMapPoint* high = last;
        while (low < high)
        {
            const SMapPoint* middle = low + (high - low) / 2;
            if (middle->x > x)
                high = middle;
            else
                low = middle + 1;
        }
        const SMapPoint* end = low;
        if (end <= table)
            end = table + 1;
        const SMapPoint& a = *(end - 1);
        const SMapPoint& b = *end;
        if (b.x == a.x)
            return a.y;
        return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
    }

private:
    const SMapPoint* table;
    const SMapPoint* first;
    const SMapPoint* last;
};
} // namespace WexmoorCommon
