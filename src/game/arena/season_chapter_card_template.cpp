#include "engine/ui/image.h"
#include "game/arena/season_chapter_card.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node SeasonCardLine(std::string_view icon, std::string_view key, Ref<Localization::LocalizedText>& field,
                    std::string name)
{
    // A long time left in a long language wraps rather than run out of a narrow card.
    Node value = Label({}, Type::Counter).Name(std::move(name)).Wrap().Grow();
    value.With<LocalizedText>([key = std::string(key)](LocalizedText& text) { text.ChangeKey(key); });
    return Row(Icon(icon, 40), Node(value).As(field)).Gap(Space::Tight);
}

Node SeasonCard(SeasonChaptersGalleryUIItem& card, std::vector<Node> lines, std::string_view resetKey)
{
    const Node locked = ChapterCardLock(card);
    // No stars and no hard mode: the base card's fields stay out of sight.
    const Node unused = Box("Unused").Inactive().Children(
        Label().As(card.starsCountWidget), Label().As(card.HardModeStarCount), Box().As(card.HardModeLock));
    Node values = Column().Name("Values").Gap(Space::Tight);
    values.Child(lines);
    values.Child(SeasonCardLine("icons/time"_picture, resetKey, card.ResetText, "ResetTime"));
    const Node text = Column(ChapterCardName(card), Node(values).As(card.Values)).Gap(Space::Tight);
    return ChapterCardEntrance(Box("Card")
                                   .Size(ChapterCardWidth, ChapterCardHeight)
                                   .Children(Picture().Fill().As(card.Icon), ChapterCardBand(text),
                                             ChapterCardNewMarker(card), locked, unused, ChapterCardFrame()),
                               card);
}

} // namespace Qel::UI
