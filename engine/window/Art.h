#pragma once
// The program's own art, drawn at start: one sprite atlas texture (heads, outfits, weapons,
// projectiles, crate, icons, UI frames and buttons) and the six background pictures.
//
// Sprite names (all drawn facing right where a side matters):
//   head                        white head with eyes, 128 px; tinted by the stickman's colour
//   outfit_default|dino|viking|cowboy|frog
//                               overlays, 192 px, head circle (radius 54 px) centred: give the
//                               overlay 1.5 x the head sprite's size at the head's position;
//                               the whole outfit in its own colours (the shop's picture)
//   outfit_<name>_tint, outfit_<name>_detail
//                               the same outfit as worn: a layer in greys for the wearer's
//                               colour, and over it the parts in their own colours (never the
//                               player's green)
//   icon_outfit_<same names>    shop icons of a dressed head, 128 px
//   weapon_pistol|shotgun|smg|rifle|sniper|grenade_launcher|bazooka|minigun|bouncer|laser
//                               side views, 256 x 128 px, muzzle at the right edge's middle
//   bullet, grenade, crate
//   icon_heal|immortal|freeze|coin|punch|shoot|jump|pause, no_weapon_sprite
//   mission0 .. mission6        mission kinds Kill, Shoot, Win, DealDamage, Run, PickUpWeapon, Headshot
//   khung_nho, khung_nho_chon, khung-1, bt, bt_select, panel  (9-slice frames and buttons)
//   white, bar_bg, bar_fill, joystick_base, joystick_knob, button_round
// Pixels are premultiplied alpha: blend with (ONE, ONE_MINUS_SRC_ALPHA).

#include <atomic>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "engine/window/Gl.h"
#include "engine/window/StringMap.h"

namespace lf {

struct SpriteInfo {
    glm::vec4 uv{0.0f};      // u0, v0 = top-left corner; u1, v1 = bottom-right, in the atlas
    glm::ivec2 size{0};      // pixels: the "pixel-exact" size
    glm::vec4 border{0.0f};  // 9-slice borders in pixels: left, top, right, bottom (0: not sliced)
};

// The atlas as pixels, before upload (no GL needed to make it).
struct AtlasImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // premultiplied, top row first
    // The smaller levels of its mip chain, each half the one before (2 x 2 averages), to 1 x 1.
    std::vector<std::vector<uint8_t>> mips;
    StringMap<SpriteInfo> sprites;
};
AtlasImage BuildAtlasImage();

// Background picture `id` (0..5; 5 is the menu's) at w x h pixels, opaque, top row first.
std::vector<uint8_t> BuildBackgroundImage(int id, int w, int h);

// The program's icon at size x size pixels: straight (not premultiplied) RGBA, top row first.
std::vector<uint8_t> BuildIconImage(int size);

class Art {
public:
    static constexpr int kBackgroundCount = 6;
    static constexpr int kMenuBackground = 5;
    static Art& Get();
    ~Art();

    // Starts drawing the atlas and background `firstBackground` on helper threads (pixels only,
    // no GL), so that Init and the first frame find them ready instead of drawing them then.
    // Without threads (the browser) it does nothing and they are drawn when first needed.
    void Prepare(int firstBackground = kMenuBackground);
    // Draws the backgrounds not yet made on one helper thread below the game's priority (after
    // the first frame, so that a round's picture is ready when the round begins).
    void PrepareRest();

    // Draws everything needed up front and uploads it; needs a current GL context. Safe to call
    // again.
    bool Init();
    bool ready() const { return atlas_.valid(); }
    // Frees the textures (call before the GL context goes); stops the helpers.
    void Release();

    const SpriteInfo* Find(std::string_view name) const;
    const gl::Texture& atlas() const { return atlas_; }
    // Background texture by id, uploaded on first use (drawn then too, a few tens of
    // milliseconds, unless a helper has drawn it); null for ids outside 0..5 or before Init.
    const gl::Texture* Background(int id);
    int atlasWidth() const { return atlas_.width(); }
    int atlasHeight() const { return atlas_.height(); }

private:
    void StopHelpers();

    gl::Texture atlas_;
    gl::Texture backgrounds_[kBackgroundCount];
    StringMap<SpriteInfo> sprites_;
    // Pixels being drawn by helpers; an empty result means "not drawn" (stopped early).
    std::future<AtlasImage> atlasJob_;
    std::future<std::vector<uint8_t>> backgroundJobs_[kBackgroundCount];
    std::thread restHelper_;
    std::atomic<bool> stop_{false};
};

}  // namespace lf
