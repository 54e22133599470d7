// Accounts: the ids that lead to them, their names and avatars, and their A/B assignment.
#pragma once

#include "services/backend/request.h"

namespace Qel::Services::Server::Accounts {

enum class LoginKind { Device, Custom };

/// Numbers the account's sign-ins: the client that signed in last plays the account.
LoginResult Login(Request& request, LoginKind kind, const std::string& identifier, const LoginRequest& login);
/// Refuses with SignedInElsewhere when the account has been signed in to since the caller signed in: one player's two
/// devices play one account, and a game that the other has taken it over from must not write back what it still holds.
void RequireLatestSignIn(Request& request);
/// Refuses with NotAuthenticated a request of a sign-in that has lapsed, unused for BackendSettings::SignInHours.
void RequireLiveSignIn(Request& request);
/// The client's own sign-in made to last anew, by the id that it signed in with. It keeps its number, so it refuses
/// with SignedInElsewhere when the account has been signed in to since, or the id has come to lead elsewhere: a
/// client that signs in again cannot take the account back unknowing.
void SignInAgain(Request& request, LoginKind kind, const std::string& identifier);
/// The account that an id leads to, or the empty text.
std::string FindHolder(Request& request, LoginKind kind, const std::string& identifier);
/// Makes an account for an id that leads to none.
std::string Create(Request& request, LoginKind kind, const std::string& identifier);
void Link(Request& request, LoginKind kind, const std::string& identifier, bool force);

void SetDisplayName(Request& request, const std::string& name);
void SetAvatar(Request& request, const std::string& avatar);
/// Of a player who exists.
PlayerProfileModel GetProfile(Request& request, std::string_view player);
/// The profile with only the fields that `shown` asks for.
PlayerProfileModel OnlyShown(PlayerProfileModel profile, const PlayerProfileViewConstraints& shown);
/// By id, or by name when the id is empty.
UserAccountInfo Find(Request& request, const std::string& id, const std::string& name);

Json GenerateNewDisplayNameIndex(Request& request, const Arguments& arguments);
Json CheckForABTests(Request& request, const Arguments& arguments);
Json ClearABTestData(Request& request, const Arguments& arguments);

} // namespace Qel::Services::Server::Accounts
