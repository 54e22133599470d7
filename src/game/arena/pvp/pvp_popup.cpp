/*
 * Fills and refreshes the arena screen from the arena building, the matchmaking cache, the PvP
 * score and the defence log. Build reads them and starts the listeners; a restart event disposes
 * of those and builds again, while a PvP leaderboard update redraws the rank and asks for new
 * opponents. Opponent cards fill one by one as team data arrives, with bots for the cards left
 * over. Two half-second timers poll the building: one for the wait between battles, the other for
 * the refill once no battles are left.
 */
#include "game/arena/pvp/pvp_popup.h"

#include "engine/assets/addressable_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/persistent_game_state.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/arena_events.h"
#include "game/events/core_events.h"
#include "game/events/economy_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/ads_settings.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

int Score()
{
    return LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
}

/// The log as the backend wrote it from the attackers' reports. An unreadable log reads as an empty one.
std::vector<PvPLogItemUI::PvpLogItem> ReadDefenceLog(const std::optional<std::string>& log)
{
    // An absent log and an empty one are normal answers, so they skip the parser and the warning
    // that empty text would lead to.
    if (!log || log->empty()) {
        return {};
    }
    try {
        return FromJson<std::vector<PvPLogItemUI::PvpLogItem>>(Json::Parse(*log), JsonErrors::SkipMember);
    } catch (const JsonError& error) {
        Log::Warning("The arena's defence log cannot be read: {}", error.what());
        return {};
    }
}

std::string Countdown(double seconds)
{
    return StringFormat::TimeSpanFormatted{TimeSpan::FromSeconds(seconds), false, false}.ToString();
}

} // namespace

void PvPPopup::Init()
{
    BasePopupUI::Init();
    Build();
}

void PvPPopup::OnPvpRestarted(const Events::PvPRestarted& restarted)
{
    // The flag has to change before Build, which reads it to choose between the opponents and the
    // waiting state. Dispose stops the old timers first, as Build starts only those it needs and
    // another would tick on into the rebuilt screen.
    ShowOpponents = !restarted.HideOppnenets;
    Dispose();
    Build();
}

void PvPPopup::OnLeaderboardUpdated(const Events::LeaderboardPlayerPositionUpdated& updated)
{
    if (updated.leaderboardType == LeaderboardTypes::PvP) {
        // Ends the waiting state that a restart with HideOppnenets began. The flag goes first,
        // because UpdateRankFill looks for new defences only while opponents are shown.
        ShowOpponents = true;
        UpdateRankFill();
        RefreshOponents();
    }
}

void PvPPopup::Build()
{
    ArenaBuilding = Base::BuildingManager::GetArenaBuilding();
    // No building means no listeners and no timers, which is why the event handlers and the ticks
    // use ArenaBuilding without a check.
    if (!ArenaBuilding) {
        return;
    }
    ArenaBuilding->RemoveNewNotification();
    const int battles = GameData::Configuration().PvPBattleCount;
    // Counts the battles used, not those left: with a PvPBattleCount of 5 and 2 battles left, the
    // label gets 3 and 5.
    BattlesCompleted->ChangeValues(battles - ArenaBuilding->BattlesCount, battles);
    if (ShowOpponents) {
        if (PvP::MatchmakingManager::Instance().CachedOponents.empty()) {
            RefreshOponents();
        } else {
            ShowAvailableOponents();
        }
    } else {
        // The search caption stands in for the cards until a PvP leaderboard update arrives.
        HideCards();
        RefreshIcon->SetActive(true);
    }
    UpdateBattleCooldownArea();
    // Cleared before UpdateRankFill, so that a rebuilt screen can look into the log again even if
    // the score has not moved.
    DefencesLookedFor = false;
    UpdateRankFill();
    PvPRestartedListener = Bus::Subscribe<Events::PvPRestarted>(*this, &PvPPopup::OnPvpRestarted);
    LeaderboardUpdatedListener =
        Bus::Subscribe<Events::LeaderboardPlayerPositionUpdated>(*this, &PvPPopup::OnLeaderboardUpdated);
    UpdateDefensiveTeamPower();
    const bool hasBattles = ArenaBuilding->BattlesCount >= 1;
    OpponentsPanel->SetActive(hasBattles);
    NoOpponentsPanel->SetActive(!hasBattles);
    if (!hasBattles) {
        // Comes after the calls above, since RefreshOponents may just have switched the caption
        // on.
        RefreshIcon->SetActive(false);
        RefreshButton->SetActive(false);
        BattleOnCooldownArea->SetActive(false);
        // The first tick is run by hand, so that the countdown has its text at once and not after
        // half a second.
        PvPRefreshTick();
        PvPRefreshListener = Timer::Every(*this, TimeUpdateInterval, [this] { PvPRefreshTick(); });
    }
    if (const auto chapter = Base::PvPArenaBuilding::GetArenaChapter()) {
        chapter->SetWasInspected(true);
    }
}

void PvPPopup::Show()
{
    BasePopupUI::Show();
    Bus::Publish(Events::ShowResourceBar{false});
    // The defence may have been edited over this screen.
    UpdateDefensiveTeamPower();
}

bool PvPPopup::Hide(bool forceClose)
{
    const bool hidden = BasePopupUI::Hide(forceClose);
    Bus::Publish(Events::ShowResourceBar{true});
    return hidden;
}

void PvPPopup::OnDestroyed()
{
    Dispose();
    BasePopupUI::OnDestroyed();
}

void PvPPopup::Dispose()
{
    CurrencyUpdateListener.Dispose();
    NextBattleTimer.Dispose();
    PvPRestartedListener.Dispose();
    LeaderboardUpdatedListener.Dispose();
    PvPRefreshListener.Dispose();
}

// Opponents

void PvPPopup::HideCards()
{
    for (const Ref<PvPOpponentUI>& card : PvPOpponents) {
        card->GetObject().SetActive(false);
    }
}

void PvPPopup::RefreshOponents()
{
    // The caption covers the time until the first card is filled, when ShowOpponent takes it down.
    // A failed request fills no card here.
    RefreshIcon->SetActive(true);
    HideCards();
    PvP::MatchmakingManager::Instance().RefreshOponents({*this, [this](bool success) {
                                                             if (success) {
                                                                 ShowAvailableOponents();
                                                             }
                                                         }});
}

void PvPPopup::ShowAvailableOponents()
{
    HideCards();
    RefreshIcon->SetActive(true);
    PvP::MatchmakingManager& matchmaking = PvP::MatchmakingManager::Instance();
    // Real players go first and bots take the rest: with 3 cards and 2 cached players, count is 2
    // and one card is left for a bot.
    const int cards = static_cast<int>(PvPOpponents.size());
    const int count = std::min(cards, static_cast<int>(matchmaking.CachedOponents.size()));
    ShownPvPPlayers = matchmaking.GetRandomOponents(count);
    // Walks a copy, because a fetch that fails at once makes ShowOpponent add a replacement to
    // ShownPvPPlayers, which could invalidate the iterators. The copy also keeps the number of
    // bots below steady: a replacement uses the card of the player it stands in for.
    const std::vector<std::shared_ptr<PvP::PvPPlayer>> fetching = ShownPvPPlayers;
    for (const auto& player : fetching) {
        player->FetchTeamData({*this, &PvPPopup::ShowOpponent});
    }
    for (int card = static_cast<int>(fetching.size()); card < cards; ++card) {
        if (auto bot = NextBot()) {
            ShowOpponent(true, std::move(bot));
        }
    }
}

std::shared_ptr<PvP::PvPPlayer> PvPPopup::NextBot()
{
    // Each card offers another bot, and none offers the one just fought while others are near.
    std::vector<std::shared_ptr<PvP::PvPPlayer>> passedOver = ShownPvPPlayers;
    if (const auto& last = PvP::MatchmakingManager::Instance().CurrentOpponent; last && last->IsBot()) {
        passedOver.push_back(last);
    }
    auto bot = PvP::MatchmakingManager::GetBotOpponentForRank(Score(), passedOver);
    // Recorded here, so callers must not add the bot again. The bot last fought was added to the
    // local copy alone.
    if (bot) {
        ShownPvPPlayers.push_back(bot);
    }
    return bot;
}

// Takes the answer of each team fetch, and bots directly. On failure it starts another fetch that
// ends in this method again; the replacement joins ShownPvPPlayers first, so the list handed to
// matchmaking grows with each try. When matchmaking has nobody else to give, a bot is taken, which
// needs no fetch.
void PvPPopup::ShowOpponent(bool success, std::shared_ptr<PvP::PvPPlayer> player)
{
    if (!success) {
        // That player's team cannot be shown: another takes the card, or a bot.
        PvP::MatchmakingManager& matchmaking = PvP::MatchmakingManager::Instance();
        if (auto other = matchmaking.GetRandomOponent(ShownPvPPlayers)) {
            ShownPvPPlayers.push_back(other);
            other->FetchTeamData({*this, &PvPPopup::ShowOpponent});
            return;
        }
        player = NextBot();
        if (!player) {
            return;
        }
    }
    RefreshIcon->SetActive(false);
    // An inactive card is a free one. Teams land in the order their answers come, not in the order
    // they were asked for, and an answer that finds no free card is dropped.
    for (const Ref<PvPOpponentUI>& card : PvPOpponents) {
        if (!card->GetObject().IsActive()) {
            card->Init(std::move(player));
            // The card may appear long after UpdateBattleCooldownArea last set the buttons, so it
            // reads the present state itself.
            card->SetFightButtonEnabled(ArenaBuilding && ArenaBuilding->GetTimeUntilNextBattle() <= 0);
            return;
        }
    }
}

void PvPPopup::PvPRefreshTick()
{
    // The building refills the battles itself, and may start the next period before this sees the old one end.
    if (ArenaBuilding->BattlesCount >= 1) {
        OpponentsPanel->SetActive(true);
        NoOpponentsPanel->SetActive(false);
        // Without this the next tick would find the battles again and ask for yet another set of
        // opponents.
        PvPRefreshListener.Dispose();
        const int battles = GameData::Configuration().PvPBattleCount;
        BattlesCompleted->ChangeValues(battles - ArenaBuilding->BattlesCount, battles);
        RefreshOponents();
        UpdateBattleCooldownArea();
        RefreshButton->SetActive(true);
        return;
    }
    // Held at 0, as the period can be over before the building has refilled the battles.
    RefreshTime->ChangeValues(Countdown(std::max(0.0, ArenaBuilding->GetRefreshRemainingTime())));
}

// The cooldown

void PvPPopup::UpdateBattleCooldownArea()
{
    // Both are dropped on every call, so repeated calls leave at most one of each running, and
    // none once the next battle is ready.
    CurrencyUpdateListener.Dispose();
    NextBattleTimer.Dispose();
    const bool ready = ArenaBuilding->GetTimeUntilNextBattle() <= 0;
    for (const Ref<PvPOpponentUI>& card : PvPOpponents) {
        card->SetFightButtonEnabled(ready);
    }
    // With no battles left the refill panel shows its own countdown, so this area stays hidden
    // even while the wait runs.
    BattleOnCooldownArea->SetActive(!ready && ArenaBuilding->BattlesCount >= 1);
    if (ready) {
        return;
    }
    BattleTimeSkipCost->SetText(std::to_string(GameData::Configuration().PvPDelaySkipCost));
    const bool advert = Ads::FyberManager::IsRewardedAdAvailable();
    AdSkipButton->SetInteractable(advert);
    if (!advert) {
        AdSkipText->ChangeKey(GameSettingsHolder::Instance().AdsSettings.NoAdsAvailableKey);
    }
    UpdateCurrencySkipButton();
    OnCooldownTick();
    NextBattleTimer = Timer::Every(*this, TimeUpdateInterval, [this] { OnCooldownTick(); });
    CurrencyUpdateListener =
        Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated& updated) {
            if (updated.Type == CurrencyType::Premium) {
                UpdateCurrencySkipButton();
            }
        });
}

void PvPPopup::OnCooldownTick()
{
    const double left = ArenaBuilding->GetTimeUntilNextBattle();
    // UpdateBattleCooldownArea counts a time below 0 as ready and returns before it would tick
    // again, so the two methods do not go on calling each other. At exactly 0 the label shows the
    // zero and a later tick ends the wait.
    if (left < 0) {
        UpdateBattleCooldownArea();
        return;
    }
    NextBattleInTime->ChangeValues(Countdown(left));
}

void PvPPopup::UpdateCurrencySkipButton()
{
    // Changes the looks only: the button is not disabled here, and a press without enough currency
    // is caught by the check in UseHardSkip.
    const bool affordable =
        CurrencyManager::Instance().CanAfford(CurrencyType::Premium, GameData::Configuration().PvPDelaySkipCost);
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    CurrencySkipButton->UpdateTextColors(settings.ColorSettings.GetCostColors(affordable));
    CurrencySkipButton->UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
}

void PvPPopup::UseAdSkip()
{
    // Asked again at the press, as the advert may have gone since the button was set. The wait
    // ends only if the advert is then reported as watched.
    if (!Ads::FyberManager::IsRewardedAdAvailable()) {
        return;
    }
    Ads::FyberManager::ShowRewardedAd({*this,
                                       [this](bool watched) {
                                           if (watched && ArenaBuilding) {
                                               ArenaBuilding->EndBattleWaitTime("ad");
                                               UpdateBattleCooldownArea();
                                           }
                                       }},
                                      {{"pvp_wait_skip", "", 0}});
}

void PvPPopup::UseHardSkip()
{
    const int cost = GameData::Configuration().PvPDelaySkipCost;
    CurrencyManager& purse = CurrencyManager::Instance();
    // The cost is read once, so the sum checked is also the sum paid. Payment follows the check
    // and comes before the wait is ended.
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    purse.PayCurrency(CurrencyType::Premium, cost, Currency::PurchaseType::PvPWaitSkip, "pvp_wait_skip");
    ArenaBuilding->EndBattleWaitTime("gems");
    UpdateBattleCooldownArea();
}

// The rank

void PvPPopup::UpdateRankFill()
{
    const int score = Score();
    const int tier = ArenaBuilding->GetEarnedTier();
    const int points = Base::PvPArenaBuilding::ConvertFromTruePointsToRankPoints(score, tier);
    const int need = ArenaBuilding->GetPointRequirement(tier);
    // The mark is for a defence fought since the log was last read, which the log alone tells: the score also rises
    // by points that came from elsewhere, such as a fight's result that reached the board at a later start. It is
    // looked for as the screen is built, for a defence that fell gives no points, and as the score rises.
    if (ShowOpponents && !DefenseLogNotification->IsActive() &&
        (!DefencesLookedFor || ArenaBuilding->LastReportedPoints < score)) {
        // With 100 points last reported and a score of 112, the log is read again. Once 112 is
        // stored below, further calls with that score leave the log alone until the next Build.
        LookForNewDefences();
    }
    // RankUpRequested covers the time while the screen loads and RankUpScreen the time while it is
    // open, so repeated leaderboard updates do not ask for a second one.
    if (ArenaBuilding->CanRankUp() && !RankUpRequested && !RankUpScreen) {
        RankUpRequested = true;
        // Taken before LastReportedPoints is overwritten below, because the win screen arrives
        // later and still needs the points it starts from.
        const int from = ArenaBuilding->LastReportedPoints;
        const Callback<> rankUp{*this, [this] {
                                    // One score can reach past several tiers, so this repeats
                                    // until none is left. The UpdateRankFill call that follows
                                    // then has no rank-up to ask for.
                                    while (ArenaBuilding->CanRankUp()) {
                                        ArenaBuilding->RankUp();
                                    }
                                    UpdateRankFill();
                                    PersistentGameState::Instance().TriggerSync();
                                }};
        // A layer of the arena's: a back goes on through it, and it goes with the arena.
        AddressableLoader::GetInstance<WinScreenUI>(GetObject(),
                                                    {*this, [this, rankUp, from, score](Ref<WinScreenUI> screen) {
                                                         RankUpRequested = false;
                                                         RankUpScreen = screen;
                                                         screen->ShowRankUp(rankUp, from, score);
                                                     }});
    }
    ArenaBuilding->LastReportedPoints = score;
    // 30 points of 40 fill 0.75 of the bar, and 50 of 40 stay at 1. A need of 0 fills it without
    // dividing.
    RankBarFillPoints->SetFillAmount(need > 0 ? std::min(1.0f, static_cast<float>(points) / need) : 1);
    RankPointsText->ChangeValues(points, need);
    const int rank = ArenaBuilding->GetEarnedRank();
    RankTitle->ChangeKey(Base::PvPArenaBuilding::GetRankTitle(rank));
    // Tier and rank are read separately: the tier chooses between the bar and the final area, and
    // inside the final area the position shows only for a rank above MaxRankCount.
    const bool atTop = tier >= Base::PvPArenaBuilding::MaxRankCount;
    RegularRankArea->SetActive(!atTop);
    FinalRankArea->SetActive(atTop);
    if (atTop) {
        TopPosition->GetObject().SetActive(rank > Base::PvPArenaBuilding::MaxRankCount);
        // Positions count from 0, so the first place is shown as 1.
        TopPosition->ChangeValues(LeaderboardsManager::Instance().GetPosition(LeaderboardTypes::PvP) + 1);
        RankPoints->SetText(std::to_string(score));
    }
    // An empty address leaves the icon as it was.
    if (const std::string address = PvPRankIconAddress(rank); !address.empty()) {
        LoadInto(*RankIcon, address);
    }
}

void PvPPopup::UpdateDefensiveTeamPower()
{
    // Show calls this even when Build found no building.
    if (!ArenaBuilding) {
        return;
    }
    const auto defence = ArenaBuilding->GetDefensiveParty();
    DefensivePower->ChangeValues(defence ? Base::PartyPower(*defence) : 0);
}

// Other screens

void PvPPopup::ShowLeaderboards()
{
    PopupRoot::Instance().Open<PvPLeaderboardPopup>();
}

void PvPPopup::OpenInfo()
{
    PopupRoot::Instance().Open<ArenaInfoPopup>();
}

void PvPPopup::OpenDefensiveTeam()
{
    if (!ArenaBuilding) {
        return;
    }
    PopupRoot::Instance().Open<PartySelectionPopup>(
        {[](PartySelectionPopup& popup, std::shared_ptr<Base::ICombatParty> party) {
             popup.Setup(std::move(party), /*clearOnClose*/ false);
             popup.InitializeForPvP(nullptr, 0);
         },
         std::shared_ptr<Base::ICombatParty>(ArenaBuilding->GetDefensiveParty())},
        true);
}

// The defence log

void PvPPopup::OpenDefenseLog()
{
    // Rows from an earlier opening are hidden and kept, since OnDefenseLog fills them again. The
    // empty message stands until its answer arrives.
    for (const Ref<PvPLogItemUI>& row : SpawnedItemsPool) {
        row->GetObject().SetActive(false);
    }
    DefenseLogEmpty->SetActive(true);
    LogPanel->SetActive(true);
    MainUI->SetActive(false);
    DefenseLogNotification->SetActive(false);
    PlayfabManager::Instance().RetrievePvPDefenseLog({*this, &PvPPopup::OnDefenseLog});
}

void PvPPopup::CloseDefenseLog()
{
    LogPanel->SetActive(false);
    MainUI->SetActive(true);
}

void PvPPopup::LookForNewDefences()
{
    // Set at the request and not at the answer, so that an UpdateRankFill in between does not send
    // a second one for the same score.
    DefencesLookedFor = true;
    PlayfabManager::Instance().RetrievePvPDefenseLog({*this, &PvPPopup::OnDefencesLookedAt});
}

void PvPPopup::OnDefencesLookedAt(const std::optional<std::string>& log)
{
    // An open log has shown its entries, and read them.
    if (!ArenaBuilding || LogPanel->IsActive()) {
        return;
    }
    const DateTime lastRead = ArenaBuilding->LastTimeDefenseLogChecked;
    // Strictly later: after a reading at 12:00, an entry of 12:00 stays quiet and one of 12:01
    // lights the mark.
    if (std::ranges::any_of(ReadDefenceLog(log), [lastRead](const auto& entry) { return lastRead < entry.DateTime; })) {
        DefenseLogNotification->SetActive(true);
    }
}

void PvPPopup::OnDefenseLog(const std::optional<std::string>& log)
{
    const std::vector<PvPLogItemUI::PvpLogItem> entries = ReadDefenceLog(log);
    DefenseLogEmpty->SetActive(entries.empty());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // The pool only grows, one row at a time: with 2 rows and 5 entries, 3 are added. Rows
        // beyond the entries remain hidden from OpenDefenseLog.
        if (index >= SpawnedItemsPool.size()) {
            SpawnedItemsPool.push_back(PvpLogItemTemplate.Instantiate(*PvpLogItemSpawnRoot));
        }
        SpawnedItemsPool[index]->Init(entries[index], ArenaBuilding->LastTimeDefenseLogChecked);
    }
    // Moved forward only after the rows are filled, as they are given the previous reading time.
    // It takes the server's time, not the device's.
    ArenaBuilding->LastTimeDefenseLogChecked = PlayfabManager::Instance().ServerTime;
}

} // namespace Qel::UI
