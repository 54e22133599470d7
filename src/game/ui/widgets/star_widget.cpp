/*
 * Shows a count as a row of full and empty stars. SetMaxStarCount decides how many stars are
 * visible, SetStarCount how many of them are full, and neither adds stars: those come from Stars.
 */
#include "game/ui/widgets/star_widget.h"

#include "engine/ui/image.h"
#include "game/core/named_content.h"
#include "game/ui/kit/widgets.h"

namespace Qel::UI {

void StarObject::SetEarned(bool earned)
{
    Earned = earned;
    GetObject().RequireComponent<Image>().SetSprite(earned ? ActiveSprite : InactiveSprite);
}

void StarWidget::SetStarCount(int count)
{
    StarCount = count;
    UpdateUIState();
}

void StarWidget::SetMaxStarCount(int count)
{
    MaxStarCount = count;
    for (int i = 0; i < std::ssize(StarObjects); ++i) {
        // With five stars and a maximum of 3, indices 0 to 2 show and 3 and 4 hide. A larger
        // maximum than there are stars shows them all.
        StarObjects[i]->SetActive(i < MaxStarCount);
    }
}

void StarWidget::UpdateUIState()
{
    for (int i = 0; i < std::ssize(StarObjects); ++i) {
        // A count of 2 fills indices 0 and 1; zero or less empties the row.
        StarObjects[i]->SetEarned(i < StarCount);
    }
}

Node Stars(int count, float size)
{
    const auto giveSprites = [](StarObject& star) {
        star.ActiveSprite = Sprite::Load("icons/star"_picture);
        star.InactiveSprite = Sprite::Load("icons/star_empty"_picture);
    };
    Node row = Row().Name("Stars").Gap(0).With<StarWidget>();
    StarWidget& widget = row.Get<StarWidget>();
    for (int i = 0; i < count; ++i) {
        row.Child(Kit::Icon({}, size).Name("Star").With<StarObject>(giveSprites).As(widget.StarObjects));
    }
    widget.SetMaxStarCount(count);
    // StarCount is still 0, so this gives every star its empty sprite. It has to follow the loop,
    // which creates the stars and their sprites.
    widget.UpdateUIState();
    return row;
}

} // namespace Qel::UI
