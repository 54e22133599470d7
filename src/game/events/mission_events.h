// The messages of missions, chapters and their screens.
#pragma once

#include "engine/scene/ref.h"

#include <memory>

namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions
namespace Qel::UI {
class ChapterSelectorWidget;
}

namespace Qel::Events {

struct MissionStateUpdated {
    std::shared_ptr<Missions::Mission> Mission;
};

/// One of the chapter's missions changed state.
struct ChapterUpdated {
    std::shared_ptr<Missions::Chapter> Chapter;
};

struct UIChapterSelected {
    Ref<UI::ChapterSelectorWidget> Widget;
};

/// The chapter map has opened.
struct ShowMissionSelectUI {};

/// The briefing has opened.
struct ShowMissionInfoUI {};

struct HideMissionInfoUI {};

struct ShowPartySelect {};

struct ShowPartyHeroSelect {};

} // namespace Qel::Events
