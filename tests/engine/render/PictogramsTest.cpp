#include <gtest/gtest.h>

#include "engine/render/Pictograms.h"

namespace engine {
namespace {

// The share of the square a picture covers, and of its left half.
struct Coverage {
    float whole = 0, left = 0;
};

Coverage CoverageOf(const Image& image) {
    Coverage c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            float a = image.GetPixel(x, y).a;
            c.whole += a;
            if (x < image.width() / 2) c.left += a;
        }
    float area = float(image.width() * image.height());
    c.whole /= area;
    c.left /= area;
    return c;
}

TEST(PictogramsTest, EveryIconIsAReadableShapeOfItsOwn) {
    std::vector<Image> pictures;
    for (int i = 0; i < ui::PICTOGRAM_COUNT; ++i) {
        ui::SpriteShape shape = ui::PictogramAt(i);
        Image picture = Pictograms::Draw(shape);
        ASSERT_EQ(picture.width(), Pictograms::SIZE);
        Coverage c = CoverageOf(picture);
        // Neither a speck nor a filled square, and smoothed at its edges.
        EXPECT_GT(c.whole, 0.12f) << i;
        EXPECT_LT(c.whole, 0.65f) << i;
        for (const Image& other : pictures) EXPECT_NE(other.pixels(), picture.pixels()) << i;
        pictures.push_back(std::move(picture));
    }
    // The guns face right: their grips and stocks put more on one side.
    Coverage pistol = CoverageOf(Pictograms::Draw(ui::SpriteShape::Pistol));
    EXPECT_GT(pistol.left, pistol.whole - pistol.left);
    EXPECT_TRUE(Pictograms::Draw(ui::SpriteShape::Circle).empty());
}

TEST(PictogramsTest, SoftEdgesButSolidInsides) {
    Image bolt = Pictograms::Draw(ui::SpriteShape::Bomb);
    int partial = 0, full = 0;
    for (int y = 0; y < bolt.height(); ++y)
        for (int x = 0; x < bolt.width(); ++x) {
            float a = bolt.GetPixel(x, y).a;
            partial += a > 0.05f && a < 0.95f;
            full += a >= 0.99f;
        }
    EXPECT_GT(partial, 50);
    EXPECT_GT(full, partial);
}

}  // namespace
}  // namespace engine
