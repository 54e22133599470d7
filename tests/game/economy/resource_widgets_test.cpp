/*
 * Checks the screen elements that show balances and costs, and the popup that sells what a player
 * lacks for gems. Tests set balances on the shared currency manager, show an element, act through
 * a grant, a bus event or a click, and step frames until the result can be read. A grant reaches a
 * counter directly or, when display is held back, through the event sent as collected icons land.
 * The cost button leads on to the offer popup, whose missing amounts and gem price are also
 * checked on their own.
 */
#include "engine/ui/text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/events/economy_events.h"
#include "game/events/hero_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/generic_button.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using enum Currency::CurrencyType;
using Currency::CurrencyAmounts;

class Counters : public Testing::ScreenTest {
protected:
    CurrencyManager& Money = CurrencyManager::Instance();

    // Set the balance first: a new counter starts on the current balance without counting up to
    // it. The currency is assigned before BuildTemplate runs, so the tree is built for the right
    // one.
    Ref<ResourceWidgetUI> ShowCounter(Currency::CurrencyType currency)
    {
        const Node counter = Embed<ResourceWidgetUI>([currency](ResourceWidgetUI& widget) {
            widget.CurrencyType = currency;
            return BuildTemplate(widget);
        });
        Show(counter);
        return Ref<ResourceWidgetUI>(counter.Get<ResourceWidgetUI>());
    }
};

TEST_F(Counters, ACountIsQuickAndEvenForSmallChangesAndEasesOutForLargeOnes)
{
    const auto& general = GameSettingsHolder::Instance().GameSettings;
    // On a balance of 100, a gain of 5 takes the fast duration and one of 11 the normal one.
    for (const auto& [gain, seconds] :
         {std::pair{5, general.CurrencyUpdateDurationFast}, std::pair{11, general.CurrencyUpdateDuration}}) {
        Money.SetCurrency(Food, 100);
        const Ref<ResourceWidgetUI> counter = ShowCounter(Food);
        EXPECT_EQ(counter->GetDisplayedValue(), 100);
        Money.AddCurrency(Food, gain, CurrencyManager::GainType::Collect);
        Wait(seconds / 2);
        EXPECT_TRUE(counter->IsCounting());
        EXPECT_LT(counter->GetDisplayedValue(), 100 + gain);
        // A second grant while counting starts nothing new, and the count still ends on the balance.
        Money.AddCurrency(Food, 1, CurrencyManager::GainType::Collect);
        // Half a duration has passed already, so a full one more covers the rest: 100 + 5 + 1 ends
        // on 106, and the larger gain on 112.
        Wait(seconds);
        EXPECT_FALSE(counter->IsCounting());
        EXPECT_EQ(counter->Text->GetText(), std::to_string(101 + gain));
        counter->DestroyObject();
        Step();
    }
}

TEST_F(Counters, AGrantWithoutDisplayWaitsForTheIconsAndACapChangeShowsAtOnce)
{
    Money.SetCurrency(Food, 500);
    Money.SetCurrencyStorage(Food, 1000);
    const Ref<ResourceWidgetUI> counter = ShowCounter(Food);
    EXPECT_FLOAT_EQ(counter->FillBar->GetFillAmount(), 0.5f);
    // With both flags false the counter stays at 500 even after two seconds; the animation event
    // for food is what starts it towards 600.
    Money.AddCurrency(Food, 100, CurrencyManager::GainType::Collect, false, false);
    Wait(2);
    EXPECT_EQ(counter->Text->GetText(), "500");
    Bus::Publish(Events::PlayCurrencyUpdateAnimation{Food});
    Wait(2);
    EXPECT_EQ(counter->Text->GetText(), "600");

    // The fill follows without a wait: 600 of 2400 is 0.25.
    Money.SetCurrencyStorage(Food, 2400);
    Bus::Publish(Events::StorageUpdated{Food});
    EXPECT_FLOAT_EQ(counter->FillBar->GetFillAmount(), 0.25f);
    // SetCurrency is not held to the storage of 2400, and the text shortens 12345 to 12.3K.
    Money.SetCurrency(Food, 12345);
    Bus::Publish(Events::StorageUpdated{Food});
    EXPECT_EQ(counter->Text->GetText(), "12.3K");
}

TEST_F(Counters, CollectedIconsFlyOutAlongTheOverlaysPathCurveAndLandOnTheirCounter)
{
    Ref<RectTransform> counter;
    Show(Box("Counter").Size(40).Anchor(Align::TopRight, {120, -120}).As(counter));
    // A curve that holds until the very end keeps every icon on its spawn point for the whole flight.
    const Ref<CurrencyCollectedAnimationRootUI> overlay =
        Template<CurrencyCollectedAnimationRootUI>([counter](CurrencyCollectedAnimationRootUI& made) {
            // The curve and target are put in after BuildTemplate, so the built tree cannot
            // replace them.
            Node tree = BuildTemplate(made);
            made.Flight.PathCurve = AnimationCurve::FromEase(Ease::Step);
            made.AnimationTargetDictionary[Food] = counter;
            return tree;
        }).Instantiate();
    Step();
    int landed = 0;
    DisposableGroup listening;
    Bus::Subscribe<Events::PlayCurrencyUpdateAnimation>(listening, [&landed] { ++landed; });
    const Vec2 spawn = ScreenRectOf("CollectedCurrency/Icons").Center();
    overlay->SpawnParticles(Vec2(0, 0), Food, 4);
    ASSERT_EQ(overlay->GetFlyingCount(), 3);
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_LT(glm::length(ScreenRectOf("CollectedIcon").Center() - spawn), 1.f) << "frame " << frame;
    }
    Wait(2);
    EXPECT_EQ(overlay->GetFlyingCount(), 0);
    EXPECT_EQ(landed, 3);
}

TEST_F(Counters, TheBarShowsTheSetItIsAskedForAndKeepsItsSetForAnUnknownOne)
{
    const Node bar = Embed<ResourcesBarUI>();
    Show(bar);
    const ResourcesBarUI& counters = bar.Get<ResourcesBarUI>();
    const auto shown = [&] {
        std::vector<Currency::CurrencyType> active;
        for (const auto& widget : counters.ResourceWidgets) {
            if (widget->IsActive()) {
                active.push_back(widget->CurrencyType);
            }
        }
        return active;
    };
    EXPECT_THAT(shown(), testing::ElementsAre(Food, Materials, Premium));
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Friend});
    EXPECT_THAT(shown(), testing::ElementsAre(Premium, FriendCoins));
    // With its entry erased, the Item set is unknown to the bar, so the friend set from the step
    // before has to stay.
    bar.Get<ResourcesBarUI>().ResourceBars.erase(ResourceBarType::Item);
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Item});
    EXPECT_THAT(shown(), testing::ElementsAre(Premium, FriendCoins));
}

TEST_F(Counters, ACostButtonOffersOnlyItsFirstShortageAndBuysWhenAllCanBePaid)
{
    int bought = 0;
    const Node node = Embed<ResourceCostButton>([](ResourceCostButton& button) {
        return Kit::Button("Buy").Price("icons/currency_food").As(button.BuyButton);
    });
    Show(node);
    ResourceCostButton& button = node.Get<ResourceCostButton>();
    button.PerformPurchase = {*this, [&bought] { ++bought; }};
    Money.SetCurrency(Food, 50);
    Money.SetCurrency(Premium, 1);
    // Both costs are short, food by 50 and gems by 4, but the offer takes up the first alone.
    button.SetCosts({{Food, 100}, {Premium, 5}});
    button.OnButtonClicked();
    Step(2);
    const auto* offer = Popups->TryGetActivePopupOfType<ContextualOfferPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->CurrentResources, (CurrencyAmounts{{Food, 50}})) << "the food alone, and not the gems";
    Popups->Clear();

    // With the link off, a click that cannot be paid opens nothing. The earlier popup was cleared
    // so that it is not mistaken for a new one.
    button.LinkToShopOnClick = false;
    button.OnButtonClicked();
    Step(2);
    EXPECT_FALSE(Popups->IsAnyShowing());
    // Holding exactly the cost is enough. The callback has run once after three clicks, so the two
    // short ones did not buy.
    Money.SetCurrency(Food, 100);
    Money.SetCurrency(Premium, 5);
    button.OnButtonClicked();
    EXPECT_EQ(bought, 1);
}

TEST_F(Counters, CostLinesShowTheirAmountsAndTurnRedWhenShort)
{
    const Node node = Embed<MultiCurrencyDisplayUI>();
    Show(node);
    MultiCurrencyDisplayUI& lines = node.Get<MultiCurrencyDisplayUI>();
    Money.SetCurrency(Materials, 10);
    // Naming food as the last argument keeps its line in view at 0. Materials turn red because 10
    // are held and 50 are asked.
    lines.ShowCurrency({{Food, 0}, {Materials, 50}}, true, Food);
    const auto& colors = GameSettingsHolder::Instance().ColorSettings;
    EXPECT_TRUE(lines.CurrencyItems.at(Food)->IsActive()) << "shown by force although it is 0";
    EXPECT_EQ(lines.CurrencyItems.at(Materials)->Count->GetText(), "50");
    EXPECT_EQ(lines.CurrencyItems.at(Materials)->Count->GetColor(), colors.RedText);
    // Without forcing, a 0 hides its line, and a currency left out of the costs is hidden too.
    lines.ShowCurrency({{Materials, 0}}, true);
    EXPECT_FALSE(lines.CurrencyItems.at(Food)->IsActive());
    EXPECT_FALSE(lines.CurrencyItems.at(Materials)->IsActive());
    lines.ShowCurrency({{Food, 5}, {Materials, 5}}, false);
    lines.HideAll();
    EXPECT_FALSE(lines.CurrencyItems.at(Food)->IsActive() || lines.CurrencyItems.at(Materials)->IsActive());
}

class ShortageOffer : public Testing::ScreenTest {
protected:
    CurrencyManager& Money = CurrencyManager::Instance();

    // The costs must exceed the balances so that an offer opens, because the popup found after two
    // steps is dereferenced at once. The reference holds just as long as that popup lives.
    ContextualOfferPopup& OfferFor(const CurrencyAmounts& costs)
    {
        ContextualOfferPopup::Create(costs);
        Step(2);
        return *Popups->TryGetActivePopupOfType<ContextualOfferPopup>();
    }
};

TEST_F(ShortageOffer, SellsOnlyWhatIsMissingAtEachCurrencysRate)
{
    // Part gems are rounded up. The food prices fit 150 for a gem: 600 costs 4 and 301 costs 3.
    // Trophies fit 5 for a gem, so 6 cost 2.
    const struct {
        CurrencyAmounts Costs;
        CurrencyAmounts Held;
        CurrencyAmounts Missing;
        int Gems;
    } cases[] = {
        {{{Food, 1000}, {Materials, 200}}, {{Food, 400}, {Materials, 500}}, {{Food, 600}}, 4},
        {{{Food, 301}}, {}, {{Food, 301}}, 3},
        {{{Trophies, 5}}, {}, {{Trophies, 5}}, 1},
        {{{Trophies, 6}}, {}, {{Trophies, 6}}, 2},
        {{{Food, 151}, {EpicDust, 9}}, {}, {{Food, 151}, {EpicDust, 9}}, 3},
        {{{FriendCoins, 31}, {RareDust, 15}}, {{RareDust, 20}}, {{FriendCoins, 31}}, 2},
    };
    for (const auto& [costs, held, missing, gems] : cases) {
        // Every currency named in the cases is set, to 0 when not held, so no balance carries over
        // from the case before.
        for (const auto currency : {Food, Materials, Trophies, EpicDust, RareDust, FriendCoins}) {
            Money.SetCurrency(currency, held.GetOr(currency, 0));
        }
        const CurrencyAmounts found = ContextualOfferPopup::GetMissing(costs);
        EXPECT_EQ(found, missing);
        EXPECT_EQ(ContextualOfferPopup::GetGemPrice(found), gems);
    }
}

TEST_F(ShortageOffer, BuyingGrantsTheMissingAmountPastTheCapAndTooFewGemsAskForGems)
{
    Money.SetCurrencyStorage(Food, 1000);
    Money.SetCurrency(Food, 400);
    Money.SetCurrency(Materials, 500);
    Money.SetCurrency(Premium, 10);
    const auto& bar = Record<Events::ShowResourceBar>();
    const auto& closed = Record<Events::CheckOpenBuildingUI>();
    // Food lacks 1200 - 400 = 800, which is 5.33 gems at 150 each and so 6. Materials are covered.
    ContextualOfferPopup& offer = OfferFor({{Food, 1200}, {Materials, 200}});
    EXPECT_EQ(offer.Price, 6);
    Shot("shortage_offer_resources");
    Tap("Buy");
    EXPECT_EQ(Money.GetCurrency(Food), 1200) << "past the cap";
    EXPECT_EQ(Money.GetCurrency(Premium), 4);
    EXPECT_FALSE(Popups->IsAnyShowing());
    EXPECT_THAT(bar, testing::SizeIs(2));
    EXPECT_EQ(closed.size(), 1u);

    Money.SetCurrency(Premium, 2);
    // Food now stands at 1200, so 750 is missing for 5 gems. With 2 held the purchase is refused,
    // and the same popup turns to asking for the other 3.
    ContextualOfferPopup& again = OfferFor({{Food, 1950}});
    ASSERT_EQ(again.Price, 5);
    Tap("Buy");
    Step(2);
    EXPECT_EQ(Money.GetCurrency(Premium), 2) << "nothing was paid";
    EXPECT_EQ(Popups->TryGetActivePopupOfType<ContextualOfferPopup>(), &again) << "one offer, in its gems form";
    EXPECT_FALSE(again.BuyButton->IsActive());
    EXPECT_EQ(TextOf("MissingGems"), "3");
    Shot("shortage_offer_gems");
}

TEST_F(ShortageOffer, ACostInGemsShowsTheFirstTwoBundlesThatCoverIt)
{
    IAP::IAPManager::Instance().Init(GameData::Tables().IAPData.Data, GameData::Tables().IAPRewardData.Data);
    Money.SetCurrency(Premium, 100);
    // Whatever else is short: a price in gems is offered as gems.
    OfferFor({{Food, 99999}, {Premium, 220}});
    ASSERT_TRUE(IsShown("GemsContent"));
    // This is 220 less the 100 held; the food shortage has no part in it.
    EXPECT_EQ(TextOf("MissingGems"), "120");
    const auto& chosen = Find("GemsContent").RequireComponent<ContextualContentGems>().GetChosenOffers();
    EXPECT_THAT(chosen, testing::ElementsAre("gems_2", "gems_3"));
    Shot("shortage_offer_bundles");
}

} // namespace
} // namespace Qel::UI
