// What the permanent-link windows do to the list: opening and saving a line in the editor with its
// checks, the name-clash question, deleting rows and (de)activating them.
#include "pages/permanent/PermanentLinksEditing.h"

#include <gtest/gtest.h>

#include "pages/permanent/PermanentLinksFormat.h"
#include "pages/permanent/PermanentLinksStore.h"
#include "pages/permanent/PermanentLinksTexts.h"
#include "platform/IniFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(LinkEditorOpen, LoginRangeLevelAndPostAreTakenApart) {
    const LinkEditorFields fields =
        EditorFieldsOfLine("joe:a:b|http://h/q??x=1;http://r/;Daily;\"/d/\";1;0;1;-200|100;\"2|sport\";1;");
    EXPECT_EQ(fields.user, "joe");
    EXPECT_EQ(fields.password, "a:b");  // everything after the first ":"
    EXPECT_EQ(fields.url, "http://h/q?x=1");
    EXPECT_TRUE(fields.post);
    EXPECT_EQ(fields.referer, "http://r/");
    EXPECT_TRUE(fields.dateDir);
    EXPECT_FALSE(fields.overwrite);
    EXPECT_TRUE(fields.modified);
    EXPECT_EQ(fields.from, "200");
    EXPECT_TRUE(fields.fromEnd);
    EXPECT_EQ(fields.range, "100");
    EXPECT_EQ(fields.level, 2);
    EXPECT_EQ(fields.mustContain, "sport");
    EXPECT_TRUE(fields.thumbs);

    // A bar after the scheme belongs to the address.
    const LinkEditorFields plain = EditorFieldsOfLine("http://h/a|b;;T;\"/d/\";0;0;0;;0;0;");
    EXPECT_EQ(plain.url, "http://h/a|b");
    EXPECT_EQ(plain.user, "");
}

class LinkEditorSave : public testing::Test {
protected:
    // Declared first because the key file and the trc file below lie in this directory and members
    // are set up in order of declaration.
    test::TempDir tmp;
    SecretStore secrets{tmp.path() / "tramel.key"};
    test::ScriptedPrompter prompter;
    PermanentSection permanent;
    std::string trc = tmp.Write("x.trc", "[config]\r\nDir=/dl/\r\n").string();

    // Fields that pass all checks, from which each test changes what it needs. The blanks around
    // the address are meant to be there: saving has to strip them, as the first test sees when it
    // reads the address back.
    LinkEditorFields Valid() const {
        LinkEditorFields fields;
        fields.url = " https://h/a.htm ";
        fields.title = "Daily";
        fields.save = tmp.dir() + "news/";
        return fields;
    }
    // `tag` is the index of the edited row in permanent.lines. The fields are passed by reference
    // because saving also puts them into their normal form, for example "-200" into "200" with
    // fromEnd set.
    EditorField Save(LinkEditorFields& fields, size_t tag) {
        return SaveEditedLink(fields, tag, EditorSave{permanent, prompter, secrets, 'e', trc});
    }
    // Reads the line from the file rather than from `permanent`, so the tests see what was really
    // written. The login is turned back into clear text, and at() throws if the row was not
    // stored.
    std::string StoredLine(size_t k) const {
        return RevealPermanentLogin(LoadPermanentLinks(trc, const_cast<SecretStore&>(secrets)).lines.at(k),
                                    const_cast<SecretStore&>(secrets));
    }
};

TEST_F(LinkEditorSave, LoginWithColonsSurvivesSaveAndOpenAndIsStoredProtected) {
    // A new link starts as an empty row that saving fills in.
    permanent.lines = {""};
    LinkEditorFields fields = Valid();
    fields.user = "joe";
    // The password holds both separators of the login, ":" and "|". Reading back must therefore
    // split at the right places, whatever the password contains.
    fields.password = "a:b|c";
    fields.title = "news; daily";
    ASSERT_EQ(Save(fields, 0), EditorField::None);
    EXPECT_EQ(tmp.Read("x.trc").find("a:b|c"), std::string::npos);
    EXPECT_NE(tmp.Read("x.trc").find("Dir=/dl/"), std::string::npos);  // the rest of the file stays
    const LinkEditorFields back = EditorFieldsOfLine(StoredLine(0));
    EXPECT_EQ(back.user, "joe");
    EXPECT_EQ(back.password, "a:b|c");
    EXPECT_EQ(back.url, "https://h/a.htm");
    EXPECT_EQ(back.title, "news; daily");
}

TEST_F(LinkEditorSave, FromEndRangeAndPostAreStoredAsTheLineFormatSays) {
    permanent.lines = {""};
    LinkEditorFields fields = Valid();
    fields.url = "http://h/q?a=1";
    fields.post = true;
    // A minus sign typed into the field means counting from the end, just like the tick. The line
    // keeps the sign, "-200|100", while the fields are left with "200" and the tick.
    fields.from = "-200";
    fields.range = "100";
    fields.level = 1;
    fields.mustContain = "x";
    ASSERT_EQ(Save(fields, 0), EditorField::None);
    const TPermanentLink link = ReadPermanentLink(StoredLine(0));
    EXPECT_EQ(link.address, "http://h/q??a=1");
    EXPECT_EQ(link.range, "-200|100");
    EXPECT_EQ(link.level, "1|x");
    EXPECT_EQ(fields.from, "200");
    EXPECT_TRUE(fields.fromEnd);
    const LinkEditorFields back = EditorFieldsOfLine(StoredLine(0));
    EXPECT_EQ(back.url, "http://h/q?a=1");
    EXPECT_TRUE(back.post);
    EXPECT_EQ(back.from, "200");
    EXPECT_TRUE(back.fromEnd);
}

TEST_F(LinkEditorSave, InvalidFieldsAreNamedAndNothingIsStored) {
    // Each function spoils a set of valid fields, so the field that gets the focus is the one that
    // was spoiled.
    struct Case {
        void (*spoil)(LinkEditorFields&);
        EditorField focus;
        MsgKind kind;
    } cases[] = {
        {[](LinkEditorFields& f) { f.url = "ftp://h/a"; }, EditorField::URL, MsgKind::Confirmation},
        {[](LinkEditorFields& f) { f.title.clear(); }, EditorField::Title, MsgKind::Confirmation},
        {[](LinkEditorFields& f) { f.save = "news/"; }, EditorField::Save, MsgKind::Confirmation},
        {[](LinkEditorFields& f) { f.range = "1x"; }, EditorField::Range, MsgKind::Information},
        {[](LinkEditorFields& f) {
             // The length is a valid number here, so the complaint has to be about the start.
             f.range = "5";
             f.from = "a";
         },
         EditorField::From, MsgKind::Information},
    };
    permanent.lines = {"http://h/old.htm;;Old;\"/o/\";0;0;0;;0;0;"};
    for (const Case& c : cases) {
        LinkEditorFields fields = Valid();
        c.spoil(fields);
        prompter.answers = {mrOk};
        EXPECT_EQ(Save(fields, 0), c.focus);
        // The prompter collects questions over all cases, so the newest is at the back, and the
        // one from the first case is still at index 0 after the loop.
        EXPECT_EQ(prompter.asked.back().kind, c.kind);
        EXPECT_EQ(permanent.lines[0], "http://h/old.htm;;Old;\"/o/\";0;0;0;;0;0;");
        // The section name is missing from the file, so a refused save has not written the list at
        // all, not even with the old line.
        EXPECT_EQ(tmp.Read("x.trc").find("LoadPermanent"), std::string::npos);
    }
    EXPECT_EQ(prompter.asked[0].text, "Invalid URL:\r\n'ftp://h/a'");
}

TEST_F(LinkEditorSave, NameClashAsksAndCancelKeepsTheEditorOpen) {
    permanent.lines = {"http://h/a.htm.bak;;Backup;\"" + tmp.dir() + "x/<date>/<name>\";0;0;0;;0;0;", ""};
    LinkEditorFields fields = Valid();
    fields.url = "http://h/a.htm";
    fields.save = tmp.dir() + "x/<date>/a.htm";
    prompter.answers = {mrCancel};
    EXPECT_EQ(Save(fields, 1), EditorField::Save);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              NameClashMessage("\r\n( Backup :\r\n     " + tmp.dir() + "x/<date>/<name> )", 'e'));
    EXPECT_EQ(permanent.lines[1], "");

    // With OK the clash is accepted and the link is stored. The file then holds both rows.
    prompter.answers = {mrOk};
    EXPECT_EQ(Save(fields, 1), EditorField::None);
    EXPECT_EQ(LoadPermanentLinks(trc, secrets).lines.size(), 2u);

    // Different directories do not clash.
    fields.save = tmp.dir() + "y/a.htm";
    permanent.lines[0] = "http://h/a.htm;;Other;\"" + tmp.dir() + "z/a.htm\";0;0;0;;0;0;";
    EXPECT_EQ(Save(fields, 1), EditorField::None);
    EXPECT_EQ(prompter.asked.size(), 2u);
}

TEST(PermanentRows, DeletingRowsTwoAndFourKeepsTheLettersWithTheirLines) {
    PermanentSection permanent{{"1", "2", "3", "4", "5"}, "aiiai"};
    // The rows are counted from 0, so {3, 1} takes out "4" and "2". The letters at the same places
    // go too, and "aiiai" becomes "aii"; cutting letters off the end would give "aii" as well for
    // this list but the lines would differ.
    DeletePermanentRows(permanent, {3, 1});
    EXPECT_EQ(permanent.lines, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(permanent.inactiveFlags, "aii");
}

TEST(PermanentRows, ActivatedBoxFollowsTheSelectedRows) {
    PermanentSection permanent{{"1", "2", "3"}, "ai"};  // the third letter is missing: active
    EXPECT_EQ(ActivationOf(permanent, {}), ActivationState::Disabled);
    EXPECT_EQ(ActivationOf(permanent, {0, 2}), ActivationState::Checked);
    EXPECT_EQ(ActivationOf(permanent, {0, 1}), ActivationState::Grayed);
    EXPECT_EQ(ActivationOf(permanent, {1}), ActivationState::Unchecked);
    // Row 2 had no letter, so the string grows from "ai" to "aii" and the letters of the other
    // rows stay.
    SetActivation(permanent, {2}, false);
    EXPECT_EQ(permanent.inactiveFlags, "aii");
    SetActivation(permanent, {1, 2}, true);
    EXPECT_EQ(permanent.inactiveFlags, "aaa");
}

}  // namespace
}  // namespace tramel
