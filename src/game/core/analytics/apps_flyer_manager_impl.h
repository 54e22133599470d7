// The two ways of handling attribution events: only logging them, or sending them as well.
#pragma once

#include "services/attribution.h"

#include <string>
#include <string_view>

namespace Qel::Analytics {

// Declares the interface for recording purchases, ads, tutorial steps, levels and deep links, with
// a base class that implements all of it and a final class derived from that base. A caller that
// holds the interface reaches either behaviour through virtual calls. The final class overrides
// each recording method but inherits the handling of deep links, so a link enters both through the
// same method. None of the three types has a data member.
class IAppsFlyerManagerImpl {
public:
    virtual ~IAppsFlyerManagerImpl() = default;

    // Revenue and quantity are text, so the caller settles their number format. All four arguments
    // share one type, and the compiler cannot catch two that are swapped.
    virtual void RecordPurchase(const std::string& currencyCode, const std::string& revenue,
                                const std::string& quantity, const std::string& productId) = 0;
    virtual void HandleDeepLink(const Json& data, bool isDeferred) = 0;
    virtual void RecordAdClick(const std::string& adType) = 0;
    virtual void RecordAdShown(const std::string& adType) = 0;
    virtual void SetAdditionalCustomData(const Services::AttributionValues& data) = 0;
    virtual void RecordTutorialCompletion(int analyticsID, const std::string& stepID) = 0;
    virtual void RecordFirstBaseLoad() = 0;
    virtual void RecordPreviewPurchase(const std::string& iapID, const std::string& price,
                                       const std::string& currency) = 0;
    virtual void RecordLevelReached(int level) = 0;
};

class AppsFlyerManagerImplBase : public IAppsFlyerManagerImpl {
public:
    void RecordPurchase(const std::string& currencyCode, const std::string& revenue, const std::string& quantity,
                        const std::string& productId) override;
    // Final, so a derived class that tries to override it does not compile.
    void HandleDeepLink(const Json& data, bool isDeferred) final;
    void RecordAdClick(const std::string& adType) override;
    void RecordAdShown(const std::string& adType) override;
    void SetAdditionalCustomData(const Services::AttributionValues& data) override;
    void RecordTutorialCompletion(int analyticsID, const std::string& stepID) override;
    void RecordFirstBaseLoad() override;
    void RecordPreviewPurchase(const std::string& iapID, const std::string& price,
                               const std::string& currency) override;
    void RecordLevelReached(int level) override;

private:
    // Private yet virtual: a derived class can replace the tag but cannot call this version. The
    // view points at a string literal and so stays valid; an override must not return a view of a
    // temporary string.
    virtual std::string_view LogTag() const { return "AppsFlyer_Base"; }
    void HandleDeepLinkInner(const Json& data, bool isDeferred) const;
    void LogDebugMessage(const std::string& message) const;
};

class AppsFlyerManagerImplFull final : public AppsFlyerManagerImplBase {
public:
    void RecordPurchase(const std::string& currencyCode, const std::string& revenue, const std::string& quantity,
                        const std::string& productId) override;
    void RecordAdClick(const std::string& adType) override;
    void RecordAdShown(const std::string& adType) override;
    void SetAdditionalCustomData(const Services::AttributionValues& data) override;
    void RecordTutorialCompletion(int analyticsID, const std::string& stepID) override;
    void RecordFirstBaseLoad() override;
    void RecordPreviewPurchase(const std::string& iapID, const std::string& price,
                               const std::string& currency) override;
    void RecordLevelReached(int level) override;

private:
    std::string_view LogTag() const override { return "AppsFlyer"; }
    // Static, so it has no object through which to ask for LogTag.
    static void RecordAdEvent(const std::string& adType, const std::string& eventType);
};

} // namespace Qel::Analytics
