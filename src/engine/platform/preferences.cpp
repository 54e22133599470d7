/*
 * Loads the preferences into one Json object, answers reads from it and writes it back whole. Set
 * and DeleteAll change just the object and mark it unsaved; Save does the writing, and does
 * nothing without that mark or a path. Open discards whatever was set before it.
 */
#include "engine/platform/preferences.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <utility>

namespace Qel {

Preferences& Preferences::Instance()
{
    return Singleton<Preferences>();
}

void Preferences::Open(std::filesystem::path file)
{
    // Emptied first, so that a parse that throws leaves no preferences rather than those of an
    // earlier file.
    Values = Json::Object();
    try {
        if (const auto text = Files::ReadIfExists(file)) {
            Values.Members() = Json::Parse(*text).Members();
        }
    } catch (const JsonError& error) {
        Log::Warning("The preferences in {} are damaged and were set aside: {}", file.string(), error.what());
        std::filesystem::rename(file, file.string() + ".damaged");
    }
    File = std::move(file);
    HasUnsavedChanges = false;
}

void Preferences::Save()
{
    if (HasUnsavedChanges && !File.empty()) {
        HasUnsavedChanges = !Guarded([this] { Files::WriteAtomically(File, Values.WriteIndented()); });
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const
{
    const Json& value = Values[key];
    // The range is tested before the value is narrowed: a stored 3000000000 reads as the fallback,
    // and so does 2.5, which is no Integer.
    return value.GetKind() == Json::Kind::Integer && std::in_range<int>(value.AsInt64()) ? value.AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const
{
    return Values[key].IsNumber() ? Values[key].AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const
{
    return Values[key].IsString() ? Values[key].AsString() : std::string(fallback);
}

void Preferences::Set(std::string_view key, Json value)
{
    Values.Set(key, std::move(value));
    HasUnsavedChanges = true;
}

void Preferences::DeleteAll()
{
    Values = Json::Object();
    HasUnsavedChanges = true;
}

} // namespace Qel
