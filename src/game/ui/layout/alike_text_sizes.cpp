/*
 * Each frame gathers the matching texts afresh, finds the smallest size that fits among them and
 * makes it the upper limit for all.
 */
#include "game/ui/layout/alike_text_sizes.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <limits>

namespace Qel {

void AlikeTextSizes::LateUpdate()
{
    std::vector<Text*> alike;
    for (Text* text : GetObject().GetComponentsInChildren<Text>()) {
        // Empty texts are left out, so they have no say in the shared size.
        if (text->GetObject().GetName() == TextName && text->GetCharacterCount() > 0) {
            alike.push_back(text);
        }
    }
    float smallest = std::numeric_limits<float>::max();
    for (Text* text : alike) {
        smallest = std::min(smallest, text->GetFittingFontSize());
    }
    for (Text* text : alike) {
        text->SetLargestFontSize(smallest);
    }
}

} // namespace Qel
