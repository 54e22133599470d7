// What the kit's buttons show while they cannot be used.
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit/kit.h"
#include "support/engine_test.h"

#include <fmt/format.h>

#include <algorithm>

namespace Qel::Testing {
namespace {

using namespace Kit;

/// The share of a rectangle of the picture (y up) that is drawn in a strong colour. The ink, the greys of a disabled
/// button's art and white lie well below it.
float ColourfulShare(const Bitmap& picture, const Rect& area)
{
    constexpr std::uint32_t StrongChroma = 90;
    const Rect within =
        area.Intersection({0, 0, static_cast<float>(picture.Width), static_cast<float>(picture.Height)});
    int colourful = 0;
    int all = 0;
    for (int y = static_cast<int>(within.Y); y < static_cast<int>(within.Max().y); ++y) {
        for (int x = static_cast<int>(within.X); x < static_cast<int>(within.Max().x); ++x) {
            const std::uint32_t pixel = picture.At(x, picture.Height - 1 - y);
            const std::uint32_t channels[] = {pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF};
            const auto [least, most] = std::ranges::minmax(channels);
            colourful += most - least >= StrongChroma;
            ++all;
        }
    }
    return all > 0 ? static_cast<float>(colourful) / static_cast<float>(all) : 0;
}

class KitButtons : public EngineTest {};

// A paging arrow in gold on a grey button still says "this way": whatever lies on the face of a button that cannot be
// used, icon, price or picture, loses its colours with the button's own art, and gets them back with it.
TEST_F(KitButtons, ADisabledButtonOfEveryKindShowsItsFaceInGreys)
{
    // A price written into the label, as the game's texts write them, brings its own coloured run and picture.
    const char* const names[] = {"Upgrade", "Buy", "NextPage", "Goals", "FinishAll"};
    const Node row = Row(Button(names[0], Style::Primary).Icon("icons/menu_build").Label(Verbatim("Upgrade")),
                         Button(names[1], Style::Secondary).Price("icons/currency_food", "90"),
                         IconButton(names[2], "icons/arrow_next", Style::Secondary),
                         Medallion(names[3], "icons/menu_goals", Verbatim("Goals")),
                         Button(names[4], Style::Secondary)
                             .Label(Verbatim(R"(<sprite="icons/currency_premium"><color=#FF9A6BFF>1250</color>)")))
                         .Gap(Space::Section);
    SceneObject& screen = ScreenCanvas("Screen").Child(Node(row).Anchor(Align::Center)).Spawn();
    std::vector<PushButton*> buttons;
    for (const char* name : names) {
        buttons.push_back(&screen.Find(name)->RequireComponent<PushButton>());
    }
    for (const bool usable : {true, false, true}) {
        for (PushButton* button : buttons) {
            button->SetInteractable(usable);
        }
        Wait(0.4f);
        const Bitmap picture = Shot(usable ? "kit_buttons_usable" : "kit_buttons_disabled");
        for (const PushButton* button : buttons) {
            const float share = ColourfulShare(picture, button->GetRectTransform().GetScreenRect());
            if (usable) {
                EXPECT_GT(share, 0.05f) << button->GetObject().GetName() << " in its colours";
            } else {
                EXPECT_LT(share, 0.002f) << button->GetObject().GetName() << " in greys";
            }
        }
    }
}

} // namespace
} // namespace Qel::Testing
