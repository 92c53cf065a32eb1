// The game in its players' languages: catalogues read from .po files, the language a locale
// asks for, the choice kept in settings.json, and the language a start shows.

#include "app/Game.h"

#include "engine/Catalogue.h"
#include "engine/DataDirectory.h"
#include "engine/Language.h"
#include "engine/Translator.h"
#include "engine/input/LanguageSetting.h"
#include "engine/input/PlayerSettings.h"

#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// The name "test.po" is fixed here because the expected problems begin with it.
engine::Catalogue parsed(const std::string& text, std::vector<std::string>& problems) {
  return engine::Catalogue::parse(text, "test.po", problems);
}

// The text is a raw string, so its \n, \t and \" reach the parser as two characters each, as they
// stand in a .po file. The table of expected texts uses ordinary strings and holds the real
// characters.
TEST(Catalogue, ReadsEntriesContinuedLinesAndEscapesAndSkipsWhatIsNotShown) {
  const std::string text = R"(# header comment
msgid ""
msgstr ""
"Language: tr\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: assets/scenes/garage.json:Canvas/Main/Settings/Label
msgid "SETTINGS"
msgstr "AYARLAR"

msgid ""
"SOUND: "
"ON"
msgstr "SES: "
"AÇIK"

msgid "say \"hi\"\n\\ok\tend"
msgstr "de \"selam\"\n\\tamam\tson"

#, fuzzy
msgid "PLAY"
msgstr "OYNA"

#, c-format, fuzzy
msgid "EXIT"
msgstr "ÇIKIŞ"

msgid "BACK"
msgstr ""

msgctxt "menu"
msgid "BUY"
msgstr "SATIN AL"

msgid "coin"
msgid_plural "coins"
msgstr[0] "jeton"
msgstr[1] "jetonlar"

msgid "YES"
msgstr "EVET"
)";
  std::vector<std::string> problems;
  const engine::Catalogue c = parsed(text, problems);
  // The message is built only when the check fails, so front() is not called on an empty list. The
  // same holds for the other checks that print front().
  EXPECT_TRUE(problems.empty()) << problems.front();
  const std::map<std::string, std::string> shown{
      {"SETTINGS", "AYARLAR"},
      {"SOUND: ON", "SES: AÇIK"},
      {"say \"hi\"\n\\ok\tend", "de \"selam\"\n\\tamam\tson"},
      {"YES", "EVET"},
      // Fuzzy, untranslated, with a context, plural: shown in English.
      {"PLAY", "PLAY"},
      {"EXIT", "EXIT"},
      {"BACK", "BACK"},
      {"BUY", "BUY"},
      {"coin", "coin"},
      // Not in the catalogue at all, the header's empty key among them.
      {"NO", "NO"},
      {"", ""},
  };
  // A text without a usable translation comes back as it was asked for, so the rows with equal
  // sides are the ones the catalogue must lack.
  for (const auto& [english, translated] : shown)
    EXPECT_EQ(c.translate(english), translated) << english;
  // The four are SETTINGS, SOUND: ON, the one with escapes, and YES. The count shows that skipped
  // entries and the header are not stored at all, which translate alone could not tell from a
  // translation equal to the English.
  EXPECT_EQ(c.size(), 4u);
}

TEST(Catalogue, AFaultyEntryIsReportedWithItsLineAndLeftOutTheRestIsRead) {
  const std::map<std::string, std::string> faults{
      {"msgid \"A\"\nmsgstr \"a\n", "test.po:2: no closing quote"},
      {"msgid \"A\"\nmsgstr \"a\\q\"\n", "test.po:2: unknown escape \\q"},
      {"msgid \"A\"\nmsgstr \"a\" b\n", "test.po:2: text after the closing quote"},
      {"msgid \"A\"\nmsgstr a\n", "test.po:2: expected a quoted string"},
      {"msgstr \"a\"\n", "test.po:1: msgstr without a msgid"},
      {"msgid \"A\"\nmsgtext \"a\"\n", "test.po:2: unknown line \"msgtext\""},
  };
  // Each faulty entry is followed by a good one, to show that the parser finds its feet again.
  // Exactly one problem may be reported: in the "msgtext" row, the msgid left without a msgstr
  // must not bring a second.
  for (const auto& [entry, why] : faults) {
    std::vector<std::string> problems;
    const engine::Catalogue c = parsed(entry + "\nmsgid \"YES\"\nmsgstr \"EVET\"\n", problems);
    ASSERT_EQ(problems.size(), 1u) << entry;
    EXPECT_EQ(problems[0], why);
    EXPECT_EQ(c.translate("A"), "A") << entry;
    EXPECT_EQ(c.translate("YES"), "EVET") << entry;
  }
}

// Encoding and modifier are ignored, and "-" counts as "_". Portuguese goes by country: "pt" alone
// gets the Brazilian texts, but pt_PT gets English. "in" is the old code for Indonesian.
TEST(Language, ALocaleAsksForOneOfTheGamesLanguagesOrEnglish) {
  const std::map<std::string, std::string> locales{
      {"hi_IN.UTF-8", "hi"},    {"hi", "hi"},       {"ur_PK", "ur"}, {"ur_IN.UTF-8@x", "ur"},
      {"pt_BR.UTF-8", "pt_BR"}, {"pt-BR", "pt_BR"}, {"pt", "pt_BR"}, {"pt_PT.UTF-8", "en"},
      {"tr_TR.UTF-8", "tr"},    {"tr-TR", "tr"},    {"id_ID", "id"}, {"in_ID", "id"},
      {"en_GB.UTF-8", "en"},    {"de_DE", "en"},    {"C", "en"},     {"POSIX", "en"},
      {"C.UTF-8", "en"},        {"", "en"},
  };
  // An empty answer is read as English, so the "en" rows hold whether a locale gives "en" or
  // nothing.
  for (const auto& [locale, code] : locales)
    EXPECT_EQ(engine::languageOfLocale(locale).value_or("en"), code) << locale;
}

TEST(Language, TheSystemsLanguageIsTheFirstLocaleVariableSet) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string language;
  };
  // The order is LC_ALL, then LC_MESSAGES, then LANG. The search ends at the first one with a
  // value: with LC_ALL at de_DE, the Turkish in LANG is not looked at.
  const std::vector<Case> cases{
      {{{"LANG", "tr_TR.UTF-8"}}, "tr"},
      {{{"LC_MESSAGES", "hi_IN"}, {"LANG", "tr_TR"}}, "hi"},
      {{{"LC_ALL", "ur_PK"}, {"LC_MESSAGES", "hi_IN"}, {"LANG", "tr_TR"}}, "ur"},
      // Set but empty counts as not set, as for gettext.
      {{{"LC_ALL", ""}, {"LANG", "id_ID"}}, "id"},
      // The first set decides, even when it is none of ours.
      {{{"LC_ALL", "de_DE"}, {"LANG", "tr_TR"}}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    // Stands in for the process's environment, so the result does not depend on the machine. Like
    // the real getenv it gives null for a name that is not set, which differs from a variable set
    // to empty text. The pointer leads into the case's map, which outlives the call.
    const auto getenv = [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::systemLanguage(getenv), c.language);
  }
}

TEST(Language, EachLanguageIsNamedInItsOwnScriptAndOnlyUrduRunsRightToLeft) {
  std::vector<std::string> codes;
  for (const engine::Language& l : engine::languages())
    codes.emplace_back(l.code);
  // Compares the order as well as the codes, so a language added or moved has to be changed here
  // too.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "ur", "hi", "pt_BR", "tr", "id"}));
  EXPECT_EQ(engine::languageOf("ur")->name, "اردو");
  EXPECT_EQ(engine::languageOf("hi")->name, "हिन्दी");
  EXPECT_EQ(engine::languageOf("tr")->name, "Türkçe");
  for (const engine::Language& l : engine::languages())
    EXPECT_EQ(l.rightToLeft, l.code == "ur") << l.code;
  // Only an exact code is found. The leniency that turns "pt" into pt_BR belongs to
  // languageOfLocale, and a caller here has to expect null.
  EXPECT_EQ(engine::languageOf("pt"), nullptr);
}

// Reads the bytes without any conversion, so that comparing before and after is exact. A file that
// cannot be opened gives empty text.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text can be read back as soon as this returns.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(LanguageSetting, TheChoiceIsWrittenBesideThePlayersOtherSettings) {
  engine::TemporaryDataDirectory dir;
  const auto file = dir.path() / engine::kSettingsFileName;
  std::string error;
  // No file yet: one with the language alone.
  ASSERT_TRUE(engine::keepLanguage(file, "hi", error)) << error;
  std::vector<std::string> warnings;
  EXPECT_EQ(engine::readPlayerSettings(file, warnings).language, "hi");
  EXPECT_TRUE(warnings.empty());

  // The second case starts from a file with a comment, other settings and a language already in
  // it. The language must be replaced and the scale and rumble must keep their values.
  writeFile(file,
            "{\n  // bigger\n  \"uiScale\": 1.5, \"rumble\": false, \"language\": \"tr\"\n}\n");
  ASSERT_TRUE(engine::keepLanguage(file, "ur", error)) << error;
  const engine::PlayerSettings s = engine::readPlayerSettings(file, warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(s.language, "ur");
  EXPECT_FLOAT_EQ(s.uiScale, 1.5f);
  EXPECT_FALSE(s.rumble);
  // No half-way file may stay behind in the player's folder once the choice is written.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp"));
}

TEST(LanguageSetting, ABrokenSettingsFileIsLeftAsItIs) {
  engine::TemporaryDataDirectory dir;
  const auto file = dir.path() / engine::kSettingsFileName;
  // One text is cut off and so is not JSON; the other is valid JSON but not an object, with no
  // place for a language. Writing a new file over either would lose what the player had typed.
  for (const std::string broken : {"{\"uiScale\": 1.5,", "[1, 2]"}) {
    writeFile(file, broken);
    std::string error;
    EXPECT_FALSE(engine::keepLanguage(file, "hi", error));
    EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
    EXPECT_EQ(readFile(file), broken);
  }
}

TEST(LanguageSetting, TheSettingsFileReportsALanguageThatIsNotText) {
  std::vector<std::string> warnings;
  const auto s = engine::parsePlayerSettings("{\"language\": 7}", "settings.json", warnings);
  // The wrong type leaves the language unset and does not make it "en", so a start can still go on
  // to the system's language.
  EXPECT_FALSE(s.language);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("language"), std::string::npos) << warnings[0];
}

TEST(LanguageSetting, AStartShowsTheLanguageAskedForElseTheKeptOneElseTheSystems) {
  // The system's language is passed as a function and not as text. In the last check the function
  // is empty, and the answer is English.
  const auto system = [] { return std::string("tr"); };
  EXPECT_EQ(engine::startLanguage("hi", "ur", system), "hi");
  EXPECT_EQ(engine::startLanguage(std::nullopt, "ur", system), "ur");
  EXPECT_EQ(engine::startLanguage(std::nullopt, std::nullopt, system), "tr");
  EXPECT_EQ(engine::startLanguage(std::nullopt, std::nullopt, {}), "en");
}

TEST(Translator, ShowsTheCataloguesTextsAndEnglishWhereItHasNone) {
  std::vector<std::string> warnings;
  // Collects the warnings of the whole test, so the count near the end covers the Turkish part as
  // well.
  engine::Translator t([&warnings](const std::string& w) { warnings.push_back(w); });
  t.setFolder(test::fixture("levels") / "locale");
  EXPECT_EQ(t.translate("SETTINGS"), "SETTINGS");
  ASSERT_TRUE(t.show("tr"));
  EXPECT_EQ(t.current(), "tr");
  EXPECT_EQ(t.translate("SETTINGS"), "AYARLAR");
  EXPECT_EQ(t.translate("SOUND: OFF"), "SES: KAPALI");
  EXPECT_EQ(t.translate("PLAY"), "PLAY"); // fuzzy
  EXPECT_EQ(t.translate("EXIT"), "EXIT"); // untranslated
  // A text built round numbers translates as the text with "{}" where they are.
  const std::map<std::string, std::string> numbered{
      {"distance:140meters", "mesafe: 140 metre"},
      {"distance:2.5meters", "mesafe: 2.5 metre"},
      {"3 of 10", "3 / 10"},
      // Numbers alone, or round words the catalogue lacks, stay as they are.
      {"04:54", "04:54"},
      {"3000", "3000"},
      {"distance:140 km", "distance:140 km"},
  };
  // The words are looked up with "{}" for each number, and the numbers are then put into the
  // translation in order: "3 of 10" is sought as "{} of {}" and gives "3 / 10". A decimal such as
  // 2.5 counts as one number, not two.
  for (const auto& [english, shown] : numbered)
    EXPECT_EQ(t.translate(english), shown) << english;
  // A language of ours without a catalogue shows English, said once.
  ASSERT_TRUE(t.show("id"));
  EXPECT_EQ(t.translate("SETTINGS"), "SETTINGS");
  // Indonesian's absent catalogue accounts for the only warning, so the fuzzy and untranslated
  // texts looked up in Turkish gave none.
  EXPECT_EQ(warnings.size(), 1u);
  // A code that is none of ours changes nothing.
  EXPECT_FALSE(t.show("xx"));
  EXPECT_EQ(t.current(), "id");
  ASSERT_TRUE(t.show("en"));
  EXPECT_EQ(t.translate("SETTINGS"), "SETTINGS");
}

TEST(Translator, OnlyThePlayersChoiceIsKept) {
  engine::Translator t;
  std::vector<std::string> kept;
  // Both show and choose change the language, but only choose hands the code to the keeper, and
  // only if it is one of the game's: "hi" was just shown and "xx" is unknown, so "ur" alone
  // arrives.
  t.setKeeper([&kept](const std::string& code) { kept.push_back(code); });
  t.show("hi");
  t.choose("ur");
  t.choose("xx");
  EXPECT_EQ(kept, std::vector<std::string>{"ur"});
  EXPECT_EQ(t.current(), "ur");
}

// A game started on a data folder whose settings keep a language shows that one.
TEST(Translator, AGameStartsInTheLanguageItsSettingsKeep) {
  // Declared before the games, so the folder is removed only after they have been destroyed.
  engine::TemporaryDataDirectory dir;
  writeFile(dir.path() / engine::kSettingsFileName, "{\"language\": \"tr\"}");
  app::Options options;
  options.headless = true;
  options.assets = (test::fixture("levels")).string();
  options.dataDir = dir.path().string();
  options.scene = "garage";
  std::string error;
  auto game = app::makeGame(options, stderr, error);
  ASSERT_TRUE(game) << error;
  EXPECT_EQ(game->runtime->translator().current(), "tr");
  EXPECT_EQ(game->runtime->translator().translate("SETTINGS"), "AYARLAR");
  // --language outranks it, and is not kept.
  options.language = "hi";
  auto asked = app::makeGame(options, stderr, error);
  ASSERT_TRUE(asked) << error;
  EXPECT_EQ(asked->runtime->translator().current(), "hi");
  std::vector<std::string> warnings;
  // Read back from the disk: the start in Hindi must leave the kept Turkish in place for the next
  // run.
  EXPECT_EQ(engine::readPlayerSettings(dir.path() / engine::kSettingsFileName, warnings).language,
            "tr");
}

// What the player chooses in one run (the settings' buttons call choose) is the next run's.
TEST(Translator, TheLanguageAPlayerChoosesIsTheNextStarts) {
  engine::TemporaryDataDirectory dir;
  writeFile(dir.path() / engine::kSettingsFileName, "{\"uiScale\": 1.25}");
  app::Options options;
  options.headless = true;
  options.assets = (test::fixture("levels")).string();
  options.dataDir = dir.path().string();
  options.scene = "garage";
  std::string error;
  {
    // The inner block destroys the first game before the second is made, so the choice can reach
    // the next run only through the data folder.
    auto game = app::makeGame(options, stderr, error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->runtime->translator().current(), "en");
    game->runtime->translator().choose("ur");
  }
  auto next = app::makeGame(options, stderr, error);
  ASSERT_TRUE(next) << error;
  EXPECT_EQ(next->runtime->translator().current(), "ur");
  std::vector<std::string> warnings;
  const auto kept = engine::readPlayerSettings(dir.path() / engine::kSettingsFileName, warnings);
  // Keeping the language must add to the file and not replace it: the scale written before the
  // first run is still there.
  EXPECT_FLOAT_EQ(kept.uiScale, 1.25f);
}

} // namespace
