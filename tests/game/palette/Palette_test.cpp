// The fighters' colour-blind palette stays apart under the common colour-vision deficiencies.
// Each deficiency is simulated with the full-severity matrices of Machado, Oliveira and Fernandes
// (2009) on linear sRGB; colours are compared in CIELAB by CIEDE2000, both through Little CMS.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <lcms2.h>

#include "content/Arenas.h"

namespace lf::test {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToEncoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

class Lab {
public:
    Lab() {
        cmsHPROFILE rgb = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        transform_ = cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
        cmsCloseProfile(rgb);
        cmsCloseProfile(lab);
    }
    ~Lab() { cmsDeleteTransform(transform_); }
    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;

    // How `color` looks to `vision`, in CIELAB.
    cmsCIELab Seen(const Color& color, const Vision& vision) const {
        const double lin[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
        double rgb[3];
        for (int i = 0; i < 3; ++i)
            rgb[i] = ToEncoded(vision.m[i][0] * lin[0] + vision.m[i][1] * lin[1] + vision.m[i][2] * lin[2]);
        cmsCIELab out{};
        cmsDoTransform(transform_, rgb, &out, 1);
        return out;
    }
    // The smallest CIEDE2000 difference between two of the four colours, as `vision` sees them.
    double SmallestDifference(const std::array<Color, 4>& palette, const Vision& vision) const {
        double smallest = 1e9;
        for (size_t i = 0; i < palette.size(); ++i)
            for (size_t j = i + 1; j < palette.size(); ++j) {
                cmsCIELab a = Seen(palette[i], vision), b = Seen(palette[j], vision);
                smallest = std::min(smallest, cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0));
            }
        return smallest;
    }

private:
    cmsHTRANSFORM transform_ = nullptr;
};

// Two colours 15 apart in CIEDE2000 are told apart at a glance (about 2 is the least one sees).
constexpr double kApart = 15.0;

TEST(Palette, ColorBlindPaletteStaysApartUnderEveryDeficiencyWhereTheDefaultOneMergesColours) {
    const Lab lab;
    const std::array<Color, 4> palette = content::PlayerColors(true);
    const std::array<Color, 4> usual = content::PlayerColors(false);
    double usualWorst = 1e9;
    for (const Vision& v : kVisions) {
        const double apart = lab.SmallestDifference(palette, v);
        const double usualApart = lab.SmallestDifference(usual, v);
        std::printf("%-13s colour-blind palette %5.1f, default palette %5.1f (smallest CIEDE2000 of a pair)\n", v.name,
                    apart, usualApart);
        EXPECT_GE(apart, kApart) << v.name;
        usualWorst = std::min(usualWorst, usualApart);
    }
    // The simulation has teeth: the default palette's green and red fall together for a protanope.
    EXPECT_LT(usualWorst, 5.0);
    EXPECT_NE(palette, usual);
}

}  // namespace
}  // namespace lf::test
