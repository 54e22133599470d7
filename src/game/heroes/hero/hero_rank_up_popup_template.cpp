/*
 * Builds the node tree of the rank-up popup and ties its parts to the fields that HeroRankUpPopup
 * works with. A tap on the dim backdrop only finishes the animation; the button and the popup
 * layer's close action destroy the popup. The reveal clip is registered under the name that Init
 * plays.
 */
#include "engine/motion/clip_player.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/hero/hero_rank_up_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// Init picks stars by position in this row. For a rank above 5 it would fill all five and animate
// none.
constexpr int StarCount = 5;
constexpr float StarSize = 96;
constexpr float RevealLength = 0.45f;

// The burst, twice the star's size, and the filled star begin inactive. HeroRankUpStar relies on
// this, since it takes an active burst as a sign that the filling has started.
Node Star(int index)
{
    return Embed<HeroRankUpStar>([](HeroRankUpStar& star) {
               return Box()
                   .Size(StarSize, StarSize)
                   .Children(Icon("icons/star_empty"_picture, StarSize),
                             Icon("effects/glow"_picture, StarSize * 2)
                                 .Name("Burst")
                                 .Anchor(Align::Center)
                                 .As(star.Particle)
                                 .Inactive(),
                             Icon("icons/star"_picture, StarSize).Name("Filled").As(star.FilledStar).Inactive());
           })
        .Name(fmt::format("Star{}", index));
}

} // namespace

Node BuildTemplate(HeroRankUpPopup& popup)
{
    std::vector<Node> stars;
    for (int index = 0; index < StarCount; ++index) {
        stars.push_back(Star(index).As(popup.Stars));
    }
    const Node panel = Panel(Column(Heading("rankup.title").Name("Title"), Row(stars).Name("Stars").Gap(Space::Normal),
                                    Label("rankup.new_cap").Name("NewCap").As(popup.Description),
                                    Button("Continue").Label("rankup.continue").OnClick(popup, &HeroRankUpPopup::Close))
                                 .Gap(Space::Normal)
                                 .Padding(Space::Wide))
                           .Name("Panel");
    const Node skip =
        Tappable(ColorBox(Palette::Dim)).OnClick(popup, &HeroRankUpPopup::SkipAnimation).Name("SkipAnimation").Fill();
    AnimationClip reveal{std::string(HeroRankUpPopup::RevealClip)};
    // The clip finds its target by the name "Panel", so the two must match. The panel grows from
    // 0.85, overshoots a little and settles at 1 after 0.45 seconds, before the star's default
    // delay of 1.1 seconds is over.
    reveal.Key("Panel", ClipProperty::Scale, {{0, 0.85f}, {RevealLength, 1, Ease::OutBack}});
    return Box()
        .Name("HeroRankUpPopup")
        .Fill()
        .BlocksPointer()
        .With<PopupLayer>([&](PopupLayer& layer) { layer.Close = {popup, &HeroRankUpPopup::Close}; })
        .Children(skip, panel)
        .With<ClipPlayer>([&](ClipPlayer& player) {
            player.AddClip(reveal);
            popup.AnimationComponent = player;
        });
}

} // namespace Qel::UI
