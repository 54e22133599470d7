// What the backend's handlers work with while they carry out one request, and how they refuse it.
#pragma once

#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/ordered_map.h"
#include "services/backend/backend_settings.h"
#include "services/backend/database.h"
#include "services/backend_types.h"

#include <optional>
#include <string>
#include <vector>

namespace Qel::Services::Server {

class TitleContent;

/// Ends a request with an error, undoing whatever it has written.
class Refusal : public std::runtime_error {
public:
    Refusal(BackendErrorCode code, const std::string& message) : std::runtime_error(message), Code(code) {}

    BackendErrorCode Code;
};

/// Refuses with InvalidParams unless the condition holds.
void Require(bool condition, const std::string& message);

struct Request {
    Database& Db;
    TitleContent& Content;
    const BackendSettings& Settings;
    /// What this client's requests have warned of, so that a fault that stays, such as a row that cannot be read, is
    /// told once a run and not at every read.
    Log::Once& Warned;
    /// When the request was sent.
    DateTime Now;
    /// Empty before a login. A change lasts only if the request succeeds.
    std::string SignedInPlayer;
    /// Which of the account's sign-ins this client's is (Accounts::RequireLatestSignIn).
    std::int64_t SignIn = 0;
    /// When the client last signed in or made a call (Accounts::RequireLiveSignIn).
    DateTime SignInUsedAt;

    /// Refuses with NotAuthenticated before a login.
    const std::string& Caller() const;
    /// Refuses with AccountNotFound.
    void RequirePlayer(std::string_view id) const;
    /// A player who exists and is not the caller.
    void RequireOtherPlayer(std::string_view id) const;
    /// The caller for an empty id, else that player, who must exist.
    std::string PlayerOrCaller(const std::string& id) const;
};

/// A cloud function's parameter object. A member that is missing or of the wrong kind refuses the request.
class Arguments {
public:
    static constexpr std::size_t MaxTextBytes = 8 * 1024;

    explicit Arguments(const Json& object);

    bool Has(std::string_view name) const;
    std::string Text(std::string_view name) const;
    /// A whole number, or the text of one.
    int Int(std::string_view name) const;
    bool Bool(std::string_view name) const;
    /// A text that holds JSON.
    Json Embedded(std::string_view name) const;
    /// An object of texts by their keys, as records are sent; none when it is missing.
    UserData Records(std::string_view name) const;
    /// A list of texts; nothing when it is missing.
    std::optional<std::vector<std::string>> Texts(std::string_view name) const;
    /// A list of whole numbers; empty when it is missing.
    std::vector<int> Ints(std::string_view name) const;
    /// An object of lists of texts by their keys; empty when it is missing.
    OrderedMap<std::string, std::vector<std::string>> TextLists(std::string_view name) const;

private:
    const Json& Object;
};

} // namespace Qel::Services::Server
