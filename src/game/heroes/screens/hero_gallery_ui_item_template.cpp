#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float BadgeSize = 64;
constexpr float MarkerSize = 56;
constexpr float StarSize = 34;
/// Below the rarity badge.
constexpr float MarkerOffset = 64;

/// Shown while unlocked, and hidden until a mode of the card unlocks it.
Node Marker(Node marker, Ref<LockableUIItem>& field)
{
    marker.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) { lock.Target = marker.Get<SceneObject>(); });
    return marker.As(field).Inactive();
}

Node Marker(std::string name, std::string_view icon, Ref<LockableUIItem>& field)
{
    return Marker(Icon(icon, MarkerSize).Name(std::move(name)).Anchor(Align::TopRight, {-Space::Tight, -MarkerOffset}),
                  field);
}

/// A shade over the whole card with one sign in its middle. `image` is the sign.
Node Overlay(std::string name, std::string_view icon, Ref<SceneObject>& field, Ref<Image>* image = nullptr)
{
    Node sign = Icon(icon, 120);
    if (image) {
        sign.As(*image);
    }
    return Plate(Palette::Dim).Name(std::move(name)).Fill().Child(sign).As(field).Inactive();
}

Node Footer(HeroGalleryUIItem& card)
{
    const Node power = Row(Icon("icons/power"_picture, 36), Number({}, Type::SmallCounter).Name("Power").As(card.Power))
                           .Gap(Space::Tight / 2);
    const Node band = Plate(Color::Hex(0x1B1839, 0.82f)).Name("Band").Fill(0, StarSize / 2, 0, 0);
    return Column(band, Stars(StarWidget::HeroRankCount, StarSize).With<Telling>().As(card.evolveStars),
                  NameLabel().Name("Name").With<Telling>().As(card.HeroName),
                  Row(Label("herogallery.level", Type::SmallCounter),
                      Number({}, Type::SmallCounter).Name("Level").As(card.CurrentLevel), Spacer(), power)
                      .Gap(Space::Tight / 2)
                      .Padding(Space::Normal, 0))
        .Gap(Space::Tight / 2)
        .Padding(0, Space::Tight)
        .Dock(Align::Bottom, Space::Tight);
}

} // namespace

Node BuildTemplate(HeroGalleryUIItem& card)
{
    return HeroCard(card, HeroGalleryUIItem::CardWidth, HeroGalleryUIItem::CardHeight, true);
}

Node HeroCard(HeroGalleryUIItem& card, float width, float height, bool tappable)
{
    Node portrait = Portrait(width, height).As("Face", card.Icon).As("Ground", card.Background).As("Frame", card.Frame);
    const Node badge =
        Stack(Icon({}, BadgeSize).As(card.ItemTypeBadge),
              Label("panel.value", Type::SmallCounter).Name("SynergyCount").As(card.SynergyCount).Inactive())
            .Name("TypeBadge")
            .Anchor(Align::TopLeft, Space::Tight);
    const Node health =
        Bar(BarColor::Health, 1, 20).Name("Health").As("Fill", card.HealthBarFill).Dock(Align::Bottom, 0).Inactive();
    const Node hold = Bar(BarColor::Progress, 0, 28).Name("Hold").As("Fill", card.HoldProgressFill).Width(200);
    const Node holdParent = Box().Name("HoldProgress").Fill().Child(hold).As(card.HoldProgressParent);
    const Node glow = Marker(Plate(Color::Hex(0xFFC23D, 0.18f)).Name("ImprovementGlow").Fill(), card.ImprovementGlow);
    // It lies over the card and takes the tap, which takes the hero out of the party.
    const Node checkMark = Tappable(Plate(Color::Hex(0x16123A, 0.45f)).Child(Icon("icons/check"_picture, 120)))
                               .OnClick(card, &HeroGalleryUIItem::Deselect)
                               .Name("CheckMark")
                               .Fill()
                               .As(card.CheckMarkBlocker)
                               .Inactive();
    portrait.Children(
        glow, badge,
        Icon({}, 48).Name("Rarity").With<Telling>().As(card.RankBadge).Anchor(Align::TopRight, Space::Tight),
        Footer(card), health, Marker("RankUp", "icons/arrow_up"_picture, card.RankUpMarker),
        Marker("LevelUp", "icons/training"_picture, card.LevelUpMarker),
        Marker("NewItems", "icons/slot_weapon"_picture, card.NewItemsMarker),
        Overlay("InHospital", "icons/hospital"_picture, card.InHospitalBlocker, &card.InHospitalBlockerImage),
        Overlay("Dead", "icons/skull"_picture, card.DeadBlocker),
        Overlay("InTraining", "icons/training"_picture, card.InTrainingBlocker, &card.InTrainingBlockerImage),
        Overlay("Recovery", "icons/health"_picture, card.RecoveryBlocker), checkMark, holdParent,
        // Over the top edge between the class and the rarity, which the top corners hold.
        NotificationDot(UINotificationType::HeroGallery, false, Align::Top).As(card.NewItemNotification));
    Node root = tappable ? Tappable(portrait).OnClick(card, &HeroGalleryUIItem::Select) : portrait;
    return root.Name("HeroCard")
        .As(card.SelectButton)
        .With<Animations::GalleryUIItemAnimations>()
        .As(card.AnimationsController);
}

void SpawnRecoveryCards(const std::vector<std::shared_ptr<Hero::BaseHero>>& heroes, SceneObject& parent, float width,
                        float height)
{
    const Template<HeroGalleryUIItem> card = [width, height](HeroGalleryUIItem& item) {
        return HeroCard(item, width, height, /*tappable*/ false);
    };
    for (const auto& hero : heroes) {
        const Ref<HeroGalleryUIItem> shown = card.Instantiate(parent);
        shown->Setup(hero, hero->Id, nullptr, nullptr);
        shown->ShowForRecovery();
    }
}

} // namespace Qel::UI
