// The records that the backend hands over about another player, which that player wrote: the first byte picks the
// arena team record or the public profile, and the rest is its text.
#include "fuzz/fuzz_target.h"
#include "game/arena/pvp_player.h"
#include "game/liveops/player/player_profile.h"

#include <exception>
#include <memory>

using namespace Qel;

namespace Qel::Fuzz {

void Prepare()
{
    StartGame();
}

std::vector<std::string> Seeds()
{
    return {std::string(1, '\0') + R"({"Heroes":[{"Id":"pim","LvL":3,"Rank":1,"Items":{}},null],"Items":{}})",
            std::string(1, '\1') + R"({"Level":4,"DisplayName":"Ren"})"};
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            const auto opponent = std::make_shared<PvP::PvPPlayer>();
            opponent->DeserializeTeamDataJson(record);
        } else {
            Player::PlayerProfile profile;
            profile.DeserializeProfilePublicDataJson(record);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
