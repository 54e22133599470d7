// A key of the game's texts that content names, such as a building's title "building.lodge.name".
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace Qel {

class Json;

/// Read as a text is. While the start checks the content (TextsInForce), one that is not a key of the texts is a fault
/// of what names it, as a value of the wrong kind is: the game would show the bare key.
class TextKey : public std::string {
public:
    using std::string::string;
    TextKey(std::string key) : std::string(std::move(key)) {}

    /// Throws a JsonError for a key that is not one of the texts in force. An empty key names none.
    static void Require(std::string_view key);
};

void ReadJsonValue(const Json& json, TextKey& key);

/// While one stands, every text key that is read must be one of `keys`.
class TextsInForce {
public:
    explicit TextsInForce(std::set<std::string, std::less<>> keys);
    ~TextsInForce();
    TextsInForce(const TextsInForce&) = delete;
    TextsInForce& operator=(const TextsInForce&) = delete;

private:
    std::set<std::string, std::less<>> Keys;
    const TextsInForce* Outer;

    friend class TextKey;
};

} // namespace Qel
