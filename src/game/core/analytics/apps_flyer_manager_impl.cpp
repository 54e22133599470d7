/*
 * Holds the two implementations behind the manager: the base one writes a debug line for each
 * record, and the full one calls the base first and then sends the same facts to the attribution
 * service. Deep links are handled in the base alone, which reads their fields and logs them.
 * Values travel as text under the service's own keys, and events go out through Send.
 */
#include "game/core/analytics/apps_flyer_manager_impl.h"

#include "foundation/debug_logger.h"
#include "foundation/format.h"
#include "foundation/string_utility.h"
#include "game/core/analytics/apps_flyer_deep_link_parameter.h"
#include "services/services.h"

namespace Qel::Analytics {
namespace {

namespace CustomAFInAppEvents {
constexpr auto AD_CLICK = "af_ad_click";
constexpr auto AD_VIEW = "af_ad_view";
constexpr auto FIRST_BASE_LOAD = "af_entered_base";
constexpr auto IAP_PREVIEW = "af_iap_preview";
// Unlike its neighbours this is the key of a value, not the name of an event.
constexpr auto ADREV_AD_TYPE = "af_adrev_ad_type";
} // namespace CustomAFInAppEvents

// The values may be left out, for an event whose name says everything.
void Send(const std::string& event, const Services::AttributionValues& values = {})
{
    Services::Get().Attribution.SendEvent(event, values);
}

} // namespace

void AppsFlyerManagerImplBase::RecordPurchase(const std::string& currencyCode, const std::string& revenue,
                                              const std::string& quantity, const std::string& productId)
{
    LogDebugMessage(Format("Recording a purchase: currencyCode = {0}, price = {1}, quantity = {2}, productId = {3}.",
                           currencyCode, revenue, quantity, productId));
}

// A link that is absent, or present but not text, is extracted as an empty string, so both cases
// end in the organic branch and the other fields are not looked at.
void AppsFlyerManagerImplBase::HandleDeepLink(const Json& data, bool isDeferred)
{
    if (AppsFlyerDeepLinkParameter::ExtractLink(data).empty()) {
        LogDebugMessage("No deep link found: assuming this is an organic install.");
    } else {
        HandleDeepLinkInner(data, isDeferred);
    }
}

void AppsFlyerManagerImplBase::RecordAdClick(const std::string& adType)
{
    LogDebugMessage(Format("Recording ad click event of type {0}", adType));
}

void AppsFlyerManagerImplBase::RecordAdShown(const std::string& adType)
{
    LogDebugMessage(Format("Recording ad shown event of type {0}", adType));
}

void AppsFlyerManagerImplBase::SetAdditionalCustomData(const Services::AttributionValues& data)
{
    // One pair test_id and A adds "test_id->A; " to the line, and an empty set leaves just the
    // opening words.
    std::string message = "Setting AppsFlyer custom data. ";
    for (const auto& [key, value] : data) {
        message += Format("{0}->{1}; ", key, value);
    }
    LogDebugMessage(message);
}

void AppsFlyerManagerImplBase::RecordTutorialCompletion(int /*analyticsID*/, const std::string& stepID)
{
    LogDebugMessage("Recording tutorial completion event : " + stepID);
}

void AppsFlyerManagerImplBase::RecordFirstBaseLoad()
{
    LogDebugMessage("Recording first base load event");
}

// Price and currency stay out of the log line, though the full implementation sends them.
void AppsFlyerManagerImplBase::RecordPreviewPurchase(const std::string& iapID, const std::string& /*price*/,
                                                     const std::string& /*currency*/)
{
    LogDebugMessage("Recording iap preview event : " + iapID);
}

void AppsFlyerManagerImplBase::RecordLevelReached(int /*level*/)
{
    LogDebugMessage("Recording level reached event");
}

// The placeholders are numbered by argument, not by place in the text: {4}, which is read first,
// is the last argument. Absent custom parameters leave no gap, so af_sub1 = a and af_sub3 = b are
// logged as "a, b" and their numbers are lost.
void AppsFlyerManagerImplBase::HandleDeepLinkInner(const Json& data, bool isDeferred) const
{
    using namespace AppsFlyerDeepLinkParameter;
    LogDebugMessage(Format(
        "Opened the app via a deeplink ({4}). Media source: {0}, campaign: {1} custom parameters: {2}, full link: {3}",
        ExtractMediaSource(data), ExtractCampaign(data), Join(ExtractCustomParameters(data), ", "), ExtractLink(data),
        isDeferred ? "deferred" : "normal"));
}

void AppsFlyerManagerImplBase::LogDebugMessage(const std::string& message) const
{
    // The message goes in as an argument and not as the format, so that braces inside a link or an
    // id are not taken for placeholders. The tag is argument {1} but is printed first.
    DebugLogger::LogFormat("[{1}] {0}", message, LogTag());
}

void AppsFlyerManagerImplFull::RecordPurchase(const std::string& currencyCode, const std::string& revenue,
                                              const std::string& quantity, const std::string& productId)
{
    // The class name in front is needed: without it the call would go to this same override and
    // recurse without end. The other overrides here do likewise.
    AppsFlyerManagerImplBase::RecordPurchase(currencyCode, revenue, quantity, productId);
    Send("af_purchase", {{"af_currency", currencyCode},
                         {"af_revenue", revenue},
                         {"af_quantity", quantity},
                         {"af_content_id", productId}});
}

void AppsFlyerManagerImplFull::RecordAdClick(const std::string& adType)
{
    AppsFlyerManagerImplBase::RecordAdClick(adType);
    RecordAdEvent(adType, CustomAFInAppEvents::AD_CLICK);
}

void AppsFlyerManagerImplFull::RecordAdShown(const std::string& adType)
{
    AppsFlyerManagerImplBase::RecordAdShown(adType);
    RecordAdEvent(adType, CustomAFInAppEvents::AD_VIEW);
}

void AppsFlyerManagerImplFull::SetAdditionalCustomData(const Services::AttributionValues& data)
{
    AppsFlyerManagerImplBase::SetAdditionalCustomData(data);
    // This data is handed to the service as a setting of its own, not sent as an event.
    Services::Get().Attribution.SetAdditionalData(data);
}

void AppsFlyerManagerImplFull::RecordTutorialCompletion(int analyticsID, const std::string& stepID)
{
    AppsFlyerManagerImplBase::RecordTutorialCompletion(analyticsID, stepID);
    // Success is fixed to "true", since this is called for completed steps only. The number and
    // the step's name both go along, so a step can be matched by either.
    Send("af_tutorial_completion",
         {{"af_success", "true"}, {"af_tutorial_id", std::to_string(analyticsID)}, {"af_tutorial_content", stepID}});
}

void AppsFlyerManagerImplFull::RecordFirstBaseLoad()
{
    AppsFlyerManagerImplBase::RecordFirstBaseLoad();
    Send(CustomAFInAppEvents::FIRST_BASE_LOAD);
}

void AppsFlyerManagerImplFull::RecordPreviewPurchase(const std::string& iapID, const std::string& price,
                                                     const std::string& currency)
{
    AppsFlyerManagerImplBase::RecordPreviewPurchase(iapID, price, currency);
    Send(CustomAFInAppEvents::IAP_PREVIEW, {{"af_price", price}, {"af_content_id", iapID}, {"af_currency", currency}});
}

void AppsFlyerManagerImplFull::RecordLevelReached(int level)
{
    AppsFlyerManagerImplBase::RecordLevelReached(level);
    Send("af_level_achieved", {{"af_level", std::to_string(level)}});
}

// Clicks and views differ only in the event's name. A click on a banner sends "af_ad_click" with
// af_adrev_ad_type set to "banner"; a view of it sends "af_ad_view" with the same value.
void AppsFlyerManagerImplFull::RecordAdEvent(const std::string& adType, const std::string& eventType)
{
    Send(eventType, {{CustomAFInAppEvents::ADREV_AD_TYPE, adType}});
}

} // namespace Qel::Analytics
