// The base of a test of one screen or widget: the shipped tables, a popup root and a player, without booting the game.
#pragma once

#include "drive/player.h"
#include "engine/scene/ref.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/gallery_tabs.h"
#include "support/rules_test.h"

#include <gmock/gmock.h>

namespace Qel::Testing {

class ScreenTest : public RulesTest, public Drive::Player {
protected:
    ScreenTest();
    void TearDown() override;

    /// Opens it and steps until it is there.
    template <class T>
    Ref<T> Open(UI::PopupInit<T> init = {}, bool isParentHidden = false)
    {
        Popups->Open<T>(std::move(init), isParentHidden);
        Step();
        return Popups->TryGetActivePopupOfType<T>();
    }

    /// Puts a widget on a canvas of its own, under the popups.
    SceneObject& Show(const Node& widget);

    /// Lets the motion end, writes the picture to PicturePath(name), and throws if it has faults.
    Bitmap Shot(std::string_view name);

    /// Expects the first two cards of a gallery to stand in the cells of its grid's default or detailed use.
    static void ExpectInGalleryCells(const UI::GalleryGrid& gallery, bool detailed, const SceneObject& first,
                                     const SceneObject& second);

    Ref<UI::PopupRoot> Popups;
};

} // namespace Qel::Testing
