/*
 * Serves the game's texts from one process-wide table that the first lookup reads from the
 * engine's resources. A JSON text is parsed into a separate table and put in place only when all
 * of it was accepted, which also settles the current language. Lookups try the current language,
 * then the table's first language, then give the key itself, so a caller gets something to show
 * whatever is lacking. A language forced for the run is stored beside the chosen one and hides it
 * until released.
 */
#include "services/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace {

using Json = nlohmann::json;
// key -> language -> text
using TextTable = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

struct Table {
    std::vector<std::string> languages;
    TextTable texts;
};

struct State {
    // Set by the first attempt, successful or not, so that a missing table is not looked for again
    // at each lookup.
    bool attempted = false;
    Table table;
    std::string language;
    std::string forcedLanguage;
    std::set<std::string, std::less<>> warnedKeys;
};

State& state() {
    static State s;
    return s;
}

// Without a running engine nothing is read and no attempt is recorded, so a later call can still
// load the table.
void EnsureLoaded() {
    if (!state().attempted && engine::Engine::HasCurrent())
        Localization::Load();
}

// Throws on what does not fit: at() on a missing member, get() on a wrong type, and the two checks
// here. LoadFromText turns the exception into its error text.
Table ParseTable(std::string_view text) {
    const Json root = Json::parse(text);
    Table table;
    table.languages = root.at("languages").get<std::vector<std::string>>();
    if (table.languages.empty())
        throw std::runtime_error("the table names no language");
    for (const auto& [key, translations] : root.at("texts").items()) {
        // The row is made even for a key without translations; Exists then finds it, while Get
        // gives the key.
        auto& row = table.texts[key];
        for (const auto& [language, value] : translations.items()) {
            if (std::find(table.languages.begin(), table.languages.end(), language) == table.languages.end())
                throw std::runtime_error("text \"" + key + "\" has the unknown language \"" + language +
                                         "\"");
            row.emplace(language, value.get<std::string>());
        }
    }
    return table;
}

std::string Lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool Localization::Load() {
    State& s = state();
    s.attempted = true;
    std::optional<std::string> text = engine::Engine::Current().resources().LoadText(kTablePath);
    if (!text) {
        engine::Log::Error("Localization: no table at \"" + std::string(kTablePath) + "\"");
        return false;
    }
    std::string error;
    if (!LoadFromText(*text, error)) {
        engine::Log::Error("Localization: \"" + std::string(kTablePath) + "\" is unusable: " + error);
        return false;
    }
    return true;
}

bool Localization::LoadFromText(std::string_view json, std::string& error) {
    State& s = state();
    try {
        s.table = ParseTable(json);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // A table given directly counts as the attempt, so EnsureLoaded does not replace it from the
    // resources.
    s.attempted = true;
    s.warnedKeys.clear();
    const auto& known = s.table.languages;
    // A language chosen earlier survives a new table that still lists it; otherwise, as on the
    // first load when it is empty, the table's first one is taken.
    if (std::find(known.begin(), known.end(), s.language) == known.end())
        s.language = known.front();
    return true;
}

void Localization::Reset() {
    state() = State{};
}

const std::vector<std::string>& Localization::knownLanguages() {
    EnsureLoaded();
    return state().table.languages;
}

const std::string& Localization::language() {
    EnsureLoaded();
    const State& s = state();
    return s.forcedLanguage.empty() ? s.language : s.forcedLanguage;
}

namespace {

bool IsKnownLanguage(std::string_view name) {
    const auto& known = Localization::knownLanguages();
    if (std::find(known.begin(), known.end(), name) != known.end())
        return true;
    engine::Log::Warning("Localization: unknown language \"" + std::string(name) + "\"");
    return false;
}

}  // namespace

bool Localization::SetLanguage(std::string_view name) {
    if (!IsKnownLanguage(name))
        return false;
    state().language = name;
    return true;
}

bool Localization::ForceLanguage(std::string_view name) {
    if (!IsKnownLanguage(name))
        return false;
    state().forcedLanguage = name;
    return true;
}

void Localization::ReleaseForcedLanguage() {
    state().forcedLanguage.clear();
}

std::string Localization::Get(std::string_view key, bool bWarnMissing) {
    EnsureLoaded();
    State& s = state();
    auto row = s.table.texts.find(key);
    if (row == s.table.texts.end()) {
        // emplace reports true only for a key not warned about yet; with bWarnMissing off the key
        // is not recorded, so a later call can still warn.
        if (bWarnMissing && s.warnedKeys.emplace(key).second)
            engine::Log::Warning("Localization: no text for the key \"" + std::string(key) + "\"");
        return std::string(key);
    }
    if (auto text = row->second.find(language()); text != row->second.end())
        return text->second;
    // front() has an element here: a row exists only in a table that ParseTable accepted, and such
    // a table names at least one language.
    if (auto fallback = row->second.find(s.table.languages.front()); fallback != row->second.end())
        return fallback->second;
    return std::string(key);
}

bool Localization::Exists(std::string_view key) {
    EnsureLoaded();
    return state().table.texts.count(key) != 0;
}

std::string Localization::FormatWith(std::string_view key, const std::vector<engine::FormatArg>& args,
                                     std::string_view fallbackPattern) {
    const std::string pattern = Get(key);
    try {
        return engine::FormatWith(pattern, args);
    } catch (const engine::FormatError& e) {
        engine::Log::Error("Localization: the text of \"" + std::string(key) + "\" in " + language() +
                           " is not a usable pattern: " + e.what());
    }
    // This fill is outside the try, so a FormatError from the fallback pattern reaches the caller.
    return fallbackPattern.empty() ? pattern : engine::FormatWith(fallbackPattern, args);
}

SystemLanguage Localization::SystemLanguageOfLocale(std::string_view locale) {
    const std::string lower = Lowercase(locale);
    // "zh_TW.UTF-8" is lowercased and cut at index 2 to "zh"; the search below starts there and
    // finds "tw". "zh_CN.UTF-8" contains none of the four marks and counts as simplified.
    const std::string_view name = std::string_view(lower).substr(0, lower.find_first_of("_-.@"));
    if (name != "zh")
        return SystemLanguage::English;
    for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
        if (lower.find(traditional, name.size()) != std::string::npos)
            return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
}

SystemLanguage Localization::DeviceSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one set decides alone: LC_ALL=C gives
        // English even when LANG is zh_CN.
        if (value != nullptr && *value != '\0')
            return SystemLanguageOfLocale(value);
    }
    return SystemLanguage::English;
}

std::string_view Localization::LanguageOfSystemLanguage(int32_t code) {
    switch (static_cast<SystemLanguage>(code)) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "Chinese";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        default:
            return "English";
    }
}
