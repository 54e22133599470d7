// A store that takes no money. It sells the products that the "iap" table names, at each offer's "VirtualPrice".
#pragma once

#include "services/local/local_settings.h"
#include "services/local/sheet.h"
#include "services/store.h"

#include <filesystem>
#include <optional>

namespace Qel::Services {

/// A purchase is written to the ledger file before the game hears of it, and stays there until it is confirmed.
class LocalStore final : public IStore, public Owner {
public:
    LocalStore(std::filesystem::path ledgerFile, std::filesystem::path contentFolder, StoreSettings settings);

    void Initialize(std::vector<ProductDefinition> products, StoreListener listener) override;
    const Product* FindProduct(std::string_view id) const override { return Products.Find(id); }
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(const Product& product) override;
    void RestoreTransactions(Callback<bool> onDone) override;

    /// The purchase dialog. It must say plainly that no money is taken (the text "services.store.no_money").
    Sheet PurchaseSheet;
    /// What the open sheet offers; throws while it is closed.
    const Product& GetOfferedProduct() const { return Offered.value(); }
    /// The sheet's outcomes. Each closes it, and does nothing once it is closed.
    void Buy();
    void Cancel() { Fail(PurchaseFailureReason::UserCancelled); }
    void Fail(PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined);

    /// When false, initialisation fails.
    bool IsReachable = true;

private:
    void Connect(const std::vector<ProductDefinition>& definitions);
    OrderedMap<std::string, Product> ListProducts(const std::vector<ProductDefinition>& definitions) const;
    void DeliverPendingPurchases();
    Product CloseSheet();
    void ReportFailure(const Product& product, PurchaseFailureReason reason);

    std::filesystem::path LedgerFile;
    std::filesystem::path ContentFolder;
    StoreSettings Settings;
    StoreListener Listener;
    OrderedMap<std::string, Product> Products;
    std::optional<Product> Offered;
};

} // namespace Qel::Services
