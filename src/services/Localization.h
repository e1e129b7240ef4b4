#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/NetFormat.h"

// Codes of the device's system language as the player record stores them (the game tells apart
// only these four; every other device language is stored as English).
enum class SystemLanguage : int32_t {
    Chinese = 6,
    English = 10,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

// The game's texts by key in the current language. The table is the resource "Texts/Localization"
// (JSON):
//   {"languages": ["English", "Chinese", "ChineseTraditional"],
//    "texts": {"str_ok": {"English": "OK", "Chinese": "确定", "ChineseTraditional": "確定"}, ...}}
// The first language of the list is the fallback for a text that lacks a translation. The table is
// read from the current engine's resources on first use. Main thread only.
class Localization {
public:
    static constexpr std::string_view kTablePath = "Texts/Localization";

    // Reads the table from the current engine's resources. A missing or broken table is logged and
    // leaves an empty table (every key then reads as itself); returns whether it was read.
    static bool Load();
    // Replaces the table with the one in `json`; on a broken text the table stays as it was and
    // `error` says why.
    static bool LoadFromText(std::string_view json, std::string& error);
    // Forgets the table and the language (the next use reads the table again).
    static void Reset();

    static const std::vector<std::string>& knownLanguages();
    // The current language: the run's language when one is forced, else the one set last, else the
    // table's first language.
    static const std::string& language();
    // Refuses (with a warning) a language the table does not know.
    static bool SetLanguage(std::string_view name);
    // Shows every text of this run in `name` (the command line's choice), whatever the player record
    // selects; the record keeps its own choice. Refuses a language the table does not know.
    static bool ForceLanguage(std::string_view name);
    // The player chose a language in the game: the run's forced language no longer applies.
    static void ReleaseForcedLanguage();

    // The text of `key` in the current language. A key the table lacks gives the key itself and,
    // when bWarnMissing, a warning (once per key).
    static std::string Get(std::string_view key, bool bWarnMissing = true);
    static bool Exists(std::string_view key);
    // The text of `key` as a pattern filled with `args` ("{0}", "{1:D2}", ...). A translation that is
    // not a usable pattern is logged and `fallbackPattern` is filled instead (or, when that is empty,
    // the text is given as it stands).
    static std::string FormatWith(std::string_view key, const std::vector<engine::FormatArg>& args,
                                  std::string_view fallbackPattern = {});
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        return FormatWith(key, std::vector<engine::FormatArg>{engine::FormatArg(args)...});
    }

    // "zh_TW.UTF-8" -> ChineseTraditional, "zh_CN" -> ChineseSimplified, "en_GB", "C", "" -> English.
    static SystemLanguage SystemLanguageOfLocale(std::string_view locale);
    // The language of the process's locale: the first of LC_ALL, LC_MESSAGES, LANG that is set.
    static SystemLanguage DeviceSystemLanguage();
    // The table language a stored code selects: 6 and 40 "Chinese", 41 "ChineseTraditional", any
    // other code "English".
    static std::string_view LanguageOfSystemLanguage(int32_t code);
};
