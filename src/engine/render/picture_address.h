// The address of a picture that content names, such as a currency's icon "icons/food".
#pragma once

#include <string>
#include <string_view>

namespace Qel {

class Json;

/// Read as a text is. While the start checks the content (PicturesInForce), one that is not a picture that the game
/// can load is a fault of what names it, as a value of the wrong kind is: the game would draw nothing there.
class PictureAddress : public std::string {
public:
    using std::string::string;
    PictureAddress(std::string address) : std::string(std::move(address)) {}

    /// Throws a JsonError, while pictures are in force, for an address that names no picture or one that
    /// Sprite::Measure refuses. An empty address names none.
    static void Require(std::string_view address);
};

void ReadJsonValue(const Json& json, PictureAddress& address);

/// While one stands, every picture address that is read must be a picture that the game can load.
class PicturesInForce {
public:
    PicturesInForce();
    ~PicturesInForce();
    PicturesInForce(const PicturesInForce&) = delete;
    PicturesInForce& operator=(const PicturesInForce&) = delete;
};

} // namespace Qel
