/*
 * Fills a portrait whose pictures arrive one by one, and builds its template. Init starts separate
 * loads for the frame, the face and, in the ranked icon, the background, and each image is enabled
 * by its own arrival, in whatever order they come. The texts are set at once. LevelRankIcon must
 * have bound the icon's references before Init uses them.
 */
#include "game/ui/widgets/generic_icon.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/format/string_format.h"
#include "game/ui/kit/widgets.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void GenericIcon::Init(std::string_view borderAddress)
{
    LoadInto(*Frame, borderAddress);
    // The subclass decides where the face comes from; the callback may run within this call or
    // later.
    GetFaceImage({*this, [this](const Sprite& face) {
                      Face->SetSprite(face);
                      Face->SetEnabled(true);
                  }});
}

void GenericLevelRankIcon::Init(std::string_view borderAddress, int level,
                                std::string_view backgroundImageMaterialAddress, bool hasRanks, int rank)
{
    Init(borderAddress);
    LevelText->SetText(StringFormat::GetLevel(level));
    // Without ranks the old text stays, unseen once the holder is switched off.
    if (hasRanks) {
        RankText->SetText(StringFormat::GetLevel(rank));
    }
    // The rank badge waits for the background, so it doesn't hang over an empty portrait. Its
    // template starts it inactive for the same reason.
    LoadInto(*BackgroundImage, backgroundImageMaterialAddress,
             {*this, [this, hasRanks] { RankHolder->SetActive(hasRanks); }});
}

Node LevelRankIcon(GenericLevelRankIcon& icon, float size)
{
    using namespace Kit;
    const Node level = Pill(Number({}, Type::SmallCounter).As(icon.LevelText))
                           .Name("LevelPill")
                           .Anchor(Align::BottomLeft, -Space::Tight);
    // The badge scales with the portrait: at the usual 144 it measures 144 * 0.42 = 60.48.
    const Node rank = LevelBadge({}, size * 0.42f).As("Level", icon.RankText).As(icon.RankHolder).Inactive();
    return Portrait(size, size)
        .As("Ground", icon.BackgroundImage)
        .As("Face", icon.Face)
        .As("Frame", icon.Frame)
        .Children(level, Node(rank).Anchor(Align::TopRight, -Space::Tight));
}

Node BuildTemplate(GenericLevelRankIcon& icon)
{
    constexpr float UsualSize = 144;
    return LevelRankIcon(icon, UsualSize);
}

} // namespace Qel::UI
