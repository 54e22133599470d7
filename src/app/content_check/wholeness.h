// What the start asks of the content as a whole: every key that a reader looks up is there, every id names a row,
// and every picture, sound and clip that the content names is in the folder. The checks of src/app/content_check and
// tests/content report "file: entry: fault" into a World.
#pragma once

#include "app/content_check/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel::ContentCheck {

/// "settings/NAME.json".
Entry SettingsFile(World& world, std::string_view name);

/// Every field of the settings that the holder reads (GameSettingsHolder) is in its asset.
void CheckSettingsFields(World& world);
/// The settings' maps by an enumeration hold each of its members.
void CheckMaps(World& world);
/// Every id that a table, the configuration or an event names is a row of the table that it stands for.
void CheckLinks(World& world);
/// The heroes, enemies, speakers and faces are drawn.
void CheckCast(World& world);
/// The items, chests and offers are drawn, and their skins are in their rigs.
void CheckGoods(World& world);
void CheckCombatIcons(World& world);
/// The buildings, maps, backdrops and the buildings' effects.
void CheckPlaces(World& world);
/// The sounds, the fight's clips and the pictures that texts show inline.
void CheckSoundsAndClips(World& world);

/// All of the above, over the content folder as `world` reads it: each fault once, in the order found.
std::vector<std::string> FindWhatTheContentLacks(World& world);

} // namespace Qel::ContentCheck
