/*
 * Times how long it takes to turn a full save into upload records and to read such records back.
 * Both benchmarks first call FillSave, which loads the tables, creates the items and heroes
 * through their managers and writes them into the SaveData singleton. Everything lives in
 * singletons, so each benchmark fills them before its timed loop and tears them down after it,
 * leaving none of its state to the next.
 */
#include "engine/assets/content.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "services/backend/title_content.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

constexpr int HeroCount = 200;
constexpr int ItemCount = 1000;
// Five slots for each of 200 heroes take 200 * 5 = 1000 items, exactly ItemCount. Change one of
// the three and the others must follow, or heroes would wear ids that have no item, or items would
// be marked as worn by nobody.
constexpr int SlotsWorn = 5;

/// The game's own tables, with its heroes repeated under new ids until there are enough.
void LoadTables()
{
    Services::Server::TitleContent content(Content::GetRoot());
    GameData::GameDataHolder& tables = GameData::Tables();
    for (const char* key : {"configuration", "items", "item_scaling", "perks", "statusEffects", "combat_reactions"}) {
        tables.GetDataParsers().at(key)->ParseText(content.ReadTableText(key).value());
    }
    const Json cast = content.Table("heroMain");
    Json heroes = Json::Object();
    for (std::size_t index = 0; index < HeroCount; ++index) {
        // The modulo walks round the cast: with 30 members, hero_30 gets the same data as hero_0.
        // The cast must have at least one member.
        heroes.Set(fmt::format("hero_{}", index), cast.Members()[index % cast.Members().size()].Value);
    }
    tables.HeroData.ParseText(heroes.Write());
}

/// Heroes and items of all levels, every item worn.
void FillSave()
{
    LoadTables();
    // A fixed seed keeps the designs and levels the same from run to run, so that timings can be
    // compared.
    Random random(1);
    SaveData& save = SaveData::Instance();
    const int levels = GameData::Configuration().MaxHeroLevel;
    const std::vector<std::string> designs = GameData::Tables().ItemData.Data.Keys();
    for (int id = 0; id < ItemCount; ++id) {
        const auto item = Item::ItemManager::Instance().CreateItem(random.Pick(designs), random.Range(0, levels),
                                                                   GameData::RarityType::Epic, id);
        item->IsEquipped = true;
        save.WriteData(id, item);
    }
    // Runs on across heroes, so no item is worn twice: the first hero wears 0 to 4, the second 5
    // to 9, the last 995 to 999.
    int itemId = 0;
    for (const std::string& id : GameData::Tables().HeroData.Data.Keys()) {
        const auto hero = Hero::HeroManager::Instance().CreateHero(id, random.Range(0, levels));
        for (int slot = 0; slot < SlotsWorn; ++slot) {
            hero->EquippedItemIds.Set(static_cast<Hero::ItemSlotType>(slot), itemId++);
        }
        save.WriteData(id, hero);
    }
}

/// Should take under 5 ms.
void WriteHeroAndItemRecords(benchmark::State& state)
{
    FillSave();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveData::Instance().GenerateDataForUploading());
    }
    TearDownSingletons();
}
BENCHMARK(WriteHeroAndItemRecords)->Unit(benchmark::kMillisecond);

/// Should take under 20 ms, the set-up of every item and hero included.
void LoadHeroAndItemRecords(benchmark::State& state)
{
    FillSave();
    SaveData& save = SaveData::Instance();
    // Made once, outside the timing; each pass then loads the same records.
    const UserData::Records records = save.GenerateDataForUploading();
    for (auto _ : state) {
        save.Load(records);
        for (const auto& [id, hero] : save.DataHero) {
            hero->Setup(id, save);
        }
    }
    TearDownSingletons();
}
BENCHMARK(LoadHeroAndItemRecords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Qel
