// Every text key, picture, tutorial step and chapter that the code names in a literal exists in the content, so that
// no screen shows a raw key or an empty frame on a path that no journey walks.
#include "content/check.h"
#include "engine/assets/content.h"
#include "foundation/files.h"
#include "foundation/string_utility.h"
#include "game/core/named_content.h"

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <utility>

namespace Qel::ContentCheck {
namespace {

namespace fs = std::filesystem;

/// A string literal of the code, what stands just before it on its line, and its suffix, such as "_picture".
struct Literal {
    std::string Text;
    std::string Before;
    std::string Suffix;
};

/// The plain string literals of a C++ file, with comments, characters and raw strings passed over.
std::vector<Literal> LiteralsOf(std::string_view code)
{
    std::vector<Literal> found;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        const std::string_view rest = code.substr(at);
        if (c == '\n') {
            lineStart = at + 1;
        } else if (rest.starts_with("//")) {
            at = std::min(code.find('\n', at), code.size()) - 1;
        } else if (rest.starts_with("/*")) {
            at = std::min(code.find("*/", at), code.size()) + 1;
        } else if (rest.starts_with("R\"")) {
            const std::size_t open = code.find('(', at);
            const std::string close = ")" + std::string(code.substr(at + 2, open - at - 2)) + "\"";
            at = std::min(code.find(close, open), code.size()) + close.size() - 1;
        } else if (c == '\'') {
            at += code[at + 1] == '\\' ? 3 : 2;
        } else if (c == '"') {
            std::string text;
            std::size_t end = at + 1;
            for (; end < code.size() && code[end] != '"' && code[end] != '\n'; ++end) {
                text += code[end] == '\\' ? code[++end] : code[end];
            }
            std::size_t suffixEnd = end + 1;
            while (suffixEnd < code.size() &&
                   (std::isalnum(static_cast<unsigned char>(code[suffixEnd])) != 0 || code[suffixEnd] == '_')) {
                ++suffixEnd;
            }
            found.push_back({std::move(text), std::string(code.substr(lineStart, at - lineStart)),
                             std::string(code.substr(end + 1, suffixEnd - end - 1))});
            at = suffixEnd - 1;
        }
    }
    return found;
}

/// The files of the code, as "src/game/..." paths with their literals.
const std::vector<std::pair<std::string, std::vector<Literal>>>& CodeLiterals()
{
    static const auto all = [] {
        std::vector<std::pair<std::string, std::vector<Literal>>> files;
        const fs::path root = Content::GetRoot().parent_path();
        for (const auto& file : fs::recursive_directory_iterator(root / "src")) {
            const std::string extension = file.path().extension().string();
            if (extension == ".cpp" || extension == ".h") {
                files.emplace_back(fs::relative(file.path(), root).generic_string(),
                                   LiteralsOf(Files::Read(file.path())));
            }
        }
        std::ranges::sort(files, {}, &std::pair<std::string, std::vector<Literal>>::first);
        return files;
    }();
    return all;
}

/// The list of what the code names by its own address, whose entries are plain literals.
constexpr std::string_view NamedPiecesFile = "src/game/core/named_content.h";

bool IsFileName(std::string_view text)
{
    const std::string_view extension = text.substr(text.rfind('.') + 1);
    for (const std::string_view known : {"json", "jsonl", "sqlite", "svg", "ogg", "h", "cpp", "txt", "png", "lock"}) {
        if (extension == known) {
            return true;
        }
    }
    return false;
}

/// A key of the tables in both languages, or one of the texts built into the game for when the tables are not there.
bool HasTexts(World& world, const std::string& key)
{
    if (const std::optional<Entry> row = world.Find("localization", key)) {
        return (*row)["en"].IsPresent() && (*row)["es"].IsPresent();
    }
    const Entry builtIn = world.File("settings/default_localization.json");
    const std::vector<Entry> languages = builtIn["LanguageCodes"].Children();
    return !languages.empty() && std::ranges::all_of(languages, [&](const Entry& language) {
        return builtIn["DefaultValues"][language.GetName()][key].IsPresent();
    });
}

/// Ids of other tables that read like text keys: "status.stun".
bool IsIdOfATable(World& world, const std::string& text)
{
    return world.Find("statusEffects", text).has_value();
}

bool IsPicture(const std::string& address)
{
    const std::string path = "art/" + ReplaceAll(ReplaceAll(address, "[", "/"), "]", "");
    // A rig is a folder of the pictures of its parts.
    return Content::Exists(path + ".svg") || Content::Exists(path + "/rig.json") ||
           fs::is_directory(Content::GetRoot() / path);
}

TEST(ContentCodeNames, LiteralsAreReadAsTheCompilerReadsThem)
{
    const std::string code = R"code(f("a.b"); // "c.d"
/* "e.f" */ g('"', R"x("g.h")x", "i\"j", "k.l");)code";
    std::vector<std::string> texts;
    for (const Literal& literal : LiteralsOf(code)) {
        texts.push_back(literal.Text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a.b", "i\"j", "k.l"}));
    EXPECT_EQ(LiteralsOf("  Find(\"x\")").front().Before, "  Find(");
    EXPECT_EQ(LiteralsOf("Picture(\"ui/pip\"_picture)").front().Suffix, "_picture");
    EXPECT_TRUE(IsPicture("icons/star"));
    EXPECT_TRUE(IsPicture("rigs/chest"));
    EXPECT_FALSE(IsPicture("icons/no_such"));
}

struct TutorialIds {
    std::set<std::string> Steps;
    std::set<std::string> Chapters;
};

TutorialIds ReadTutorial(World& world)
{
    TutorialIds ids;
    for (const Entry& chapter : world.File("settings/tutorial.json")["Chapters"].Children()) {
        if (!chapter.IsPresent()) {
            continue;
        }
        ids.Chapters.insert(chapter.GetName());
        for (const Entry& step : chapter["tutorialSteps"].Children()) {
            ids.Steps.insert(step["stepID"].Text());
        }
    }
    return ids;
}

void CheckNamesInTheCode(World& world)
{
    static const std::regex textKey(R"([a-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+)");
    static const std::regex picture(R"(([a-z_]+)/[A-Za-z0-9_/\[\]]*[A-Za-z0-9\]])");
    static const std::regex step(R"([A-Z][A-Za-z]*_[0-9]{2})");
    // The places where the code names a tutorial chapter, and the constants that name a chapter of either kind.
    static const std::regex chapterUse(R"((IsShowingChapter\(|IsChapterCompleted\(|chapterID\s*==\s*)$)");
    static const std::regex chapterConstant(R"(Chapter\s*=\s*$)");
    const TutorialIds tutorial = ReadTutorial(world);
    const std::set<std::string> artFolders = [] {
        std::set<std::string> folders;
        for (const auto& folder : fs::directory_iterator(Content::GetRoot() / "art")) {
            folders.insert(folder.path().filename().string());
        }
        return folders;
    }();

    for (const auto& [file, literals] : CodeLiterals()) {
        for (const auto& [text, before, suffix] : literals) {
            const auto fault = [&, &file = file, &text = text](std::string_view what) {
                world.Report(fmt::format("{}: \"{}\" {}", file, text, what));
            };
            std::smatch parts;
            if (suffix == "_clip" && !text.empty()) {
                if (!Content::Exists(Content::FileOf(Content::Piece::Clip, text))) {
                    fault("is no clip under content/clips");
                }
            } else if (std::regex_match(text, textKey)) {
                if (!IsFileName(text) && !IsIdOfATable(world, text) && !HasTexts(world, text)) {
                    fault("has no text in every language");
                }
            } else if (std::regex_match(text, parts, picture) && artFolders.contains(parts[1].str())) {
                // A prefix that the code tests an address for names no picture of its own.
                if (before.ends_with("starts_with(")) {
                    continue;
                }
                if (!IsPicture(text)) {
                    fault("is no picture under content/art");
                } else if (suffix != "_picture" && suffix != "_rig" && file != NamedPiecesFile) {
                    // Only what is named so is looked for at start, before a screen meets it missing.
                    fault("is a picture that the start does not look for: name it with _picture or _rig");
                }
            } else if (std::regex_match(text, step)) {
                if (!tutorial.Steps.contains(text)) {
                    fault("is no step of the tutorial");
                }
            } else if (std::regex_search(before, chapterUse) && !tutorial.Chapters.contains(text)) {
                fault("is no chapter of the tutorial");
            } else if (std::regex_search(before, chapterConstant) && !tutorial.Chapters.contains(text) &&
                       !world.Find("chapters", text)) {
                fault("is no chapter of the tutorial nor of the story");
            }
        }
    }
}

TEST(ContentCodeNames, TextsPicturesAndTutorialIdsExist)
{
    Verify(
        CheckNamesInTheCode,
        {{"tables/localization/popups.json", "common.ok", nullptr, "\"common.ok\" has no text in every language"},
         {"tables/localization/popups.json", "common.ok/es", nullptr, "\"common.ok\" has no text"},
         {"settings/default_localization.json", "DefaultValues/es/quit.title", nullptr, "\"quit.title\" has no"},
         {"settings/tutorial.json", "Chapters/WatchtowerUpgrade/tutorialSteps/0/stepID", "Party_00",
          "\"Party_01\" is no step of the tutorial"},
         {"settings/tutorial.json", "Chapters/Goals", nullptr, "\"Goals\" is no chapter of the tutorial"},
         {"settings/tutorial.json", "Chapters/Hospital", nullptr, "\"Hospital\" is no chapter of the tutorial nor"}});
}

// What the start looks for is what the code names: an entry that the code no longer names would stop a start for
// nothing.
TEST(ContentCodeNames, TheListOfWhatTheCodeNamesHoldsNoMore)
{
    std::set<std::pair<std::string, std::string>> named;
    for (const auto& [file, literals] : CodeLiterals()) {
        for (const Literal& literal : literals) {
            named.emplace(literal.Suffix, literal.Text);
        }
    }
    constexpr std::string_view suffixes[] = {"_picture", "_rig", "_clip"};
    for (const Content::NamedPiece& piece : Content::NamedByTheCode) {
        EXPECT_TRUE(named.contains({std::string(suffixes[static_cast<int>(piece.Kind)]), std::string(piece.Address)}))
            << "\"" << piece.Address << "\" is in " << NamedPiecesFile << " but the code does not name it";
    }
}

} // namespace
} // namespace Qel::ContentCheck
