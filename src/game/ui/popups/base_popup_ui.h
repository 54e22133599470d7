// The base of everything that PopupRoot opens. docs/ui.md shows how to write one.
#pragma once

#include "foundation/callback.h"
#include "game/ui/layers.h"
#include "game/ui/popups/base_ui.h"

#include <string>

namespace Qel::UI {

/// A part of a popup that opens over the rest of it, such as the choice of items over a hero's page, the filters over
/// a list or the arena's log: while it shows, the back key and the popup's own way back close it rather than the
/// popup, one layer at a time.
class PopupLayer : public Component {
public:
    Callback<> Close;
};

/// Init runs once, then the opener's init function, then Show; Show runs again whenever the popup is back on top.
/// Hiding destroys it.
class BasePopupUI : public BaseUI {
public:
    bool AllowsCloseOnBackgroundTap = false;
    bool ClosesOthersOfSameType = false;
    bool PlaySoundOnInit = true;
    /// Off for a question or a celebration that the player answers before anything else (MustBeAnswered).
    bool ShowNavigationButtons = true;
    /// While it is on top, the popup root dims what lies under it, as under every dialog. Off only for a popup that
    /// covers the scene by itself or brings a shade of its own; the picture check holds every popup to one or the
    /// other.
    bool DimsWhatIsBeneath = true;
    /// While it is on top, the popup root neither dims what lies under it nor takes its taps, for a popup that stands
    /// beside a scene that the player goes on using, such as a mission's briefing beside the map whose other markers
    /// re-open it. The picture check holds such a popup to leaving that scene bare.
    bool LeavesWhatIsBeneathInReach = false;
    /// Lifts the dimming, and the popup with it, to BackgroundSortingOrder while the popup is on top.
    bool OverrideBackgroundSorting = false;
    int BackgroundSortingOrder = Layer::OverBars;
    bool SendCloseMessage = true;
    /// Freezes the base map until the last popup has closed.
    bool HideWorldCamera = true;
    /// Set by the popup root as it opens: it came in place of the popup beneath, which it hid, rather than over it.
    bool TookThePlaceOfTheOneBeneath = false;

    void Init() override;
    void Show() override;
    /// For the stack to call; everyone else calls Close. An override may refuse unless it is forced.
    bool Hide(bool forceClose) override;

    /// It shows no way round it, home or back: no story is told over it, and one that comes while a story is told
    /// waits for the story's end, so that the story never takes the taps meant for it.
    bool MustBeAnswered() const { return !ShowNavigationButtons; }

    /// Its key in close messages and in closing by type, such as "Qel.UI.HeroPopup".
    virtual std::string GetPopupType() const { return GetTypeName(); }

    /// Closes the top of the stack, which need not be this popup. The object lives until the end of the frame.
    void Close();
    /// Closes the uppermost of its layers that shows, and says whether there was one: the stack asks this before it
    /// hides the popup.
    bool CloseOpenLayer();

protected:
    /// Closes the others of its type, if it asks for that; for a popup whose type is known only after its set-up.
    void OnSetuped();

private:
    void AnnounceClose() const;
};

} // namespace Qel::UI
