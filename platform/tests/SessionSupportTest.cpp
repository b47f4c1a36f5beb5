/*
 * Checks that the pixel helpers turn a read outside a screenshot into one test failure that names
 * the picture's size. A 432 x 768 PNG is written to a temporary folder and loaded back, next to a
 * screenshot whose file does not exist. Each helper call runs inside FailuresOf, so the failures
 * it is expected to raise are compared as text and do not fail the test itself.
 */
#include "GrellSessionSupport.h"
#include "core/image/CPngWriter.h"
#include "coretest/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using GrellSessionSupport::DifferingPixels;
using GrellSessionSupport::PixelAt;
using GrellSessionSupport::SShot;

namespace
{
// The failures the statement reports, kept from the running test.
template <typename F>
std::vector<std::string> FailuresOf(F statement)
{
    testing::TestPartResultArray results;
    {
        // The reporter diverts this thread's failures into results until the block ends. After
        // that, assertions count against the running test again.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}
} // namespace

// A window that opened smaller than asked gives a smaller screenshot: a read past its edge is a
// failure with the sizes, never a read of memory the picture does not own.
TEST(SessionSupport, APixelReadOutsideTheScreenshotFailsNamingTheSizes)
{
    TempFolder folder;
    const std::string path = folder.Path() + "shot.png";
    std::vector<unsigned char> rgba(432 * 768 * 4, 0);
    // 432 * 768 * 4 is 1327104 bytes, so the bottom right pixel starts at 1327100. It is the only
    // one with a colour: a read that lands on another pixel finds zeros and fails the Near check.
    const size_t last = rgba.size() - 4;
    rgba[last] = 200;
    rgba[last + 1] = 100;
    rgba[last + 2] = 50;
    rgba[last + 3] = 255;
    ASSERT_TRUE(CPngWriter::Write(path.c_str(), 432, 768, rgba.data()));
    SShot shot(path);
    SShot missing(folder.Path() + "absent.png");

    struct SCase
    {
        const char* name;
        SShot* shot;
        int x;
        int y;
        // Text the single failure must contain; null marks a read that must succeed.
        const char* failure;
    };
    const SCase cases[] = {
        {"below the bottom", &shot, 30, 830, "pixel (30, 830) is outside the 432 x 768 screenshot"},
        {"left of the edge", &shot, -1, 0, "pixel (-1, 0) is outside the 432 x 768 screenshot"},
        {"right of the edge", &shot, 432, 0, "pixel (432, 0) is outside the 432 x 768 screenshot"},
        {"no screenshot", &missing, 0, 0, "(no pixels)"},
        {"the last pixel", &shot, 431, 767, nullptr},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const unsigned char* pixel = nullptr;
        const std::vector<std::string> failures = FailuresOf([&] { pixel = PixelAt(*test.shot, test.x, test.y); });
        // Holds for the failing cases too: the helper reports the failure and still returns a
        // pointer that is not null.
        ASSERT_NE(pixel, nullptr);
        if (test.failure == nullptr)
        {
            EXPECT_TRUE(failures.empty());
            EXPECT_TRUE(GrellSessionSupport::Near(pixel, 200, 100, 50));
            continue;
        }
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], testing::HasSubstr(test.failure));
    }

    // The region reaches past both 432 across and 768 down. A picture compared with itself has no
    // differing pixels, so -1 cannot be mistaken for a count.
    int differing = 0;
    const std::vector<std::string> failures =
        FailuresOf([&] { differing = DifferingPixels(shot, shot, 0, 700, 540, 900); });
    EXPECT_EQ(differing, -1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], testing::HasSubstr("is outside the 432 x 768 screenshot"));
}
