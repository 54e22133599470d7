/*
 * Checks how a language is chosen, how a key becomes text and how labels on nodes follow a change
 * of language. The tests share one LocalizationManager, which Load() fills with three small tables
 * that differ in their gaps. A test that needs a stored "Pref_Lang" writes it before Load(), since
 * the choice is made there.
 */
#include "engine/ui/text.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/core/save/save_data.h"
#include "game/ui/kit/texts.h"
#include "support/engine_test.h"
#include "support/expected_errors.h"
#include "support/test_services.h"

namespace Qel {
namespace {

class Languages : public Testing::EngineTest {
protected:
    static LocalizationManager& Load()
    {
        LocalizationManager::Instance().Setup({
            {"en", {{"greet", "{0} greets {1}"}, {"bow", "Bow"}, {"count", "x{0}"}, {"time.days", "table"}}},
            {"es", {{"greet", "{1}, te saluda {0}"}, {"bow", "Arco"}}},
            {"de", {{"greet", "{2}"}, {"bow", "Bogen"}}},
        });
        return LocalizationManager::Instance();
    }

    // RequireComponent needs the word template because the type of the chain depends on T.
    template <class T>
    static T& Spawn()
    {
        return Node().With<Text>().With<T>().Spawn().template RequireComponent<T>();
    }

    Testing::TestServices Local;
};

TEST_F(Languages, TheDeviceChoosesOnceAndThePlayerAfterThat)
{
    struct Case {
        const char *System, *Stored, *Chosen;
    };
    // A stored language beats the device's, and an unknown one on either side ends at "en": "gone"
    // does not fall back to the device's "es".
    for (const Case& test : {Case{"es", "", "es"}, {"fi", "", "en"}, {"es", "de", "de"}, {"es", "gone", "en"}}) {
        Local.Restart();
        Local->Device.SystemLanguage = test.System;
        SaveData::SetLocalString("Pref_Lang", test.Stored);
        EXPECT_EQ(Load().LanguageKey(), test.Chosen);
        // The choice is written back, so the device is not asked again.
        EXPECT_EQ(SaveData::GetLocalString("Pref_Lang"), test.Chosen);
    }
}

TEST_F(Languages, TextsFallBackInOrderAndLanguagesWrap)
{
    SaveData::SetLocalString("Pref_Lang", "de");
    EXPECT_FALSE(LocalizationManager::Instance().CanChangeLanguage());
    LocalizationManager& texts = Load();
    EXPECT_EQ(texts.GetText("bow"), "Bogen");
    // German lacks this key, and the built-in text comes before the English table's "table".
    // "count" has no built-in text and so reaches English, while "unknown" comes back as the key
    // itself.
    EXPECT_EQ(texts.GetText("time.days"), " {0}d");
    EXPECT_EQ(texts.GetText("count"), "x{0}");
    EXPECT_EQ(texts.GetText("unknown"), "unknown");

    // An unknown code leaves German in place. Had it switched to "en", the next step would have
    // moved on from there.
    texts.ChangeLanguage("fi");
    texts.ChangeLanguage();
    EXPECT_EQ(texts.LanguageKey(), "en");
    EXPECT_EQ(texts.GetText("time.days"), "table");
}

TEST_F(Languages, LabelsFollowTheLanguageEvenPastAFaultyTranslation)
{
    LocalizationManager& texts = Load();
    auto& plain = Spawn<LocalizedText>();
    plain.ChangeKeyAndValues("greet", "bow", 3);
    const Text& fromKit = Kit::Label("bow").Spawn().RequireComponent<Text>();
    Text& filledByCode = Kit::Label().Spawn().RequireComponent<Text>();
    filledByCode.SetText("Wren");
    EXPECT_EQ(plain.GetLabel().GetText(), "bow greets 3");
    EXPECT_EQ(fromKit.GetText(), "Bow");

    plain.SetText("for now");
    texts.ChangeLanguage("es");
    EXPECT_EQ(plain.GetLabel().GetText(), "3, te saluda bow");

    // The German text asks for a third value where the label has two. The error is expected once,
    // the label keeps its Spanish text, and the other labels are still updated.
    const Testing::ExpectedErrors badFormat("{2}");
    texts.ChangeLanguage("de");
    EXPECT_EQ(plain.GetLabel().GetText(), "3, te saluda bow");
    EXPECT_EQ(fromKit.GetText(), "Bogen");
    EXPECT_EQ(filledByCode.GetText(), "Wren");
}

TEST_F(Languages, CompositeAndListLabelsAreMadeOfSeveralKeys)
{
    LocalizationManager& texts = Load();
    auto& composite = Spawn<CompositeLocalizedText>();
    // Values are looked up as keys here, unlike in LocalizedText: "bow" becomes "Arco", and
    // "Wren", which is no key, stays.
    composite.ChangeKeyAndValues("greet", "bow", "Wren");
    texts.ChangeLanguage("es");
    EXPECT_EQ(composite.GetLabel().GetText(), "Wren, te saluda Arco");

    auto& list = Spawn<MultiKeyLocalizedText>();
    list.Separator = ",";
    list.LineSeperator = "\n";
    // The line break follows the ordinary separator after the second element, and none follows the
    // fourth, which is the last.
    list.LineSeparatorEveryElementNumber = 2;
    list.SetKeysAndValues({{"count", "1"}, {"bow", ""}, {"count", "3"}, {"count", "4"}});
    texts.ChangeLanguage("en");
    EXPECT_EQ(list.GetLabel().GetText(), "x1,Bow,\nx3,x4");
}

} // namespace
} // namespace Qel
