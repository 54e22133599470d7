// The gallery card of a mode that runs in seasons, the dungeon's or the arena's: no stars and no hard mode, a few
// lines of values, and the time left of the season, shown afresh each second.
#pragma once

#include "foundation/date_time.h"
#include "game/missions/screens/chapters_ui.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel::UI {

class SeasonChaptersGalleryUIItem : public ChaptersGalleryUIItem {
public:
    Ref<Localization::LocalizedText> ResetText;
    /// The lines of values and the time left, which a card without its building has none of.
    Ref<SceneObject> Values;

    TabCategory GetTabCategory() const override { return TabCategory::Events; }
    void Update() override;

protected:
    /// Shows the values and counts down to `end`, and shows zero once it has passed.
    void StartCountdown(DateTime end);
    /// Stops counting and hides the values until the next `StartCountdown`.
    void StopCountdown();

private:
    DateTime RefreshTime;
    long long ShownSeconds = 0;
    bool IsCountingDown = false;
};

/// A line of values under the card's title, with the text key of its values.
Node SeasonCardLine(std::string_view icon, std::string_view key, Ref<Localization::LocalizedText>& field,
                    std::string name);
/// The card, whose lines end with the time left, under the key `resetKey`.
Node SeasonCard(SeasonChaptersGalleryUIItem& card, std::vector<Node> lines, std::string_view resetKey);

} // namespace Qel::UI
