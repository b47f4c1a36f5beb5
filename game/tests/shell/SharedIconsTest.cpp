// One picture per thing the player owns: wherever a life, magic beans, gold bars or the close
// button is shown (top bar, map, shop and payment dialogs, menu, level dialogs), at whatever
// size, it is the same drawing, so a screen that draws its own variant is caught.
#include "core/image/CImage.h"
#include "core/image/CPngDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A picture as premultiplied RGBA floats, so that the colour of clear texels does not count.
struct SPicture
{
    int width = 0;
    int height = 0;
    std::vector<float> texels;

    const float* At(int x, int y) const { return &texels[(static_cast<size_t>(y) * width + x) * 4]; }
};

SPicture Load(const std::string& name)
{
    SPicture picture;
    std::ifstream file(std::string(GRELL_RES_DIR) + "/" + name, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    if (bytes.empty())
        return picture;
    CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const CImage* image = decoder.GetImage();
    EXPECT_EQ(CImage::FORMAT_RGBA8888, image->format) << name;
    if (image->format != CImage::FORMAT_RGBA8888)
        return picture;
    picture.width = image->width;
    picture.height = image->height;
    for (int i = 0; i < image->width * image->height; ++i)
    {
        const unsigned char* p = image->pixels + 4 * i;
        const float alpha = p[3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            picture.texels.push_back(p[c] * alpha);
        picture.texels.push_back(p[3]);
    }
    return picture;
}

// The larger picture averaged down to the smaller one's size, against it: the mean difference
// per channel, 0 to 255.
float Difference(const SPicture& large, const SPicture& small)
{
    if (large.width == 0 || small.width == 0)
        return 255.0f;
    double sum = 0.0;
    for (int y = 0; y < small.height; ++y)
    {
        for (int x = 0; x < small.width; ++x)
        {
            const int x0 = x * large.width / small.width, x1 = (x + 1) * large.width / small.width;
            const int y0 = y * large.height / small.height, y1 = (y + 1) * large.height / small.height;
            float mean[4] = {};
            for (int v = y0; v < y1; ++v)
            {
                for (int u = x0; u < x1; ++u)
                {
                    for (int c = 0; c < 4; ++c)
                        mean[c] += large.At(u, v)[c] / static_cast<float>((x1 - x0) * (y1 - y0));
                }
            }
            for (int c = 0; c < 4; ++c)
                sum += std::fabs(mean[c] - small.At(x, y)[c]);
        }
    }
    return static_cast<float>(sum / (4.0 * small.width * small.height));
}

const float SAME = 12.0f;
} // namespace

TEST(SharedIcons, EachThingIsOnePictureAtEverySize)
{
    struct SCase
    {
        const char* large;
        const char* small;
    } const cases[] = {
        {"tex/icon_life_big.png", "tex/bars/heart.png"},
        {"tex/icon_life_big.png", "tex/map/heart.png"},
        {"tex/icon_magicbean_big.png", "tex/icon_magicbeans_small.png"},
        {"tex/icon_goldbar_big.png", "tex/icon_goldbar_small.png"},
        {"tex/menu/close_button.png", "tex/close_button.png"},
        {"tex/menu/close_button.png", "tex/hud/close_button.png"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.large) + " against " + c.small);
        EXPECT_LT(Difference(Load(c.large), Load(c.small)), SAME);
    }
    // The measure tells things apart: a life is not a bean, nor a gold bar a close button.
    EXPECT_GT(Difference(Load("tex/icon_life_big.png"), Load("tex/icon_magicbeans_small.png")), SAME);
    EXPECT_GT(Difference(Load("tex/menu/close_button.png"), Load("tex/icon_goldbar_small.png")), SAME);
}
