/*
 * Checks the JSON layer from several sides: records that are described by macros, the tree they
 * pass through, the text of numbers, and the pull reader. Fighter gathers the member kinds that
 * need care, and the record tests read it from text. Strict reading stops with the path of the bad
 * member, while SkipMember leaves that member at its default and goes on.
 */
#include "foundation/json_convert.h"
#include "foundation/json_reader.h"
#include "foundation/json_utility_arrays.h"
#include "foundation/ordered_set.h"
#include "foundation/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Qel {
namespace {

// No member has the number 7, which the tests below use as the unknown value.
QEL_ENUM(Slot, Weapon, Relic = 4, Charm, None = 99);

struct Named {
    std::string Id;
    QEL_JSON(Id)
};

class Fighter : public Named {
public:
    QEL_NESTED_ENUM(Stance, Calm, Wild);

    int Level = 1;
    float Health = 0;
    Stance Mood = Stance::Calm;
    OrderedMap<Slot, int> Gear;
    SerializableDictionary<int, std::vector<bool>> Marks;
    OrderedSet<std::string> Tags;
    std::shared_ptr<Named> Pet;
    std::optional<int> Rank;

    // This order is the order in the text, after the members of Named. Wins is written as "w", and
    // only when it differs from its default.
    QEL_JSON_DERIVED(Named, Level, JsonAs("w", Wins).OmitDefault(), Health, Mood, Gear, Marks, Tags, Pet, Rank)

private:
    int Wins = 0;
};

TEST(Json, RecordsRoundTripByteForByte)
{
    // The first text has no "w" because Wins is 0. The second keeps Charm before Weapon and "b"
    // before "a", so containers must hold the order read, not a sorted one. Rank tells 0 from
    // null.
    for (const char* text : {
             R"({"Id":"","Level":1,"Health":0.0,"Mood":0,"Gear":{},"Marks":{},"Tags":[],"Pet":null,"Rank":null})",
             R"({"Id":"a\"\n\u0001ñ","Level":-3,"w":2,"Health":0.1,"Mood":1,"Gear":{"Charm":7,"Weapon":1},)"
             R"("Marks":{"17":[true]},"Tags":["b","a"],"Pet":{"Id":"cat"},"Rank":0})",
         }) {
        EXPECT_EQ(WriteJson(ParseJson<Fighter>(text)), text);
    }
}

TEST(Json, ReadingIsForgivingAboutNamesAndNumberForms)
{
    // The text opens with a byte order mark. The Level inside the unknown "Other" must not reach
    // the fighter, whose own 2.5 is cut to 2.
    const auto fighter =
        ParseJson<Fighter>("\xEF\xBB\xBF"
                           R"({"level":2.5,"Health":"1.5","Mood":"wild","Id":null,"Other":{"Level":9}})");
    EXPECT_EQ(fighter.Level, 2);
    EXPECT_EQ(fighter.Health, 1.5f);
    EXPECT_EQ(fighter.Mood, Fighter::Stance::Wild);
    // A value without a name is printed as its number.
    EXPECT_EQ(fmt::format("{} {}", fighter.Mood, Slot{7}), "Wild 7");
}

TEST(Json, ErrorsNameThePlaceOrAreSkippedOnRequest)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"Level":null}])", "0/Level: expected an integer, found null"},
        {R"([{},{"Level":3000000000}])", "1/Level: 3000000000 is out of range"},
        {R"([{"Gear":{"Hat":1}}])", "0/Gear/Hat: \"Hat\" is not a Slot"},
        // A number that no member has stands for nothing, in a value or a key.
        {R"([{"Mood":7}])", "0/Mood: \"7\" is not a Stance"},
        {R"([{"Mood":-1}])", "0/Mood: \"-1\" is not a Stance"},
        {R"([{"Gear":{"7":1}}])", "0/Gear/7: \"7\" is not a Slot"},
        {R"([{"Tags":{}}])", "0/Tags: expected an array, found an object"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseJson<std::vector<Fighter>>(text);
            ADD_FAILURE() << text;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), message);
        }
        // The faulty element is the last one in each text, so back() is the fighter that had a
        // member skipped.
        EXPECT_EQ(FromJson<std::vector<Fighter>>(Json::Parse(text), JsonErrors::SkipMember).back().Level, 1);
    }
    // The last text is balanced, so only its depth of 200 can be what is refused.
    for (const std::string& text :
         {std::string(), std::string("{\"a\":"), std::string(200, '[') + std::string(200, ']')}) {
        EXPECT_THROW(Json::Parse(text), JsonError);
    }
}

TEST(Json, FloatsAreShortAndExact)
{
    // Whole floats keep ".0" or an exponent. A third needs nine digits to read back as the same
    // float, and infinity, which JSON has no number for, becomes a string.
    const std::pair<float, const char*> cases[] = {
        {3, "3.0"},
        {0.1f, "0.1"},
        {1e20f, "1E+20"},
        {1e-5f, "1E-05"},
        {1.0f / 3, "0.333333343"},
        {16777216, "16777216.0"},
        {1e7f, "1E+07"},
        {3.4028235e38f, "3.40282347E+38"},
        {-INFINITY, "\"-Infinity\""},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(WriteJson(value), text);
        EXPECT_EQ(ParseJson<float>(text), value);
    }
}

TEST(Json, BrokenTextIsStillWrittenReadably)
{
    // The cut-off C3 gives one replacement character, while the encoded surrogate gives one for
    // each of its three bytes.
    EXPECT_EQ(Json::Parse(Json("a\xC3 \xED\xA0\x80 😀").Write()).AsString(), "a� ��� 😀");
}

TEST(Json, TreesAreBuiltInOrder)
{
    Json json = Json::Object({{"b", 1}, {"a", Json::Array({true, "x"})}});
    // Setting a key that exists keeps its place, so "b" stays first. Set hands back the member,
    // and Append turns the null in "c" into an array.
    json.Set("b", 2.0f);
    json.Set("c", nullptr).Append(5u);
    EXPECT_EQ(json.Write(), R"({"b":2.0,"a":[true,"x"],"c":[5]})");
    EXPECT_TRUE(json["none"]["deeper"].IsNull());
    // The new value comes from inside the tree that it replaces, so it must outlive the old
    // contents.
    json = json["c"];
    EXPECT_EQ(JsonUtilityArrays::ToJson(FromJson<std::vector<int>>(json), true), "{\n  \"Items\": [\n    5\n  ]\n}");
}

TEST(JsonReader, SkipsWholeValuesAndReadsArrays)
{
    JsonReader reader(Json::Parse(R"({"skip":{"a":[1]},"ints":[1,null,"3",3.5],"texts":["a",2]})"));
    reader.Read();
    reader.Read();
    // Skip passes the whole nested value, so the next Read lands on the name "ints".
    reader.Skip();
    reader.Read();
    EXPECT_EQ(reader.GetName(), "ints");
    // A null counts as 0, the text "3" as 3, and 3.5 is rounded to 4.
    EXPECT_EQ(JSONUtility::ParseIntArray(reader), (std::vector{1, 0, 3, 4}));
    reader.Read();
    EXPECT_THROW(JSONUtility::ParseStringArray(reader), JsonError);
    EXPECT_TRUE(reader.Read());
    // Past the end, Read goes on returning false.
    EXPECT_FALSE(reader.Read());
    EXPECT_FALSE(reader.Read());
}

} // namespace
} // namespace Qel
