#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 216;
constexpr float CardHeight = 248;
constexpr float BadgeSize = 52;
/// Of the card's width.
constexpr float IconShare = 0.66f;

} // namespace

Node ItemCard(ItemGalleryUIItem& card, float width, float height)
{
    Node portrait = Portrait(width, height).As("Ground", card.Background).As("Frame", card.Frame);
    // An item stands whole in the middle of its card, rather than filling it as a face does.
    Node face = Node(portrait.Part("Face"));
    face.With<Image>([](Image& image) { image.Fit = ImageFit::Contain; });
    face.Fill(width * (1 - IconShare) / 2, height * 0.12f, width * (1 - IconShare) / 2, height * 0.22f).As(card.Icon);
    Node marker = Icon("icons/arrow_up", BadgeSize).Name("CanUpgrade").Anchor(Align::BottomRight, Space::Tight);
    marker.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) { lock.Target = marker.Get<SceneObject>(); });
    marker.Inactive();
    const Node level = Number({}, Type::SmallCounter).Name("Level").As(card.CurrentLevel);
    portrait.Children(
        Icon({}, BadgeSize).Name("Type").As(card.ItemTypeBadge).Anchor(Align::TopLeft, Space::Tight),
        Icon({}, BadgeSize * 0.8f).Name("Rarity").As(card.RankBadge).Anchor(Align::BottomLeft, Space::Tight),
        PillRow(Row(level)).Name("LevelPill").Anchor(Align::Bottom, {0, Space::Tight}), marker.As(card.LevelUpWidgets),
        NotificationDot(UINotificationType::ItemGallery, false).As(card.NewItemNotification));
    return portrait;
}

Node BuildTemplate(ItemGalleryUIItem& card)
{
    return Tappable(ItemCard(card, CardWidth, CardHeight))
        .OnClick(card, &ItemGalleryUIItem::Select)
        .Name("ItemCard")
        .With<Animations::GalleryUIItemAnimations>()
        .As(card.AnimationsController);
}

} // namespace Qel::UI
