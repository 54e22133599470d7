// The base of a test of game rules: a blank save, the local services, a fixed seed, and only the tables that it gives.
//
//     Configure(R"({"MaxHeroLevel": 30})");
//     Table("heroMain", R"({"ada": {"Levels": [{"Health": 300}]}})");
//     const auto& acquired = Record<Events::HeroAcquired>();
#pragma once

#include "foundation/bus.h"
#include "foundation/json.h"
#include "support/test_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace Qel::Testing {

class RulesTest : public testing::Test, public Owner {
protected:
    RulesTest();

    /// Replaces the table of that key with this JSON.
    static void Table(std::string_view key, std::string_view json);
    /// Sets members of the configuration and keeps those set before. All others are 0.
    void Configure(std::string_view json);

    /// The messages of a type that are published from now on. The list lives as long as the test.
    template <class Message>
    std::vector<Message>& Record()
    {
        const auto messages = std::make_shared<std::vector<Message>>();
        Bus::Subscribe<Message>(*this, [messages](const Message& message) { messages->push_back(message); });
        return *messages;
    }

    /// `Local->Events.Find("hero_earned")` gives the analytics.
    TestServices Local;

private:
    Json Tuning = Json::Object();
};

} // namespace Qel::Testing
