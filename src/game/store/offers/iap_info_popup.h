// Shows one offer in detail, to be bought or as it was just granted.
#pragma once

#include "foundation/bus.h"
#include "foundation/callback.h"
#include "game/events/store_events.h"

#include <memory>
#include <string>

namespace Qel::GameData {
struct IAPRewardData;
}

namespace Qel::UI {

class IAPInfoPopup {
public:
    struct Request {
        std::string IapID;
        Callback<> OnBuyClicked = {};
        /// Runs once the popup is there. A purchase grants its levels in it, so it must never be dropped.
        Callback<> OnCreate = {};
        bool IsPurchased = false;
        /// Closing it then publishes LoginPopupsShown.
        bool ShownOnLogin = false;
        bool ShowFullScreen = false;
        /// Null for the offer's own contents.
        std::shared_ptr<GameData::IAPRewardData> Reward = {};
    };

    // TODO(offers): open the popup.
    static void Create(const Request& request)
    {
        request.OnCreate();
        if (request.ShownOnLogin) {
            Bus::Publish(Events::LoginPopupsShown{});
        }
    }
};

} // namespace Qel::UI
