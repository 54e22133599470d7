// The pictures, rigs and clips that the code asks for by an address of its own, rather than one that a table or a
// setting gives it. The start looks for every one of them in the content folder, so that none is met missing by a
// screen that then never comes. The code writes such an address "ui/pip"_picture, "rigs/chest"_rig or
// "intro/panel_1"_clip, which compiles only when the address is in the list below; tests/content/code_names_test.cpp
// fails on a picture named without its suffix and on an entry that the code no longer names.
#pragma once

#include "engine/assets/content.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Qel::Content {

// One address together with the kind of content it names. Neither part is enough alone:
// "intro/panel_1" stands in the list twice, once as a Picture and once as a Clip, and each use
// needs the entry of its own kind.
struct NamedPiece {
    Piece Kind;
    std::string_view Address;
};

// Name searches this array during compilation, so it must stay constexpr. The search compares
// entry by entry and relies on no order, and it would not notice the same entry standing twice.
inline constexpr NamedPiece NamedByTheCode[] = {
    {Piece::Picture, "avatars/background"},
    {Piece::Picture, "avatars/frame_gold"},
    {Piece::Picture, "avatars/frame_wood"},
    {Piece::Picture, "backdrops/arena_0_sky"},
    {Piece::Picture, "backdrops/building_stage"},
    {Piece::Picture, "backdrops/dungeon_0_sky"},
    {Piece::Picture, "backdrops/light_wash"},
    {Piece::Picture, "backdrops/loading"},
    {Piece::Picture, "backdrops/menu_night"},
    {Piece::Picture, "backdrops/vignette"},
    {Piece::Picture, "buildings/hero_shop_3"},
    {Piece::Picture, "effects/arrow"},
    {Piece::Picture, "effects/bite"},
    {Piece::Picture, "effects/bolt_gloam"},
    {Piece::Picture, "effects/bolt_leaf"},
    {Piece::Picture, "effects/bolt_light"},
    {Piece::Picture, "effects/bomb"},
    {Piece::Picture, "effects/glow"},
    {Piece::Picture, "effects/ground_shadow"},
    {Piece::Picture, "effects/impact"},
    {Piece::Picture, "effects/lightning"},
    {Piece::Picture, "effects/ring_active"},
    {Piece::Picture, "effects/ring_target"},
    {Piece::Picture, "effects/rune_circle"},
    {Piece::Picture, "effects/shockwave"},
    {Piece::Picture, "effects/slash"},
    {Piece::Picture, "fighters/wren"},
    {Piece::Picture, "guide/tansy_happy"},
    {Piece::Picture, "guide/tansy_negative"},
    {Piece::Picture, "guide/tansy_positive"},
    {Piece::Picture, "icons/advert"},
    {Piece::Picture, "icons/anvil"},
    {Piece::Picture, "icons/arrow_next"},
    {Piece::Picture, "icons/arrow_up"},
    {Piece::Picture, "icons/auto"},
    {Piece::Picture, "icons/back"},
    {Piece::Picture, "icons/check"},
    {Piece::Picture, "icons/class_offence"},
    {Piece::Picture, "icons/class_support"},
    {Piece::Picture, "icons/class_tank"},
    {Piece::Picture, "icons/close"},
    {Piece::Picture, "icons/crown"},
    {Piece::Picture, "icons/currency_common_dust"},
    {Piece::Picture, "icons/currency_epic_dust"},
    {Piece::Picture, "icons/currency_food"},
    {Piece::Picture, "icons/currency_friend_coins"},
    {Piece::Picture, "icons/currency_legendary_dust"},
    {Piece::Picture, "icons/currency_materials"},
    {Piece::Picture, "icons/currency_premium"},
    {Piece::Picture, "icons/currency_rare_dust"},
    {Piece::Picture, "icons/currency_training_supplies"},
    {Piece::Picture, "icons/currency_trophies"},
    {Piece::Picture, "icons/dropdown"},
    {Piece::Picture, "icons/edit"},
    {Piece::Picture, "icons/experience"},
    {Piece::Picture, "icons/fight"},
    {Piece::Picture, "icons/filter"},
    {Piece::Picture, "icons/gift_premium"},
    {Piece::Picture, "icons/health"},
    {Piece::Picture, "icons/home"},
    {Piece::Picture, "icons/hospital"},
    {Piece::Picture, "icons/info"},
    {Piece::Picture, "icons/language"},
    {Piece::Picture, "icons/leaderboard"},
    {Piece::Picture, "icons/lock"},
    {Piece::Picture, "icons/mail_open"},
    {Piece::Picture, "icons/menu_build"},
    {Piece::Picture, "icons/menu_daily"},
    {Piece::Picture, "icons/menu_events"},
    {Piece::Picture, "icons/menu_friends"},
    {Piece::Picture, "icons/menu_goals"},
    {Piece::Picture, "icons/menu_heroes"},
    {Piece::Picture, "icons/menu_items"},
    {Piece::Picture, "icons/menu_mail"},
    {Piece::Picture, "icons/menu_map"},
    {Piece::Picture, "icons/menu_settings"},
    {Piece::Picture, "icons/menu_shop"},
    {Piece::Picture, "icons/move"},
    {Piece::Picture, "icons/music"},
    {Piece::Picture, "icons/pause"},
    {Piece::Picture, "icons/perk"},
    {Piece::Picture, "icons/plus"},
    {Piece::Picture, "icons/pointer"},
    {Piece::Picture, "icons/power"},
    {Piece::Picture, "icons/rarity_common"},
    {Piece::Picture, "icons/rarity_epic"},
    {Piece::Picture, "icons/rarity_legendary"},
    {Piece::Picture, "icons/rarity_rare"},
    {Piece::Picture, "icons/refresh"},
    {Piece::Picture, "icons/search"},
    {Piece::Picture, "icons/skull"},
    {Piece::Picture, "icons/slot_weapon"},
    {Piece::Picture, "icons/sort_down"},
    {Piece::Picture, "icons/sound"},
    {Piece::Picture, "icons/speed"},
    {Piece::Picture, "icons/star"},
    {Piece::Picture, "icons/star_empty"},
    {Piece::Picture, "icons/stat_armour"},
    {Piece::Picture, "icons/stat_block_amount"},
    {Piece::Picture, "icons/stat_block_chance"},
    {Piece::Picture, "icons/stat_crit_chance"},
    {Piece::Picture, "icons/stat_crit_damage"},
    {Piece::Picture, "icons/stat_damage"},
    {Piece::Picture, "icons/stat_dodge"},
    {Piece::Picture, "icons/stat_health"},
    {Piece::Picture, "icons/stat_resistance"},
    {Piece::Picture, "icons/stat_speed"},
    {Piece::Picture, "icons/status_shield"},
    {Piece::Picture, "icons/tier_bronze"},
    {Piece::Picture, "icons/time"},
    {Piece::Picture, "icons/training"},
    {Piece::Picture, "icons/trash"},
    {Piece::Picture, "icons/warning"},
    {Piece::Picture, "intro/panel_1"},
    {Piece::Picture, "intro/panel_2"},
    {Piece::Picture, "intro/panel_3"},
    {Piece::Picture, "intro/panel_4"},
    {Piece::Picture, "offers/starter"},
    {Piece::Picture, "particles/arrow_up"},
    {Piece::Picture, "particles/dot"},
    {Piece::Picture, "particles/dust"},
    {Piece::Picture, "particles/heart"},
    {Piece::Picture, "particles/smoke"},
    {Piece::Picture, "particles/spark"},
    {Piece::Picture, "particles/star"},
    {Piece::Picture, "shaft/branch"},
    {Piece::Picture, "shaft/root"},
    {Piece::Picture, "shaft/wall_a"},
    {Piece::Picture, "shaft/wall_b"},
    {Piece::Picture, "terrain/base_ground"},
    {Piece::Picture, "terrain/plot_big"},
    {Piece::Picture, "terrain/plot_small"},
    {Piece::Picture, "terrain/rock"},
    {Piece::Picture, "terrain/slot_mark_big"},
    {Piece::Picture, "terrain/slot_mark_small"},
    {Piece::Picture, "ui/bar_fill_enemy"},
    {Piece::Picture, "ui/bar_fill_gold"},
    {Piece::Picture, "ui/bar_fill_health"},
    {Piece::Picture, "ui/bar_fill_progress"},
    {Piece::Picture, "ui/bar_track"},
    {Piece::Picture, "ui/button_danger"},
    {Piece::Picture, "ui/button_dark"},
    {Piece::Picture, "ui/button_disabled"},
    {Piece::Picture, "ui/button_normal"},
    {Piece::Picture, "ui/button_premium"},
    {Piece::Picture, "ui/button_primary"},
    {Piece::Picture, "ui/button_secondary"},
    {Piece::Picture, "ui/card_frame_common"},
    {Piece::Picture, "ui/card_ground_common"},
    {Piece::Picture, "ui/card_ground_epic"},
    {Piece::Picture, "ui/card_ground_rare"},
    {Piece::Picture, "ui/charge_empty"},
    {Piece::Picture, "ui/charge_full"},
    {Piece::Picture, "ui/collect_bubble"},
    {Piece::Picture, "ui/frame_picture"},
    {Piece::Picture, "ui/level_badge"},
    {Piece::Picture, "ui/logo"},
    {Piece::Picture, "ui/medallion"},
    {Piece::Picture, "ui/notification_dot"},
    {Piece::Picture, "ui/panel_dark"},
    {Piece::Picture, "ui/panel_dialog"},
    {Piece::Picture, "ui/panel_dock"},
    {Piece::Picture, "ui/panel_inset"},
    {Piece::Picture, "ui/pill"},
    {Piece::Picture, "ui/shape_round"},
    {Piece::Picture, "ui/tab_active"},
    {Piece::Picture, "ui/tab_idle"},
    {Piece::Picture, "ui/title_ribbon"},
    {Piece::Picture, "ui/toggle_knob"},
    {Piece::Picture, "ui/turn_marker"},
    {Piece::Picture, "ui/window_icon"},
    {Piece::Rig, "rigs/chest"},
    {Piece::Rig, "rigs/marker"},
    {Piece::Clip, "intro/panel_1"},
    {Piece::Clip, "intro/panel_2"},
    {Piece::Clip, "intro/panel_3"},
    {Piece::Clip, "intro/panel_4"},
};

namespace Naming {

// Carries a string literal into a template argument. A literal cannot be one itself, since a
// pointer to its characters is not allowed there, but a type that holds the characters can. N is
// deduced from the literal and counts its closing zero: "ui/pill" has 7 characters and gives N =
// 8.
template <std::size_t N>
struct Address {
    // Has to stay public, as the type of a template argument may have no private members. The same
    // address written in two places gives the same template argument, because the characters
    // themselves are compared.
    char Text[N];
    // Not explicit, because the literal operators below rely on the compiler turning the literal
    // into an Address by itself. Text starts out uninitialised, so all N characters must be
    // written, closing zero included, or the object would not be a valid constant.
    consteval Address(const char (&text)[N]) { std::copy_n(text, N, Text); }
};

/// Not constexpr, so that naming an address outside the list stops the build here.
void AddTheAddressToNamedByTheCode();

// Checks an address and hands it back. Kind and address are both template parameters, so the check
// is done during compilation and nothing of the search is left for the running game.
template <Piece Kind, Address A>
consteval const char* Name()
{
    // The closing zero is cut off, since the string_views in the list do not hold one. For
    // "rigs/chest" Text has 11 characters and the view 10; with all 11, no entry would ever match.
    const std::string_view address(A.Text, sizeof(A.Text) - 1);
    // Kind and address have to match in the same entry. "rigs/chest"_picture finds the address,
    // but under Rig, so none_of is true and the build stops.
    if (std::ranges::none_of(NamedByTheCode,
                             [&](const NamedPiece& named) { return named.Kind == Kind && named.Address == address; })) {
        // A call that cannot run during compilation is an error only where it is reached, so a
        // listed address passes by it. As no program that compiles gets here, the function needs
        // no body.
        AddTheAddressToNamedByTheCode();
    }
    // A is an object of static storage, so the pointer holds for the whole run, and the text still
    // ends in its zero. The kind is not in it: "intro/panel_1"_picture and "intro/panel_1"_clip
    // give the same text.
    return A.Text;
}

} // namespace Naming

// Inline, so that code inside Content sees the suffixes too, while the using directive at the end
// brings them into Qel without the rest of Content.
inline namespace Literals {

// The text comes as the template argument, hence the empty parameter list: "ui/logo"_picture
// becomes a call with an Address of 8 characters. As a function parameter it would not be a
// constant that Name could take.
template <Naming::Address A>
consteval const char* operator""_picture()
{
    return Naming::Name<Piece::Picture, A>();
}

// Takes only the entries of kind Rig: "rigs/marker"_rig compiles, "ui/logo"_rig does not.
template <Naming::Address A>
consteval const char* operator""_rig()
{
    return Naming::Name<Piece::Rig, A>();
}

// Rests on the Clip entries alone, so a new clip needs its own line even where a picture has the
// same address.
template <Naming::Address A>
consteval const char* operator""_clip()
{
    return Naming::Name<Piece::Clip, A>();
}

} // namespace Literals

} // namespace Qel::Content

namespace Qel {
using namespace Content::Literals;
} // namespace Qel
