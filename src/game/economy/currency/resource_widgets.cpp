/*
 * Shows balances and prices and keeps them in step with the currency ledger through bus messages.
 * Each counter runs from the number it shows to the current balance, and the bar picks which
 * counters are visible and owns the one tooltip they share. A tap on a counter goes through the
 * bar to the tooltip, and the tooltip closes through the bar as well, so the bar knows whether it
 * is open. Price buttons and cost lines ask the ledger directly whether the player can pay.
 */
#include "game/economy/currency/resource_widgets.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "foundation/bus.h"
#include "foundation/easing.h"
#include "foundation/frame_time.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/events/economy_events.h"
#include "game/events/hero_events.h"
#include "game/store/shop_ui.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI {
namespace {

// Has the same signature as Easing::OutQuad, so that StartAnimation can pick either one by
// pointer.
float Linear(float x)
{
    return x;
}

const Settings::GeneralGameSettings& General()
{
    return GameSettingsHolder::Instance().GameSettings;
}

} // namespace

// The counters

void ResourceWidgetUI::Start()
{
    // A change published with IgnoreDisplayUpdate leaves the old number standing; the
    // PlayCurrencyUpdateAnimation message below makes the counter catch up later.
    Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated& message) {
        if (message.Type == CurrencyType && !message.IgnoreDisplayUpdate) {
            StartAnimation();
        }
    });
    // A new cap alters how full the bar is, even with the same balance, so it is redrawn without
    // counting.
    Bus::Subscribe<Events::StorageUpdated>(*this, [this](const Events::StorageUpdated& message) {
        if (message.Type == CurrencyType) {
            ShowAtOnce();
        }
    });
    Bus::Subscribe<Events::PlayCurrencyUpdateAnimation>(*this,
                                                        [this](const Events::PlayCurrencyUpdateAnimation& message) {
                                                            if (message.Type == CurrencyType) {
                                                                StartAnimation();
                                                            }
                                                        });
    ShowAtOnce();
}

void ResourceWidgetUI::ShowAtOnce()
{
    const CurrencyManager& ledger = CurrencyManager::Instance();
    // Also keeps the shown value, from which the next count starts.
    CurrentDisplayedValue = ledger.GetCurrency(CurrencyType);
    Display(CurrentDisplayedValue, ledger.GetCurrencyStorage(CurrencyType));
}

void ResourceWidgetUI::Display(int value, int cap)
{
    Text->SetText(StringFormat::GetNumber(value));
    // The bar is optional, and a cap of 0 gives an empty bar instead of a division by zero. 250 of
    // 1000 fills a quarter.
    if (FillBar) {
        FillBar->SetFillAmount(cap > 0 ? static_cast<float>(value) / static_cast<float>(cap) : 0.f);
    }
}

void ResourceWidgetUI::StartAnimation()
{
    // The running count reads the balance every frame, and so follows this change too.
    if (CurrencyUpdateInProgress) {
        return;
    }
    CurrencyUpdateAnimation.Dispose();
    CurrencyUpdateInProgress = true;
    const CurrencyManager& ledger = CurrencyManager::Instance();
    const int balance = ledger.GetCurrency(CurrencyType);
    // A gap of exactly FastUpdateThreshold still counts as small and gets the fast, linear run;
    // only a larger one gets the longer run that slows down at its end.
    const bool slow = std::abs(balance - CurrentDisplayedValue) > FastUpdateThreshold;
    // The run starts from the number on screen, not from the balance before the change, so it
    // begins without a jump. The cap is taken once here and read afresh only when ShowAtOnce ends
    // the run.
    Running = {.Elapsed = 0,
               .Duration = slow ? General().CurrencyUpdateDuration : General().CurrencyUpdateDurationFast,
               .Easing = slow ? &Easing::OutQuad : &Linear,
               .Cap = ledger.GetCurrencyStorage(CurrencyType),
               .From = CurrentDisplayedValue,
               .LastWritten = CurrentDisplayedValue};
    CurrencyUpdateAnimation = Timer::While(*this, [this] { return StepAnimation(); });
}

// Runs once a frame for as long as it returns true. The end point is the balance of this very
// frame: from 100 towards 300, halfway shows 200, and if the balance rises to 500 at that moment,
// halfway shows 300.
bool ResourceWidgetUI::StepAnimation()
{
    // Tested before the time is advanced, so the frame that passes the duration still draws the
    // full share, and the next one ends the run.
    if (Running.Elapsed > Running.Duration) {
        CurrencyUpdateInProgress = false;
        // Writes the exact balance at the end: the steps calculate in float, which cannot hold
        // every whole number above 16,777,216.
        ShowAtOnce();
        return false;
    }
    Running.Elapsed += Time::Delta();
    const int balance = CurrencyManager::Instance().GetCurrency(CurrencyType);
    // A duration of 0 goes straight to the full share instead of dividing by zero.
    const float share = Running.Duration > 0 ? std::clamp(Running.Elapsed / Running.Duration, 0.f, 1.f) : 1.f;
    const float eased = std::clamp(Running.Easing(share), 0.f, 1.f);
    const float from = static_cast<float>(Running.From);
    CurrentDisplayedValue = static_cast<int>(from + (static_cast<float>(balance) - from) * eased);
    // Many frames round to the same whole number, and the text is set again only when that number
    // changes.
    if (CurrentDisplayedValue != Running.LastWritten) {
        Running.LastWritten = CurrentDisplayedValue;
        Display(CurrentDisplayedValue, Running.Cap);
    }
    return true;
}

void ResourceWidgetUI::ResourceClicked()
{
    if (ResourceBar) {
        ResourceBar->ShowTooltip(*this);
    }
}

// The bar

namespace {

/// The bars in the scenes that are alive.
struct LiveBalances {
    std::vector<Ref<ResourcesBarUI>> Bars;
};

} // namespace

void ResourcesBarUI::OnCreated()
{
    // Enters the bar in the list that FindShownLeftEdge searches; OnDestroyed takes it out again.
    Singleton<LiveBalances>().Bars.emplace_back(*this);
    ResourceTooltip->ResourceBar = *this;
    // The counters and the tooltip reach the bar only through this reference; a counter without it
    // ignores taps.
    for (const Ref<ResourceWidgetUI>& widget : ResourceWidgets) {
        widget->ResourceBar = *this;
    }
    ResourceTooltip->SetAlpha(0);
    ResourceTooltip->Canvas->SetActive(false);
    ResourceBarChangeListener = Bus::Subscribe<Events::ChangeResourceBarType>(
        *this, [this](const Events::ChangeResourceBarType& message) { ApplySet(message.barType); });
    // No message is needed for the first set: the bar starts with that of the base.
    ApplySet(ResourceBarType::Base);
}

void ResourcesBarUI::ApplySet(ResourceBarType type)
{
    // A type without a set of its own leaves the counters as they are.
    const CurrencyTypesList* shown = ResourceBars.Find(type);
    if (!shown) {
        return;
    }
    for (const Ref<ResourceWidgetUI>& widget : ResourceWidgets) {
        widget->SetActive(std::ranges::find(shown->CurrencyTypes, widget->CurrencyType) != shown->CurrencyTypes.end());
    }
}

void ResourcesBarUI::OnDestroyed()
{
    // FindSingleton is used because the list may no longer exist when the bar is destroyed, and it
    // need not be made for this.
    if (auto* live = FindSingleton<LiveBalances>()) {
        std::erase(live->Bars, this);
    }
}

// Gives the smallest screen x over the shown counters of all live bars, or nothing when none is
// shown. A counter at 620 whose icon begins at 600 counts as 600.
std::optional<float> ResourcesBarUI::FindShownLeftEdge()
{
    const auto* live = FindSingleton<LiveBalances>();
    if (!live) {
        return std::nullopt;
    }
    std::optional<float> edge;
    for (const Ref<ResourcesBarUI>& bar : live->Bars) {
        if (!bar) {
            continue;
        }
        for (const Ref<ResourceWidgetUI>& widget : bar->ResourceWidgets) {
            if (widget && Ui::IsShown(widget->GetObject())) {
                // The balance begins where its icon, which hangs out past the counter, does.
                float left = RectTransform::Of(widget->GetObject())->GetScreenRect().X;
                if (widget->Icon) {
                    left = std::min(left, RectTransform::Of(widget->Icon->GetObject())->GetScreenRect().X);
                }
                edge = edge ? std::min(*edge, left) : left;
            }
        }
    }
    return edge;
}

// Returns null if the bar has no counter for the currency. A counter that the present set hides is
// still found.
ResourceWidgetUI* ResourcesBarUI::GetWidget(Currency::CurrencyType currency) const
{
    const auto found = std::ranges::find_if(
        ResourceWidgets, [currency](const Ref<ResourceWidgetUI>& widget) { return widget->CurrencyType == currency; });
    return found == ResourceWidgets.end() ? nullptr : found->Get();
}

void ResourcesBarUI::ShowTooltip(ResourceWidgetUI& resourceWidget)
{
    IsTooltipShown = true;
    ResourceTooltip->Show(resourceWidget.CurrencyType, resourceWidget, false, true);
}

void ResourcesBarUI::HideTooltip()
{
    // Hiding is asked for from several places, such as a press outside and the add button; the
    // flag lets only the first request after a showing through.
    if (IsTooltipShown) {
        IsTooltipShown = false;
        ResourceTooltip->Hide(false, false);
    }
}

// The tooltip

void ResourceTooltipUI::SetInteractive(bool interactive)
{
    // Both go together: a faded tooltip is still an active canvas and would otherwise go on
    // catching taps meant for what lies beneath.
    Canvas->SetInteractable(interactive);
    Canvas->BlocksPointer = interactive;
}

void ResourceTooltipUI::Show(Currency::CurrencyType currencyType, ResourceWidgetUI& target, bool useUnscaledTime,
                             bool modifyPosition)
{
    // The tap that began the closing must not open it again.
    if (IsClosing && currencyType == CurrentSelectedCurrency) {
        return;
    }
    SetInteractive(true);
    CurrentSelectedWidget = target;
    // A tap on another currency during the closing reopens the tooltip for that one. Clearing the
    // flag here keeps the pending CloseFinished from resetting the new selection to None.
    IsClosing = false;
    TooltipBaseUI::Show(target.GetObject(), useUnscaledTime, modifyPosition);
    CurrentSelectedCurrency = currencyType;
    const ResourceTooltipData* data = ResourcesData.Find(currencyType);
    if (data) {
        Header->ChangeKey(data->HeaderKey);
        Description->ChangeKey(data->DescKey);
        LoadInto(*ResourceIcon, data->ResourceIcon);
        // The whole source row is hidden when the currency names no source.
        ReceivedFrom->SetActive(!data->ReceivedFromKey.empty());
        if (!data->ReceivedFromKey.empty()) {
            ReceivedFromText->ChangeKey(data->ReceivedFromKey);
            LoadInto(*ReceivedFromIcon, data->ReceivedFromIcon);
        }
    }
    // Also hides the button for a currency that has no data at all.
    AddButton->SetActive(data && data->AddButtonEnabled);
    if (modifyPosition) {
        // The panel takes its size from what it now holds, and only then can be kept on the screen.
        Ui::ForceLayout();
        FitIntoParent();
    }
    // Only x follows the counter; the height is kept. This comes after the fitting, so that the
    // tail points at the counter wherever the panel has ended up.
    const Vec3 tail = TailTransform->GetPosition();
    TailTransform->SetPosition({target.GetObject().GetPosition().x, tail.y, tail.z});
}

void ResourceTooltipUI::Update()
{
    const Input& input = Input::Instance();
    // Closing begins with a press outside the panel, while a press inside is left to the panel's
    // own controls. It counts as finished only after the release, so that the rest of the same tap
    // can be told from a new one.
    if (input.WasPointerPressed() && Canvas->IsActiveAndEnabled() && Canvas->IsInteractable() &&
        !Canvas->GetRectTransform().GetScreenRect().Contains(input.GetPointerPosition())) {
        IsClosing = true;
        if (ResourceBar) {
            ResourceBar->HideTooltip();
        }
    }
    if (input.WasPointerReleased() && IsClosing) {
        // Waits a frame so that a click handled in the frame of the release still finds IsClosing
        // set, and Show can turn it down for the same currency.
        TouchEnded = Timer::NextFrame(*this, [this] { CloseFinished(); });
    }
}

void ResourceTooltipUI::CloseFinished()
{
    // Show may have opened another currency since the release; then the flag is already cleared
    // and the selection must stay.
    if (IsClosing) {
        CurrentSelectedCurrency = Currency::CurrencyType::None;
        IsClosing = false;
    }
}

void ResourceTooltipUI::OnAddClicked()
{
    if (CurrentSelectedCurrency == Currency::CurrencyType::None) {
        return;
    }
    ShopUI::LinkToCurrency(CurrentSelectedCurrency, "tooltip_add_resource");
    if (ResourceBar) {
        ResourceBar->HideTooltip();
    }
}

void ResourceTooltipUI::Hide(bool instant, bool useUnscaledTime)
{
    TooltipBaseUI::Hide(instant, useUnscaledTime);
}

void ResourceTooltipUI::OnHideComplete()
{
    // It stays active, at alpha 0, so that it needs no layout when it shows again.
    SetInteractive(false);
}

// The buttons with a price

void ResourceCostButton::SetCost(Currency::CurrencyType currencyType, int cost)
{
    SetCosts({{currencyType, cost}});
}

void ResourceCostButton::SetCosts(Costs costsList)
{
    // The costs are stored before the colours are worked out, since UpdateCostTextColors reads
    // them from the member.
    CostsList = std::move(costsList);
    UpdateCostTextColors();
    // Costs may be set many times, but one subscription is enough, as its handler reads whatever
    // list is held by then.
    if (CurrencyListeners.empty()) {
        CurrencyListeners.push_back(Bus::Subscribe<Events::CurrencyUpdated>(
            *this, [this](const Events::CurrencyUpdated& message) { UpdateCostTextColors(message); }));
    }
}

void ResourceCostButton::UpdateCostTextColors()
{
    const CurrencyManager& ledger = CurrencyManager::Instance();
    // The price has one colour as a whole: a single currency that falls short turns all of it. An
    // empty list counts as affordable.
    const bool affordable =
        std::ranges::all_of(CostsList, [&](const auto& cost) { return ledger.CanAfford(cost.first, cost.second); });
    const auto& fonts = GameSettingsHolder::Instance().FontSettings;
    BuyButton->UpdateTextColors(affordable ? NormalTextColor : CantAffordTextColor);
    BuyButton->UpdateTextFontMaterial(fonts.GetCostFontMaterial(affordable));
}

// Does not look at which currency changed; the whole price is checked again each time.
void ResourceCostButton::UpdateCostTextColors(const Events::CurrencyUpdated&)
{
    UpdateCostTextColors();
}

void ResourceCostButton::OnButtonClicked()
{
    const CurrencyManager& ledger = CurrencyManager::Instance();
    // The balance is checked again at the click, and the first currency that falls short ends it.
    // For a price of 100 Food and 20 Materials with only 60 Food, the popup is given the full 100
    // Food, not the missing 40. Without LinkToShopOnClick the click has no effect.
    for (const auto& [currency, amount] : CostsList) {
        if (!ledger.CanAfford(currency, amount)) {
            if (LinkToShopOnClick) {
                ContextualOfferPopup::Create(Currency::CurrencyAmounts{{currency, amount}});
            }
            return;
        }
    }
    PerformPurchase();
}

// Plain cost lines

void CurrencyItemUI::SetDisplay(int count, bool checkCurrent)
{
    Count->SetText(std::to_string(count));
    // Without the check the text keeps the colour it has.
    if (checkCurrent) {
        const auto& colors = GameSettingsHolder::Instance().ColorSettings;
        Count->SetColor(CurrencyManager::Instance().CanAfford(CurrencyType, count) ? colors.WhiteText : colors.RedText);
    }
}

void MultiCurrencyDisplayUI::HideAll()
{
    for (const auto& [currency, item] : CurrencyItems) {
        item->SetActive(false);
    }
}

void MultiCurrencyDisplayUI::ShowCurrency(const Currency::CurrencyAmounts& currencies, bool checkIfPlayerHasEnough,
                                          Currency::CurrencyType forceShow)
{
    // Goes through the items rather than the amounts, so an item whose currency is not in the
    // price is hidden. `forceShow` only saves an amount of 0 that is listed: with Food 0 and
    // Materials 30, both show if Food is forced, otherwise just Materials. A forced currency that
    // is not listed stays hidden.
    for (const auto& [currency, item] : CurrencyItems) {
        const int* amount = currencies.Find(currency);
        const bool shown = amount && (*amount != 0 || currency == forceShow);
        item->SetActive(shown);
        if (shown) {
            item->SetDisplay(*amount, checkIfPlayerHasEnough);
        }
    }
}

} // namespace Qel::UI
