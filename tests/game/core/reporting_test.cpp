/*
 * Checks what the analytics, attribution, crash and support managers hand to the services, which
 * the test services stand in for. Events are sent through the managers' static calls and read back
 * by name with Sent(), as the JSON text of their parameters, so the order and form of values count
 * too.
 */
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/crashlytics_manager.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/analytics/helpshift_manager.h"
#include "support/engine_test.h"
#include "support/test_services.h"

namespace Qel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class GameReports : public Testing::EngineTest {
protected:
    std::vector<std::string> Sent(std::string_view name) const
    {
        std::vector<std::string> texts;
        for (const Json& parameters : Local->Events.Find(name)) {
            texts.push_back(parameters.Write());
        }
        return texts;
    }

    Testing::TestServices Local;
};

TEST_F(GameReports, CustomEventsKeepTheirOrderAndRefuseTooManyParameters)
{
    DevToDevManager::SendCustomEvent("kinds", {{"z", "text"}, {"flag", true}, {"none", nullptr}, {"half", 0.5f}});
    // The null parameter is dropped, true becomes 1, and "z" stays first because the order is not
    // sorted.
    EXPECT_THAT(Sent("kinds"), ElementsAre(R"({"z":"text","flag":1,"half":0.5})"));

    // Entries are counted, not distinct names: 19 that share one name pass, and the twentieth
    // makes the call throw before anything is sent, so one "many" event remains.
    Analytics::CustomParams many(19, {"n", 1});
    DevToDevManager::SendCustomEvent("many", many);
    many.emplace_back("one_more", 1);
    EXPECT_THROW(DevToDevManager::SendCustomEvent("many", many), std::invalid_argument);
    EXPECT_THAT(Sent("many"), SizeIs(1));

    for (const int step : {-2, -1, 0}) {
        DevToDevManager::SendTutorialStepCompleted(step);
    }
    // Three steps are reported but only two events go out.
    EXPECT_THAT(Sent("Tutorial"), SizeIs(2));
}

TEST_F(GameReports, AttributionIsSentOnlyOnceItIsSwitchedOn)
{
    AppsFlyerManager::RecordFirstBaseLoad();
    EXPECT_THAT(Sent("af_entered_base"), IsEmpty());

    AppsFlyerManager::Start();
    Step(2);
    AppsFlyerManager::RecordPurchase("USD", 4.995, 1, "gems");
    AppsFlyerManager::RecordAdShown(Analytics::AppsFlyerAdType::RewardedVideo);
    // Numbers travel as strings, and 4.995 arrives as "5", without trailing decimals.
    EXPECT_THAT(Sent("af_purchase"),
                ElementsAre(R"({"af_currency":"USD","af_revenue":"5","af_quantity":"1","af_content_id":"gems"})"));
    EXPECT_THAT(Sent("af_ad_view"), ElementsAre(R"({"af_adrev_ad_type":"rewarded_video"})"));
}

TEST_F(GameReports, CrashReportsAndSupportStartOrDoWithout)
{
    // Unavailable comes first, so that the second round also shows that a failed start does not
    // prevent a later one.
    for (const bool available : {false, true}) {
        Local->CrashReports.Status.Available = available;
        CrashlyticsManager::Init();
        Step(2);
        EXPECT_EQ(CrashlyticsManager::IsInitialized(), available);
    }
    // An empty second argument does not keep the identifier from being set.
    HelpshiftManager::Instance().SetUser("id", "");
    EXPECT_EQ(Local->Support.GetUser().Identifier, "id");
}

} // namespace
} // namespace Qel
