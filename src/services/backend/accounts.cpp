/*
 * Keeps player accounts in the database: which login ids lead to them, who is signed in, their
 * public profile and their A/B test variant. Login turns an id into a player, creating the account
 * if allowed, and stores the player and a sign-in number in the request. Later calls act on that
 * caller, and the Require functions check that the sign-in is still the newest and has not lapsed.
 * Whatever is not allowed ends in an exception, so a function that returns has done its work.
 */
#include "services/backend/accounts.h"

#include "foundation/random.h"
#include "foundation/string_utility.h"

#include <algorithm>
#include <fmt/format.h>

namespace Qel::Services::Server::Accounts {
namespace {

constexpr std::size_t MaxIdentifierBytes = 100;
// Counted in decoded characters, unlike the limit on login ids, which is in bytes.
constexpr std::size_t MinNameLength = 3;
constexpr std::size_t MaxNameLength = 25;
/// Other players' games put a name into rich text and hand-written JSON.
constexpr std::u32string_view ForbiddenInNames = U"\"'`\\<>{}";

// These texts are stored in the logins table; changing one would cut existing rows off from their
// accounts.
std::string_view KindText(LoginKind kind)
{
    return kind == LoginKind::Device ? "device" : "custom";
}

void SetHolder(Request& request, LoginKind kind, const std::string& identifier, const std::string& player)
{
    // A forced link counts on REPLACE putting the former holder's row aside, so that an id leads
    // to one account.
    request.Db.Execute("REPLACE INTO logins VALUES (?1, ?2, ?3)", {KindText(kind), identifier, player});
}

/// Kept among the counters, so that an account's row keeps its columns.
std::string SignInCounter(std::string_view player)
{
    return fmt::format("sign-ins of {}", player);
}

bool IsAllowedInNames(char32_t letter)
{
    // The upper range takes in delete, the C1 controls and the no-break space at 0xA0, while é at
    // 0xE9 passes. Refusing the replacement character also catches names whose bytes did not
    // decode.
    const bool isControl = letter < U' ' || (letter >= 0x7F && letter <= 0xA0);
    return !isControl && letter != Utf8::Replacement && ForbiddenInNames.find(letter) == ForbiddenInNames.npos;
}

/// Whole words only, so that an innocent name is not refused for the letters inside it.
bool HoldsBlockedWord(std::string foldedName, const std::vector<std::string>& blocked)
{
    // Bytes from 0x80 up belong to multi-byte letters and stay, so such words are not torn apart.
    // If "foo" is blocked, "foo_99" becomes "foo" and blanks and is caught, while "foobar" passes.
    // The blocked words must be in lower case, as the name already is.
    std::ranges::replace_if(foldedName, [](unsigned char c) { return c < 0x80 && !std::isalpha(c); }, ' ');
    const std::vector<std::string> words = Split(foldedName, ' ');
    return std::ranges::find_first_of(words, blocked) != words.end();
}

std::string FindByName(Request& request, const std::string& name)
{
    const auto row = request.Db.First("SELECT id FROM accounts WHERE folded_name = ?1", {ToLower(name)});
    return row ? row->Text(0) : "";
}

} // namespace

// An empty result means that nobody holds the id; Login and Link both build on that.
std::string FindHolder(Request& request, LoginKind kind, const std::string& identifier)
{
    Require(!IsBlank(identifier) && identifier.size() <= MaxIdentifierBytes, "The login id is empty or too long");
    const auto row =
        request.Db.First("SELECT player FROM logins WHERE kind = ?1 AND identifier = ?2", {KindText(kind), identifier});
    return row ? row->Text(0) : "";
}

// An account's id is public and grants nothing, so it may follow from its number: a replayed game gets the same one.
std::string Create(Request& request, LoginKind kind, const std::string& identifier)
{
    std::string id = fmt::format("{:016X}", Random(request.Db.NextNumber("accounts")).NextBits());
    // Both dates get the same moment, which is why Login reports no last login for a new account.
    request.Db.Execute("INSERT INTO accounts (id, created, last_login) VALUES (?1, ?2, ?2)", {id, request.Now.Ticks()});
    SetHolder(request, kind, identifier, id);
    return id;
}

LoginResult Login(Request& request, LoginKind kind, const std::string& identifier, const LoginRequest& login)
{
    std::string player = FindHolder(request, kind, identifier);
    const bool isNew = player.empty();
    if (isNew && !login.CreateAccount) {
        throw Refusal(BackendErrorCode::AccountNotFound, "No account has this id");
    }
    if (isNew) {
        player = Create(request, kind, identifier);
    }
    // Read before the update below, so that the profile can tell when the player was last here and
    // not the present moment.
    const Row dates = request.Db.First("SELECT last_login, created FROM accounts WHERE id = ?1", {player}).value();
    request.Db.Execute("UPDATE accounts SET last_login = ?2 WHERE id = ?1", {player, request.Now.Ticks()});
    request.SignedInPlayer = player;
    // Each login takes the next number, which makes earlier sign-ins stale. If a phone holds 4 and
    // a tablet then gets 5, RequireLatestSignIn refuses the phone's next call.
    request.SignIn = request.Db.NextNumber(SignInCounter(player));
    request.SignInUsedAt = request.Now;

    LoginResult result{player, isNew, {}};
    if (login.InfoRequestParameters.GetPlayerProfile) {
        const PlayerProfileViewConstraints& shown = login.InfoRequestParameters.ProfileConstraints;
        LoginProfile& profile =
            result.InfoResultPayload.PlayerProfile.emplace(OnlyShown(GetProfile(request, player), shown));
        if (shown.ShowCreated) {
            profile.Created = DateTime::FromTicks(dates.Integer(1));
        }
        if (shown.ShowLastLogin && !isNew) {
            profile.LastLogin = DateTime::FromTicks(dates.Integer(0));
        }
    }
    return result;
}

void RequireLatestSignIn(Request& request)
{
    const auto latest =
        request.Db.First("SELECT value FROM counters WHERE name = ?1", {SignInCounter(request.Caller())});
    // An account without a counter passes, as there is no newer sign-in to lose to.
    if (latest && latest->Integer(0) != request.SignIn) {
        throw Refusal(BackendErrorCode::SignedInElsewhere, "The account has been signed in to on another device since");
    }
}

void RequireLiveSignIn(Request& request)
{
    // Measured from the last use noted, not from the login. With a limit of 24 hours, exactly 24
    // still passes.
    if (request.Now - request.SignInUsedAt > TimeSpan::FromHours(request.Settings.SignInHours)) {
        throw Refusal(BackendErrorCode::NotAuthenticated, "The sign-in has lapsed: sign in again");
    }
}

// Renews the time but takes no new number, so it cannot push out a sign-in made elsewhere in the
// meantime. An id that now leads to nobody is refused like one that leads to another account.
void SignInAgain(Request& request, LoginKind kind, const std::string& identifier)
{
    if (FindHolder(request, kind, identifier) != request.Caller()) {
        throw Refusal(BackendErrorCode::SignedInElsewhere, "The id has been linked to another account since");
    }
    RequireLatestSignIn(request);
    request.SignInUsedAt = request.Now;
}

void Link(Request& request, LoginKind kind, const std::string& identifier, bool force)
{
    const std::string& player = request.Caller();
    const std::string holder = FindHolder(request, kind, identifier);
    // Linking an id again to its own account succeeds without touching anything, forced or not.
    if (holder == player) {
        return;
    }
    if (!holder.empty() && !force) {
        throw Refusal(BackendErrorCode::LinkedIdentifierAlreadyClaimed, "The id belongs to another account");
    }
    // An account has at most one custom id, so the old one goes before the new one is set; devices
    // are not limited. RETURNING yields a row only if something was deleted. The unforced refusal
    // comes after the delete and so relies on a failed request leaving no change behind, as
    // IBackend promises.
    if (kind == LoginKind::Custom) {
        const bool hadOne =
            request.Db.First("DELETE FROM logins WHERE kind = ?1 AND player = ?2 RETURNING 1", {KindText(kind), player})
                .has_value();
        if (hadOne && !force) {
            throw Refusal(BackendErrorCode::AccountAlreadyLinked, "The account is linked to another id");
        }
    }
    SetHolder(request, kind, identifier, player);
}

void SetDisplayName(Request& request, const std::string& name)
{
    // Decoded first so that length means characters: "Zoë" takes four bytes but counts as three,
    // just enough.
    const std::u32string letters = Utf8::Decode(name);
    Require(letters.size() >= MinNameLength && letters.size() <= MaxNameLength,
            fmt::format("A name has {} to {} characters", MinNameLength, MaxNameLength));
    Require(std::ranges::all_of(letters, IsAllowedInNames), "The name holds a character that is not allowed");
    Require(TrimView(name) == name, "A name cannot begin or end with a blank");

    const std::string folded = ToLower(name);
    if (HoldsBlockedWord(folded, request.Settings.BlockedWords)) {
        throw Refusal(BackendErrorCode::ProfaneDisplayName, "The name is not allowed");
    }
    // Finding the caller's own account is no clash, so "Anna" may become "ANNA" although both fold
    // to the same text.
    if (const std::string holder = FindByName(request, name); !holder.empty() && holder != request.Caller()) {
        throw Refusal(BackendErrorCode::NameNotAvailable, "The name is taken");
    }
    request.Db.Execute("UPDATE accounts SET name = ?2, folded_name = ?3 WHERE id = ?1",
                       {request.Caller(), name, folded});
}

void SetAvatar(Request& request, const std::string& avatar)
{
    Require(avatar.size() <= Arguments::MaxTextBytes && Utf8::IsValid(avatar), "The avatar is too long or not UTF-8");
    request.Db.Execute("UPDATE accounts SET avatar = ?2 WHERE id = ?1", {request.Caller(), avatar});
}

// Works on its own copy, so the caller's profile keeps what is blanked here.
PlayerProfileModel OnlyShown(PlayerProfileModel profile, const PlayerProfileViewConstraints& shown)
{
    if (!shown.ShowDisplayName) {
        profile.DisplayName.clear();
    }
    if (!shown.ShowAvatarUrl) {
        profile.AvatarUrl.clear();
    }
    return profile;
}

PlayerProfileModel GetProfile(Request& request, std::string_view player)
{
    // The player must exist, since value() throws when there is no row.
    const Row row = request.Db.First("SELECT name, avatar FROM accounts WHERE id = ?1", {player}).value();
    return {row.Text(0), row.Text(1)};
}

UserAccountInfo Find(Request& request, const std::string& id, const std::string& name)
{
    // The id wins when both are given. An unknown name yields an empty id, which goes to
    // RequirePlayer before the profile is read.
    const std::string player = id.empty() ? FindByName(request, name) : id;
    request.RequirePlayer(player);
    return {player, GetProfile(request, player)};
}

Json GenerateNewDisplayNameIndex(Request& request, const Arguments&)
{
    // Every call uses up a number, whether or not a name is made from it.
    return Json::Object({{"Id", request.Db.NextNumber("display_names")}});
}

Json CheckForABTests(Request& request, const Arguments&)
{
    const ABTestSettings& test = request.Settings.ABTest;
    if (test.Id.empty() || test.Variants.empty()) {
        return Json::Object();
    }
    // A variant counts only for the test it was dealt in, so a new test id leads to a new deal.
    const auto known =
        request.Db.First("SELECT ab_variant FROM accounts WHERE id = ?1 AND ab_test = ?2", {request.Caller(), test.Id});
    std::string variant = known ? known->Text(0) : "";
    // Also true when the stored variant has since been taken off the list; the player is then
    // dealt another.
    if (std::ranges::find(test.Variants, variant) == test.Variants.end()) {
        // Dealing the variants in turn keeps the groups even however few players there are.
        const auto turn = static_cast<std::size_t>(request.Db.NextNumber("ab_assignments") - 1);
        variant = test.Variants[turn % test.Variants.size()];
        request.Db.Execute("UPDATE accounts SET ab_test = ?2, ab_variant = ?3 WHERE id = ?1",
                           {request.Caller(), test.Id, variant});
    }
    return Json::Object({{"ABTest", test.Id}, {"ABTestVariant", variant}});
}

Json ClearABTestData(Request& request, const Arguments&)
{
    // With both columns empty, the next CheckForABTests deals afresh, and may give another variant
    // than before.
    request.Db.Execute("UPDATE accounts SET ab_test = NULL, ab_variant = NULL WHERE id = ?1", {request.Caller()});
    return {};
}

} // namespace Qel::Services::Server::Accounts
