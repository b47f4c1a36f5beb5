#pragma once
// The named values a tutorial hook carries ("levelId", "move", "boosterId", ...), kept as text
// and converted on access.

#include <map>
#include <sstream>
#include <string>
#include <type_traits>

class TutorialParameters
{
public:
    // A name that is already present keeps its first value.
    template <typename T>
    void SetParameter(const std::string& name, const T& value)
    {
        // Whole numbers read the same either way; the stream's set-up costs far more.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char>)
        {
            parameters.emplace(name, std::to_string(value));
        }
        else
        {
            std::ostringstream text;
            text << value;
            parameters.emplace(name, text.str());
        }
    }

    // False, with value untouched, when the name is absent; true otherwise, also when the text
    // does not read as a T.
    template <typename T>
    bool GetParameter(const std::string& name, T& value) const
    {
        const std::map<std::string, std::string>::const_iterator found = parameters.find(name);
        if (found == parameters.end())
            return false;
        std::istringstream text(found->second);
        text >> value;
        return true;
    }

    bool HasParameter(const std::string& name) const { return parameters.find(name) != parameters.end(); }
    bool IsEmpty() const { return parameters.empty(); }
    int GetSize() const { return static_cast<int>(parameters.size()); }
    const std::map<std::string, std::string>& GetParameters() const { return parameters; }

private:
    std::map<std::string, std::string> parameters;
};
