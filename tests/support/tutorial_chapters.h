// A tutorial of a test's own: the shipped asset with other chapters in place of its own.
#pragma once

#include "engine/assets/settings.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"
#include "game/tutorial/tutorial_data.h"

#include <memory>
#include <string_view>

namespace Qel::Testing {

/// `chapters` is the asset's "Chapters" member: chapter id to chapter.
inline void ProvideTutorialChapters(std::string_view chapters)
{
    using Onboarding::TutorialDataObject;
    auto asset =
        std::make_unique<TutorialDataObject>(Settings::Read<TutorialDataObject>(Onboarding::TutorialAssetName));
    asset->Chapters = ParseJson<TutorialDataObject::TutorialChaptersDictionary>(chapters);
    ProvideSingleton<TutorialDataObject>(std::move(asset));
}

} // namespace Qel::Testing
