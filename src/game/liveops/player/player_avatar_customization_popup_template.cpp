#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_avatar_customization_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float EntrySize = 150;
constexpr float PreviewSize = 300;
constexpr float ListWidth = 1040;
/// The heroes' two rows, the row of friends and foes, and the frames' heading with about half a row under it: the list
/// ends across a row of pictures, which shows that it goes on, rather than across a heading, a sliver of which reads as
/// a stray mark.
constexpr float ListHeight = 750;

/// A marker that shows while its state holds, and hides while it is locked.
Node Marker(Node marker, Ref<LockableUIItem>& field)
{
    marker.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) { lock.Target = marker.Get<SceneObject>(); });
    return marker.As(field);
}

/// The markers over a picture, and the tap that chooses it.
Node Entry(PlayerAvatarListEntryBase& entry, const Node& picture)
{
    const Node selected =
        Marker(Picture("avatars/frame_gold"_picture).Fill().Name("Selected").IgnoresPointer(), entry.SelectedDisplay);
    const Node fresh = Marker(Chip("avatar.new").Name("New").Anchor(Align::Bottom, Space::Tight), entry.NewDisplay);
    const Node locked =
        Marker(Stack(Plate(Palette::Dim).Fill(), Icon("icons/lock"_picture, 64).AlignSelf(Align::Center))
                   .Fill()
                   .Name("Locked")
                   .IgnoresPointer(),
               entry.LockedDisplay);
    return Tappable(Box("Entry").Size(EntrySize).Children(picture, selected, locked, fresh))
        .OnClick(entry, &PlayerAvatarListEntryBase::OnClick);
}

} // namespace

Node BuildTemplate(PlayerAvatarPortraitListEntry& entry)
{
    Ref<Image> ground;
    Ref<Image> frame;
    return Entry(entry, AvatarPicture(EntrySize, ground, entry.Portrait, frame));
}

Node BuildTemplate(PlayerAvatarFrameListEntry& entry)
{
    Ref<Image> portrait;
    return Entry(entry, AvatarPicture(EntrySize, entry.Background, portrait, entry.Frame));
}

Node BuildTemplate(PlayerAvatarCategoryListEntry& category)
{
    return Column(Label({}, Type::Name).Align(Align::Left).As(category.TitleText),
                  Grid().Name("Entries").Gap(Space::Normal).As(category.EntriesRoot))
        .Gap(Space::Tight);
}

Node BuildTemplate(PlayerAvatarCustomizationPopup& popup)
{
    const Node preview =
        Column(AvatarPicture(PreviewSize, popup.Background, popup.Portrait, popup.Frame),
               Button("Confirm").Label("avatar.confirm").OnClick(popup, &PlayerAvatarCustomizationPopup::Confirm))
            .Gap(Space::Wide)
            .Align(Align::Center);
    const Node list = Column().Name("Categories").Gap(Space::Wide).Padding(Space::Normal);
    return Dialog(
               popup, "avatar.title",
               Row(preview,
                   Scroll(Node(list).As(popup.CategoriesRoot), ScrollDirection::Vertical).Size(ListWidth, ListHeight))
                   .Gap(Space::Wide))
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
