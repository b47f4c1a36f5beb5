#pragma once
// The named values a tutorial hook carries ("levelId", "move", "boosterId", ...), kept as text
// and converted on access.

#include "core/containers/CStaticVector.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

class TutorialParameters
{
public:
    using Entry = std::pair<std::string, std::string>;

    TutorialParameters() = default;
    TutorialParameters(const TutorialParameters&) = default;
    TutorialParameters& operator=(const TutorialParameters&) = default;
    // Moves the texts, so names too long for a string's own buffer are not copied.
    TutorialParameters(TutorialParameters&& other) { TakeEntries(other); }
    TutorialParameters& operator=(TutorialParameters&& other)
    {
        if (&other != this)
        {
            parameters.Clear();
            TakeEntries(other);
        }
        return *this;
    }

    // A name that is already present keeps its first value.
    template <typename T>
    void SetParameter(const std::string& name, const T& value)
    {
        const int index = LowerBound(name);
        if (index < parameters.GetSize() && parameters[index].first == name)
            return;
        Entry entry;
        entry.first = name;
        // Whole numbers read the same either way; the stream's set-up costs far more.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char>)
        {
            entry.second = std::to_string(value);
        }
        else
        {
            std::ostringstream text;
            text << value;
            entry.second = text.str();
        }
        parameters.Insert(index, entry);
    }

    // False, with value untouched, when the name is absent; true otherwise, also when the text
    // does not read as a T.
    template <typename T>
    bool GetParameter(const std::string& name, T& value) const
    {
        const Entry* found = Find(name);
        if (found == nullptr)
            return false;
        std::istringstream text(found->second);
        text >> value;
        return true;
    }

    bool HasParameter(const std::string& name) const { return Find(name) != nullptr; }
    bool IsEmpty() const { return parameters.GetSize() == 0; }
    int GetSize() const { return parameters.GetSize(); }
    // Ordered by name.
    const CVector<Entry>& GetParameters() const { return parameters; }

private:
    // The first entry whose name does not sort before name.
    int LowerBound(const std::string& name) const
    {
        int index = 0;
        while (index < parameters.GetSize() && parameters[index].first < name)
            ++index;
        return index;
    }

    const Entry* Find(const std::string& name) const
    {
        const int index = LowerBound(name);
        return index < parameters.GetSize() && parameters[index].first == name ? &parameters[index] : nullptr;
    }

    void TakeEntries(TutorialParameters& other)
    {
        for (Entry& entry : other.parameters)
        {
            Entry& slot = parameters.PushBackKept();
            slot.first = std::move(entry.first);
            slot.second = std::move(entry.second);
        }
        other.parameters.Clear();
    }

    // A hook carries up to four names, sent once or twice a move: inline, no node each.
    CStaticVector<Entry, 4> parameters;
};
