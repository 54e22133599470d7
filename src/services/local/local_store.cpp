/*
 * Keeps each purchase in a ledger file from the moment it is bought until the game confirms it.
 * InitiatePurchase opens the sheet, Buy records the purchase and hands it over, and
 * ConfirmPendingPurchase strikes it out; whatever is left is handed over again by Connect or
 * RestoreTransactions. The ledger is read from disk at each step and never cached, so the methods
 * share it only through the file. Listener calls are put off to a later frame, so none arrives
 * inside the call that caused it.
 */
#include "services/local/local_store.h"

#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "services/backend/title_content.h"
#include "services/local/json_file.h"

#include <algorithm>

namespace Qel::Services {
namespace {

struct Ledger {
    // Only ever counts up, also after purchases are confirmed, so that no transaction id is given
    // twice.
    int Transactions = 0;
    /// Transaction id to product id.
    OrderedMap<std::string, std::string> Pending;

    QEL_JSON(Transactions, Pending)
};

/// By the store's own product id.
OrderedMap<std::string, Price> ReadPrices(const Json& offers, double discountedShare)
{
    constexpr double CentsPerUnit = 100;
    constexpr std::int64_t MicrosPerCent = Price::MicrosPerUnit / 100;
    OrderedMap<std::string, Price> prices;
    for (const auto& [id, offer] : offers.Members()) {
        if (offer.Contains("VirtualPrice")) {
            // Whole cents first, then the share rounded down: a price of 4.99 gives 499 cents, and
            // a share of 0.5 makes 249.5, kept as 249.
            const int cents = RoundHalfEven(offer["VirtualPrice"].AsDouble() * CentsPerUnit);
            prices.Set(offer["GooglePlayId"].AsString(), {cents * MicrosPerCent});
            prices.Set(offer["GooglePlayIdDiscount"].AsString(), {FloorToInt(cents * discountedShare) * MicrosPerCent});
        }
    }
    prices.erase("");
    return prices;
}

} // namespace

void StoreSettings::CheckRanges() const
{
    // A discounted product costs no more than the product, and nothing below nothing.
    RequireWithin("DiscountedShare", DiscountedShare, 0.0, 1.0);
    // Each price is written with it, in the store's every list.
    RequireFormat("PriceFormat", PriceFormat, 1);
}

LocalStore::LocalStore(std::filesystem::path ledgerFile, std::filesystem::path contentFolder, StoreSettings settings)
    : LedgerFile(std::move(ledgerFile)), ContentFolder(std::move(contentFolder)), Settings(std::move(settings))
{
}

void LocalStore::Initialize(std::vector<ProductDefinition> products, StoreListener listener)
{
    Listener = std::move(listener);
    Timer::NextFrame(*this, [this, products = std::move(products)] { Connect(products); });
}

void LocalStore::Connect(const std::vector<ProductDefinition>& definitions)
{
    OrderedMap<std::string, Product> listed;
    // An unreachable store skips the ledger, and a throw from either read counts as no connection
    // too.
    const bool connected = IsReachable && Guarded([&] {
                               // Selling on over a damaged ledger would overwrite purchases that were never delivered.
                               ReadJsonFile<Ledger>(LedgerFile);
                               listed = ListProducts(definitions);
                           });
    if (!connected) {
        Listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    } else if (std::ranges::none_of(listed.Values(), &Product::AvailableToPurchase)) {
        // Also the answer to an empty list of definitions, for which none_of is true.
        Listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    } else {
        // Must be set before the two calls below: deliveries look their products up here, and
        // RestoreTransactions takes an empty list for a store that never connected.
        Products = std::move(listed);
        Listener.OnInitialized();
        DeliverPendingPurchases();
    }
}

OrderedMap<std::string, Product> LocalStore::ListProducts(const std::vector<ProductDefinition>& definitions) const
{
    const auto prices = ReadPrices(Server::TitleContent(ContentFolder).Table("iap"), Settings.DiscountedShare);
    OrderedMap<std::string, Product> products;
    for (const ProductDefinition& definition : definitions) {
        Product& product = products[definition.Id];
        product.Id = definition.Id;
        product.StoreSpecificId = definition.StoreIds.GetOr(StoreNames::GooglePlay, definition.Id);
        if (const Price* price = prices.Find(product.StoreSpecificId)) {
            product.Metadata = {*price, Format(Settings.PriceFormat, price->ToDouble()), Settings.IsoCurrencyCode};
            product.AvailableToPurchase = true;
        }
    }
    return products;
}

void LocalStore::InitiatePurchase(std::string_view id)
{
    const Product product = Products.GetOr(id, {.Id = std::string(id)});
    // Compares product ids, so a product cannot be bought again until its last purchase is
    // confirmed. The file is read only when no sheet is open.
    const auto isPending = [&] {
        const std::vector<std::string> pending = ReadJsonFile<Ledger>(LedgerFile).Pending.Values();
        return std::ranges::find(pending, id) != pending.end();
    };
    if (!product.AvailableToPurchase) {
        ReportFailure(product, PurchaseFailureReason::ProductUnavailable);
    } else if (Offered || isPending()) {
        ReportFailure(product, PurchaseFailureReason::ExistingPurchasePending);
    } else {
        // Set before the sheet opens, since whoever hears Opened may call GetOfferedProduct, which
        // throws while this is empty.
        Offered = product;
        PurchaseSheet.SetOpen(true);
    }
}

void LocalStore::Buy()
{
    if (!Offered) {
        return;
    }
    Product product = CloseSheet();
    const bool recorded = Guarded([&] {
        auto ledger = ReadJsonFile<Ledger>(LedgerFile);
        product.TransactionId = fmt::format("local-{}", ++ledger.Transactions);
        ledger.Pending.Add(product.TransactionId, product.Id);
        Files::WriteAtomically(LedgerFile, WriteJson(ledger));
    });
    if (!recorded) {
        ReportFailure(product, PurchaseFailureReason::PaymentDeclined);
        return;
    }
    Timer::NextFrame(*this, [this, product] {
        // A restore may have delivered it meanwhile.
        if (ReadJsonFile<Ledger>(LedgerFile).Pending.contains(product.TransactionId)) {
            Listener.OnPurchased(product);
        }
    });
}

void LocalStore::Fail(PurchaseFailureReason reason)
{
    if (Offered) {
        ReportFailure(CloseSheet(), reason);
    }
}

void LocalStore::ConfirmPendingPurchase(const Product& product)
{
    auto ledger = ReadJsonFile<Ledger>(LedgerFile);
    // A second confirmation finds nothing to erase and leaves the file alone.
    if (ledger.Pending.erase(product.TransactionId)) {
        Files::WriteAtomically(LedgerFile, WriteJson(ledger));
    }
}

void LocalStore::RestoreTransactions(Callback<bool> onDone)
{
    // True means that the deliveries ran through, even if there were none; before a successful
    // Initialize the answer is false.
    Timer::NextFrame(*this,
                     [this, onDone] { onDone(!Products.empty() && Guarded([&] { DeliverPendingPurchases(); })); });
}

void LocalStore::DeliverPendingPurchases()
{
    // A copy of the file's content, so a listener that confirms at once rewrites the ledger
    // without disturbing this loop.
    const auto ledger = ReadJsonFile<Ledger>(LedgerFile);
    for (const auto& [transactionId, productId] : ledger.Pending) {
        // A purchase of a product that is not listed stays in the ledger, undelivered.
        if (const Product* listed = FindProduct(productId)) {
            Product product = *listed;
            product.TransactionId = transactionId;
            Listener.OnPurchased(product);
        }
    }
}

Product LocalStore::CloseSheet()
{
    // Emptied before Closed is emitted. It throws if nothing is offered, so callers check first.
    Product product = std::exchange(Offered, std::nullopt).value();
    PurchaseSheet.SetOpen(false);
    return product;
}

void LocalStore::ReportFailure(const Product& product, PurchaseFailureReason reason)
{
    Timer::NextFrame(*this, [this, product, reason] { Listener.OnPurchaseFailed(product, reason); });
}

} // namespace Qel::Services
