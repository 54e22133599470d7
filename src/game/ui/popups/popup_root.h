// Opens, stacks and closes the popups of a scene, and dims what lies under the top one.
#pragma once

#include "engine/assets/resource.h"
#include "foundation/color.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_init.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Qel {
class Canvas;
class Image;
class RectTransform;
} // namespace Qel

namespace Qel::Base {
class RenderAndDisableCamera;
}

namespace Qel::UI {

/// A popup joins the stack on the frame after Open, so a caller can open one and then close itself. Questions about a
/// type mean that very type, not its subclasses.
class PopupRoot : public Component {
public:
    Ref<Image> Background;
    Ref<Canvas> BackgroundCanvas;
    /// Only the base has one.
    Ref<Base::RenderAndDisableCamera> WorldCamera;
    float BackgroundFadeInDuration = 0.3f;

    /// The newest root that exists. Instance throws when there is none, and Find gives null.
    static PopupRoot& Instance();
    static PopupRoot* Find();

    /// `isParentHidden` deactivates the present top until it is on top again; a full screen, only where another full
    /// screen comes over it, for a dialog stands over it in the shade. Without an address, T's own template.
    template <std::derived_from<BasePopupUI> T>
    void Open(PopupInit<T> initFunction = {}, bool isParentHidden = false, std::string_view addressablePath = {})
    {
        LoadPopup(
            [address = std::string(addressablePath.empty() ? T::Address : addressablePath)] {
                const Node tree = Resource::Load<T>(address).Build();
                return Built{tree, tree.Get<T>()};
            },
            [init = std::move(initFunction)](BasePopupUI& popup) { init(static_cast<T&>(popup)); }, isParentHidden);
    }

    bool IsAnyShowing() const { return GetTop() != nullptr; }
    /// The popup that takes the taps, or null.
    BasePopupUI* GetTop() const;
    /// A popup has been asked for and comes on a later frame.
    bool IsAnyOpening() const { return OpeningCount > 0; }
    /// The base's map stands frozen under a screen, which may be none of the stack's, such as a building's upgrade
    /// sheet: nothing of the world can be touched until the screen is closed.
    bool IsWorldCovered() const;
    bool Contains(const BasePopupUI& popup) const;
    /// The object is on a popup of the stack under the top one, out of the player's reach.
    bool IsUnderTheTop(const SceneObject& object) const;
    /// The object is on a popup of the stack under a full screen (Kit::HidesWhatIsBeneath), out of sight too.
    bool IsHiddenUnderAScreen(const SceneObject& object) const;

    using Popups = std::vector<Ref<BasePopupUI>>;
    /// The popups of the stack from the top down, those hidden under another or waiting hidden on top among them.
    Popups GetTopDown() const;

    template <class T>
    bool IsShown() const
    {
        return TryGetActivePopupOfType<T>() != nullptr;
    }

    /// The top popup if it is a T, or null.
    template <class T>
    T* TryGetActivePopupOfType() const
    {
        T* popup = TryGetPopupOfType<T>();
        return popup == GetTop() ? popup : nullptr;
    }

    /// The highest T on the stack, or null.
    template <class T>
    T* TryGetPopupOfType() const
    {
        return static_cast<T*>(FindPopup(typeid(T)));
    }

    /// False when the stack is empty or its top refuses.
    bool PopCurrent();
    /// The way a player closes the top, by the back key, the back button, a tap on the dimming or a button that is done
    /// with the screen: it tells what waits for a clear screen (a lesson, for one) whether anything is still open,
    /// however the close went. Code that closes a popup for the player calls this, never PopCurrent by itself.
    void GoBack();
    /// The home button's way, likewise told: every popup closes at once.
    void GoHome();
    /// These four close popups whether they agree or not.
    void Clear();
    void CloseAllButCurrent();
    void CloseAllOfTypeButCurrent(std::string_view popupType);
    /// The popups that stay change places: the highest ends lowest.
    void CloseAllButType(std::string_view popupType);
    /// Changes only the order of closing. Does nothing while the stack is empty.
    void MoveToStackTop(BasePopupUI& popup);
    /// Puts a popup of the stack back over those opened after it, as if it had been opened last with the present top
    /// hidden: it takes the taps, and the others come back one by one as it and they close.
    void BringToTop(BasePopupUI& popup);

    void BackgroundClick();
    bool CanMoveCamera() const;
    /// The first answer from the top down.
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) const;

    /// The shade under the top popup: the root's own colour, or clear where the popup does not dim what is beneath
    /// (BasePopupUI::DimsWhatIsBeneath). It follows whichever popup is on top, so none can leave it to another.
    Color BackgroundColor() const;
    void OverrideBackgroundSorting(bool overrideSorting, int order);

    void OnCreated() override;
    void OnDestroyed() override;
    void LateUpdate() override;

private:
    using Initializer = std::function<void(BasePopupUI&)>;

    /// A popup's tree that is not in the scene yet, and the popup on it.
    struct Built {
        Node Tree;
        BasePopupUI& Popup;
    };

    void LoadPopup(std::function<Built()> build, Initializer initFunction, bool isParentHidden);
    void HideParentIfNeeded(bool isParentHidden);
    /// A full screen that a popup was opened over to take its place waits for that popup to come, and gives way to
    /// it only where it is a full screen too.
    void TakeThePlaceOfAFullScreen(BasePopupUI& popup);
    /// It has the ground of a full screen in sight (Kit::HidesWhatIsBeneath).
    static bool HidesAllBeneath(const BasePopupUI& popup);
    /// Shows a popup that has come on top, unless it must wait, hidden, for the end of a story that is told, that
    /// waits its turn or that is coming.
    void ShowOnTop(BasePopupUI& popup);
    /// A dialog over another whose ribbon or close button it would cover in part, so that two titles or two ways out
    /// lay one over the other, takes the place of that one instead: the other hides until it is on top again. One that
    /// leaves them whole, such as a question in the middle of a larger sheet, or hides them under its own sheet,
    /// stands over it in the shade.
    void TakeThePlaceOfWhatItCoversInPart(BasePopupUI& popup);
    /// The popup on top stands over another of the stack, which it leaves in sight, rather than in its place.
    bool ComesOverAnother(const BasePopupUI& popup) const;
    void ShowWhatWaitedForTheStory();
    void InitializePopup(BasePopupUI& popup, const Initializer& initFunction);
    void OnAllActivePopupsClosed();

    BasePopupUI* FindPopup(const std::type_info& type) const;
    void Drop(const Ref<BasePopupUI>& popup);
    /// Under the top popup, in the shade that it asks for.
    void PlaceBackground();
    void FadeBackgroundIn();
    void BackgroundColor(Color color);
    /// The dimming in the root's own colour.
    void ResetBackgroundColor();
    void DisableBackground();

    /// From the bottom up.
    Popups ActivePopups;
    int OpeningCount = 0;
    Color DefaultBackgroundColor;
    Ref<BasePopupUI> WaitingForTheStory;
    /// The top, and what stands in its sheet's room, as it was laid out when last looked at.
    Ref<BasePopupUI> WatchedTop;
    Ref<RectTransform> WatchedSheet;
    Rect WatchedSheetWas;
};

/// A canvas of its own, for the top of a scene.
Node BuildTemplate(PopupRoot& root);

} // namespace Qel::UI
