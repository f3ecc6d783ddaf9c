/*
 * Pins the wording of questions and control captions in both languages. The question builders and
 * the caption lookup take a language character, where `g` gives German. The control table is
 * instead walked entry by entry, to find gaps, duplicates and captions whose built-in English
 * differs from the English put in by a language switch.
 */
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <set>

namespace tramel {
namespace {

TEST(TodoQuestion, PluralFromTwoLinesSingularBelow) {
    EXPECT_EQ(TodoQuestion(2, "news.trc", 'e'),
              "There are 2 files in the todo-list of \"news.trc\" !\r\nLoad them now?");
    EXPECT_EQ(TodoQuestion(1, "news.trc", 'e'),
              "There is 1 file in the todo-list of \"news.trc\" !\r\nLoad it now?");
    // Zero shares the singular text instead of having one of its own.
    EXPECT_EQ(TodoQuestion(0, "news.trc", 'e'), TodoQuestion(1, "news.trc", 'e'));
    EXPECT_EQ(TodoQuestion(3, "a.trc", 'g'),
              "Es befinden sich 3 Dateien in der Warteliste von \"a.trc\" !\r\nJetzt laden?");
    EXPECT_EQ(TodoQuestion(0, "a.trc", 'g'), TodoQuestion(1, "a.trc", 'g'));
}

TEST(NoDirectoryQuestion, NamesTheSuggestedResultsDirectory) {
    EXPECT_EQ(
        NoDirectoryQuestion("default.trc", 'e'),
        "No directory for saving the downloaded files specified yet!\r\nPlease type in a valid path (if not "
        "exists - it will be created).\r\nUse the following Directory:\r\n\"Tramel-directory\" + "
        "results/default.trc/  ?");
    // The German text is checked only for the suggested directory, which is the same in both
    // languages.
    EXPECT_NE(NoDirectoryQuestion("default.trc", 'g').find("results/default.trc/  ?"), std::string::npos);
}

TEST(Bilingual, LanguageCharacterChoosesTheText) {
    EXPECT_EQ(kKindCaptions[3].In('g'), "Bestätigen");
    EXPECT_EQ(kKindCaptions[3].In('e'), "confirmation");
    // A character that is neither language falls back to English.
    EXPECT_EQ(kKindCaptions[3].In('x'), "confirmation");
    EXPECT_EQ(HelpFileName('g'), "Tramel-d.htm");
    EXPECT_EQ(HelpFileName('e'), "Tramel.htm");
}

TEST(ControlTexts, EveryControlHasBothLanguagesOnce) {
    std::set<std::tuple<std::string_view, std::string_view, TextProperty>> seen;
    for (const ControlText& text : ControlTexts()) {
        EXPECT_FALSE(text.builtIn.empty()) << text.component;
        EXPECT_FALSE(text.english.empty()) << text.component;
        EXPECT_FALSE(text.german.empty()) << text.component;
        // `insert` reports false for a key already present, so two entries for the same property
        // of one control fail here.
        EXPECT_TRUE(seen.insert({text.form, text.component, text.property}).second) << text.component;
    }
}

// The comparison is exact in both directions: a new difference in `Downloadform` must be added to
// the list, and one that disappears must be taken out.
TEST(ControlTexts, BuiltInEnglishDiffersFromTheSwitchWhereTheWindowSaysSo) {
    std::set<std::string_view> differing;
    for (const ControlText& text : ControlTexts())
        if (text.form == "Downloadform" && text.builtIn != text.english) differing.insert(text.component);
    EXPECT_EQ(differing,
              (std::set<std::string_view>{"ShowPopup2", "showreport2", "showreport1", "showreport1plus",
                                          "reportcreator1", "reportcreator1plus", "FileManagement1",
                                          "generateReport1", "newfiles1", "Help1", "usepassword"}));
}

}  // namespace
}  // namespace tramel
