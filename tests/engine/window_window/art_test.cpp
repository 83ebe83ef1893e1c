// The program-drawn art: every sprite the game names exists and has visible pixels, sprites do
// not overlap in the atlas, and the background pictures differ from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/SavePng.h"
#include "engine/window/Art.h"

namespace {

// Alpha coverage of a sprite: the fraction of its texels that are not transparent.
float Coverage(const lf::AtlasImage& img, const lf::SpriteInfo& s) {
    const int x0 = static_cast<int>(s.uv.x * static_cast<float>(img.width) + 0.5f);
    const int y0 = static_cast<int>(s.uv.y * static_cast<float>(img.height) + 0.5f);
    int covered = 0;
    for (int y = 0; y < s.size.y; ++y)
        for (int x = 0; x < s.size.x; ++x)
            if (img.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(img.width) + static_cast<size_t>(x0 + x)) * 4 + 3] > 8)
                ++covered;
    return static_cast<float>(covered) / static_cast<float>(s.size.x * s.size.y);
}

// The atlas over a grey checkerboard, as RGB, for looking at.
lf::platform::RgbImage OverChecker(const lf::AtlasImage& img) {
    lf::platform::RgbImage out;
    out.width = img.width;
    out.height = img.height;
    out.rgb.resize(static_cast<size_t>(img.width * img.height) * 3);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const size_t i = static_cast<size_t>(y * img.width + x);
            const float bg = ((x / 16 + y / 16) % 2) ? 0.55f : 0.45f;
            const float a = img.rgba[i * 4 + 3] / 255.0f;
            for (int k = 0; k < 3; ++k)
                out.rgb[i * 3 + static_cast<size_t>(k)] =
                    static_cast<uint8_t>(img.rgba[i * 4 + static_cast<size_t>(k)] + bg * 255.0f * (1.0f - a));
        }
    return out;
}

TEST(Art, AtlasHoldsEveryNamedSpriteWithVisiblePixels) {
    const lf::AtlasImage img = lf::BuildAtlasImage();
    const char* names[] = {"head", "outfit_dino", "outfit_viking", "outfit_cowboy", "outfit_frog",
                           "icon_outfit_default", "icon_outfit_frog", "weapon_pistol", "weapon_shotgun",
                           "weapon_smg", "weapon_rifle", "weapon_sniper", "weapon_grenade_launcher",
                           "weapon_bazooka", "weapon_minigun", "weapon_bouncer", "weapon_laser", "bullet",
                           "grenade", "crate", "icon_heal", "icon_immortal", "icon_freeze", "icon_coin",
                           "icon_punch", "icon_shoot", "icon_jump", "no_weapon_sprite", "mission0", "mission6",
                           "khung_nho", "khung_nho_chon", "khung-1", "bt", "bt_select", "panel", "white",
                           "bar_bg", "bar_fill", "joystick_base", "joystick_knob", "button_round"};
    for (const char* n : names) {
        auto it = img.sprites.find(n);
        ASSERT_NE(it, img.sprites.end()) << n;
        EXPECT_GT(Coverage(img, it->second), 0.05f) << n;
    }
    // The default outfit draws nothing over the head.
    EXPECT_EQ(Coverage(img, img.sprites.at("outfit_default")), 0.0f);
    EXPECT_GT(img.sprites.at("bt").border.x, 0.0f);  // buttons are 9-sliced
    // No two sprites share texels.
    for (const auto& [a, sa] : img.sprites)
        for (const auto& [b, sb] : img.sprites) {
            if (a >= b) continue;
            const bool apart = sa.uv.z <= sb.uv.x || sb.uv.z <= sa.uv.x || sa.uv.w <= sb.uv.y || sb.uv.w <= sa.uv.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    EXPECT_TRUE(lf::platform::SavePng(LIMBFALL_BINARY_DIR "/art_atlas.png", OverChecker(img)));
}

// Share of a sprite's clearly visible texels whose hue is the green of the player's stickman.
float GreenShare(const lf::AtlasImage& img, const lf::SpriteInfo& s) {
    const int x0 = static_cast<int>(s.uv.x * static_cast<float>(img.width) + 0.5f);
    const int y0 = static_cast<int>(s.uv.y * static_cast<float>(img.height) + 0.5f);
    int seen = 0, green = 0;
    for (int y = 0; y < s.size.y; ++y)
        for (int x = 0; x < s.size.x; ++x) {
            const uint8_t* px = &img.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(img.width) +
                                           static_cast<size_t>(x0 + x)) * 4];
            if (px[3] < 128) continue;
            ++seen;
            const float r = px[0], g = px[1], b = px[2];
            const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
            // Green dominates clearly: the hue lies between yellow-green and cyan-green.
            if (hi == g && hi > 60.0f && (hi - lo) / hi > 0.35f && g - std::max(r, b) > 0.25f * (hi - lo)) ++green;
        }
    return seen ? static_cast<float>(green) / static_cast<float>(seen) : 0.0f;
}

// The parts of a worn outfit drawn in their own colours never use the player's green (an
// opponent wearing them would read as the player); the green of a hood or cap lives in the tint
// layer, in greys that the wearer's colour tints. The shop's pictures still show it green.
TEST(Art, WornOutfitsKeepThePlayersGreenOnlyInTheirTintLayer) {
    const lf::AtlasImage img = lf::BuildAtlasImage();
    for (const char* name : {"dino", "viking", "cowboy", "frog"}) {
        const std::string own = std::string("outfit_") + name;
        ASSERT_TRUE(img.sprites.count(own + "_detail") && img.sprites.count(own + "_tint")) << name;
        EXPECT_GT(Coverage(img, img.sprites.at(own + "_detail")), 0.0f) << own;
        EXPECT_EQ(GreenShare(img, img.sprites.at(own + "_detail")), 0.0f) << own;
        EXPECT_EQ(GreenShare(img, img.sprites.at(own + "_tint")), 0.0f) << own;
    }
    for (const char* name : {"dino", "frog"}) {
        const std::string own = std::string("outfit_") + name;
        EXPECT_GT(Coverage(img, img.sprites.at(own + "_tint")), 0.05f) << name;
        EXPECT_GT(GreenShare(img, img.sprites.at(own)), 0.3f) << name;
        EXPECT_GT(GreenShare(img, img.sprites.at("icon_outfit_" + std::string(name))), 0.2f) << name;
    }
}

TEST(Art, BackgroundsAreOpaqueAndDistinct) {
    std::vector<std::vector<uint8_t>> pics;
    for (int id = 0; id < lf::Art::kBackgroundCount; ++id) {
        pics.push_back(lf::BuildBackgroundImage(id, 320, 180));
        lf::platform::RgbImage rgb;
        rgb.width = 320;
        rgb.height = 180;
        for (size_t i = 0; i < pics.back().size(); i += 4) {
            EXPECT_EQ(pics.back()[i + 3], 255);
            rgb.rgb.insert(rgb.rgb.end(), pics.back().begin() + static_cast<long>(i), pics.back().begin() + static_cast<long>(i) + 3);
        }
        lf::platform::SavePng(LIMBFALL_BINARY_DIR "/art_background_" + std::to_string(id) + ".png", rgb);
    }
    for (size_t a = 0; a < pics.size(); ++a)
        for (size_t b = a + 1; b < pics.size(); ++b) EXPECT_NE(pics[a], pics[b]) << a << " vs " << b;
    EXPECT_EQ(lf::BuildBackgroundImage(2, 64, 36), lf::BuildBackgroundImage(2, 64, 36));  // same every run
}

}  // namespace
