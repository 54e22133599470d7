// The purchase dialog, the advert, the offer wall and the page of questions. Each is built anew when it opens.
#pragma once

#include "app/sheets/service_sheets.h"

#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Services {
struct WallOffer;
}

namespace Qel::Sheets {

class PurchaseSheet : public ServiceSheet {
public:
    void Buy();
    void Dismiss() override;
};

class AdvertSheet : public ServiceSheet {
public:
    Ref<Image> Progress;
    Ref<Text> SecondsLeft;

    void Click();
    /// Forfeits the reward.
    void Dismiss() override;
    void Update() override;
};

class WallSheet : public ServiceSheet {
public:
    struct OfferRow {
        const Services::WallOffer* Offer = nullptr;
        Ref<SceneObject> Button;
        Ref<SceneObject> Waiting;
        Ref<Text> WaitText;
    };

    std::vector<OfferRow> Rows;
    Ref<Text> Earned;

    void Complete(const Services::WallOffer& offer);
    void Dismiss() override;
    void Start() override;

private:
    void Refresh();
};

class FaqSheet : public ServiceSheet {
public:
    void Dismiss() override;
};

Node BuildTemplate(PurchaseSheet& sheet);
Node BuildTemplate(AdvertSheet& sheet);
Node BuildTemplate(WallSheet& sheet);
Node BuildTemplate(FaqSheet& sheet);

} // namespace Qel::Sheets
