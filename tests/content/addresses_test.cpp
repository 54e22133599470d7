// Every address that the content names leads to what it stands for: a template of its kind, a sound or a clip.
#include "app/content_check/wholeness.h"
#include "app/scenes.h"
#include "content/check.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_particle_behaviour.h"
#include "game/base/map/building_view.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_character_graphic.h"

#include <regex>

namespace Qel::ContentCheck {
namespace {

/// Whether a template's root is of the kind that its users ask for.
using RootCheck = bool (*)(const Node& root);

template <class T>
bool RootHas(const Node& root)
{
    // One instance per component type has the signature of RootCheck, so the table in
    // CheckTemplates can hold its address as a plain function pointer.
    return root.GetObject().GetComponent<T>() != nullptr;
}

// One row ties a place in the content to the kind of template expected there. SelectIn resolves
// Source and Path, and RequireTemplate applies Check to the address found.
struct TemplateField {
    /// A table, or a file under content/ such as "settings/general.json".
    std::string_view Source;
    // Relative to each row for a table, to the root for a file. A "*" stands for every child, so
    // one field can give many values.
    std::string_view Path;
    RootCheck Check;
    /// What the game adds to the value to make the address.
    std::string_view Suffix = "";
};

// The ending ".json" alone tells a file from a table, so a table name must not end that way.
std::vector<Entry> SelectIn(World& world, std::string_view source, std::string_view path)
{
    return source.ends_with(".json") ? world.File(std::string(source)).Select(path) : world.Select(source, path);
}

// The kind is tested only once the address is found, as there is no root to build before that. One
// value thus gives one fault at most.
void RequireTemplate(const Entry& user, const std::string& address, RootCheck check)
{
    const Template<> found = Catalogue::Instance().Find(address);
    if (user.Require(static_cast<bool>(found), "no template has the address \"{}\"", address)) {
        user.Require(check(found.Build()), "the template at \"{}\" is of another kind", address);
    }
}

void CheckTemplates(World& world)
{
    // The scenes must be in the catalogue before the first lookup. Verify runs this check again
    // for each mistake, so AddScenes has to bear being called repeatedly on the same catalogue.
    AddScenes(Catalogue::Instance());
    const TemplateField fields[] = {
        {"buildings", "Prefab", &RootHas<Base::BuildingView>},
        {"buildings", "ActiveParticle", &RootHas<Base::BuildingParticleBehaviour>},
        {"settings/general.json", "SmallBuildingTemplate", &RootHas<Base::BuildingConstruction>},
        {"settings/general.json", "BigBuildingTemplate", &RootHas<Base::BuildingConstruction>},
        {"settings/general.json", "Particles/*", &RootHas<Base::BuildingParticleBehaviour>},
        {"settings/general.json", "BuildingActiveParticles/*", &RootHas<Base::BuildingParticleBehaviour>},
        {"settings/general.json", "BuildingNewParticles", &RootHas<Base::BuildingParticleBehaviour>},
        {"settings/combat.json", "Particles/*", &RootHas<Base::BuildingParticleBehaviour>},
        {"chapters", "CombatBackgroundPrefab", &RootHas<Combat::CombatBackground>},
        {"missions", "CombatBackgroundPrefabOverride", &RootHas<Combat::CombatBackground>},
        {"heroMain", "PoseAtlas", &RootHas<Combat::CombatCharacterGraphic>, "_view"},
        {"enemies", "PoseAtlas", &RootHas<Combat::CombatCharacterGraphic>, "_view"},
    };
    for (const TemplateField& field : fields) {
        for (const Entry& value : SelectIn(world, field.Source, field.Path)) {
            // Where a field is optional, an empty value names nothing.
            if (const std::string address = value.Text(); !address.empty()) {
                // The suffix joins after the test for emptiness. An empty PoseAtlas would
                // otherwise become "_view" and be reported as a missing template.
                RequireTemplate(value, address + std::string(field.Suffix), field.Check);
            }
        }
    }
}

TEST(ContentAddresses, TemplatesAreOfTheirKind)
{
    // The first two mistakes reach the two faults of RequireTemplate in turn: an unknown address,
    // then a template with the wrong component. The last two look just for the quoted address, so
    // either fault would satisfy them.
    Verify(CheckTemplates,
           {{"settings/general.json", "BigBuildingTemplate", "Base/BigConstructionSite", "no template has the address"},
            {"settings/general.json", "SmallBuildingTemplate", "Effects/New", "is of another kind"},
            {"tables/chapters.json", "Chapter1/CombatBackgroundPrefab", "backdrops/moon", "\"backdrops/moon\""},
            {"settings/combat.json", "Particles/StatusAddStun", "Effects/Combat/Stun", "\"Effects/Combat/Stun\""}});
}

TEST(ContentAddresses, SoundsClipsAndInlinePicturesExist)
{
    // The expected faults show how addresses become files: "music/bass" is sought as
    // sound/music/bass.ogg and "Combat/Die" as clips/Combat/Die.json. The third mistake hides a
    // picture's name inside a translated text.
    Verify(
        CheckSoundsAndClips,
        {{"settings/audio.json", "MusicClips/Base/ClipAddresses/0", "music/bass", "there is no sound/music/bass.ogg"},
         {"settings/combat.json", "EnemyDeathAnimationAddress", "Combat/Die", "there is no clips/Combat/Die.json"},
         {"tables/localization/popups.json", "common.ok/en", "<sprite=\"icons/no_such\"> OK", "icons/no_such"}});
}

} // namespace
} // namespace Qel::ContentCheck
