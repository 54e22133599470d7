// An offer wall whose offers come from the settings and can each be taken again after a wait.
#pragma once

#include "foundation/date_time.h"
#include "services/local/local_settings.h"
#include "services/local/sheet.h"
#include "services/offer_wall.h"

#include <filesystem>

namespace Qel::Services {

/// Each user's unreported coins and waits are kept in the ledger file.
class LocalOfferWall final : public IOfferWall, public Owner {
public:
    LocalOfferWall(std::filesystem::path ledgerFile, std::vector<WallOffer> offers);

    void SetPrivacyConsent(bool) override {}
    void Start(const std::string& appId, const std::string& userId, const std::string& securityToken) override;
    void RequestWall(const OfferWallRequest& request) override;
    void Show(const OfferWallAd& ad, Callback<> onStarted, Callback<const OfferWallAdResult&> onFinished) override;
    void RequestCurrency(const VirtualCurrencyRequest& request) override;

    Sheet WallSheet;
    const std::vector<WallOffer>& GetOffers() const { return Offers; }
    /// Zero when the offer can be taken. These two read the ledger file: ask once a second, not every frame.
    TimeSpan GetWait(const WallOffer& offer) const;
    double GetUnreportedCoins() const;
    /// Earns the offer's coins; false when the wall is closed, or the offer unknown or still waiting.
    bool CompleteOffer(std::string_view offerId);
    void Close();

private:
    void AnswerCurrencyRequest(const VirtualCurrencyRequest& request);

    std::filesystem::path LedgerFile;
    std::vector<WallOffer> Offers;
    std::string UserId;
    Callback<const OfferWallAdResult&> OnFinished;
};

} // namespace Qel::Services
