/*
 * Lays out the player's plate as one tappable row of avatar, name over progress bar, and level
 * badge, and binds its parts to the fields that PlayerLevelDisplayUI fills in at run time.
 */
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_level_display_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(PlayerLevelDisplayUI& display)
{
    constexpr float AvatarSize = 132;
    constexpr float BarWidth = 250;
    constexpr float BarHeight = 32;
    constexpr float BadgeSize = 92;
    const Node avatar = AvatarPicture(AvatarSize, display.FrameBackground, display.Portrait, display.Frame);
    const Node progress = Bar(BarColor::Progress, 0, BarHeight).Width(BarWidth);
    // The name may be no wider than the bar below it, so a long one does not stretch the plate.
    Node plate = PillRow(Column(NameLabel().Align(Align::Left).MaxWidth(BarWidth).As(display.Name),
                                Node(progress).As("Fill", display.ProgressFill))
                             .Gap(2))
                     .Padding(Space::Wide, Space::Tight);
    // The key is set here because UpdateLevel passes only numbers to this label below the last
    // level.
    progress.Part("Value").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.progress"); });
    Node(progress).As("Value", display.Progress);
    Node badge = LevelBadge({}, BadgeSize);
    // Likewise, UpdateLevel supplies just the level number, so the badge's text needs its key from
    // here.
    badge.Part("Level").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.level"); });
    return Tappable(Row(avatar, plate.Name("Plate"), badge.Name("LevelBadge")).Gap(Space::Tight))
        .Name("PlayerLevelDisplay")
        .As("Level", display.Level)
        .OnClick(display, &PlayerLevelDisplayUI::OpenPlayerProfile);
}

} // namespace Qel::UI
