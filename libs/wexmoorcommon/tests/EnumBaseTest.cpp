/*
 * Tests that the values of an enum class link themselves into a list for their type, newest first,
 * and leave it when destroyed.
 */
#include "wexmoorcommon/utils/EnumBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Colour : public WexmoorCommon::EnumBase<Colour>
{
public:
    explicit Colour(const char* name) : WexmoorCommon::EnumBase<Colour>(name) {}
};

// Follows the links from GetFirst until null, so an empty list gives an empty vector.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const Colour* colour = Colour::GetFirst(); colour != nullptr; colour = colour->GetNext())
        names.push_back(colour->GetName());
    return names;
}
} // namespace

// The first check needs a list without other living Colour values, because the list is shared by
// the whole type.
TEST(EnumBase, ValuesAreListedNewestFirst)
{
    EXPECT_TRUE(Names().empty());
    const Colour red("red");
    const Colour green("green");
    {
        const Colour blue("blue");
        EXPECT_EQ(Names(), (std::vector<std::string>{"blue", "green", "red"}));
        EXPECT_EQ(Colour::GetFirst(), &blue);
    }
    // A value that goes early leaves the list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"green", "red"}));
    EXPECT_EQ(green.GetNext(), &red);
    EXPECT_EQ(red.GetNext(), nullptr);
}
