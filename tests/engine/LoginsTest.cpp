/*
 * Checks a table of remembered logins and the prompting built on it. A test queues answers in a
 * scripted asker, calls getPassword with an address, and compares the returned "user:password|"
 * prefix and the recorded questions with what it expects. Each question takes one answer from the
 * front of the queue, so answers must be queued before the call that needs them.
 */
#include "engine/Logins.h"

#include <gtest/gtest.h>

#include <deque>

namespace tramel {
namespace {

// Answers the login questions from a queue (nothing: cancelled) and records what was asked.
class ScriptedAsker : public LoginAsker {
public:
    struct Question {
        std::string server;
        Login shown;
    };
    std::deque<std::optional<Login>> answers;
    std::vector<Question> asked;

    // The question is recorded before the queue is looked at, so an unexpected one is recorded
    // too. It fails the test and then counts as cancelled, because front() on an empty deque is
    // undefined.
    std::optional<Login> AskLogin(const std::string& server, const Login& remembered) override {
        asked.push_back({server, remembered});
        EXPECT_FALSE(answers.empty()) << "unexpected login question for " << server;
        if (answers.empty()) return std::nullopt;
        std::optional<Login> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

TEST(LoginTable, LooksServersUpWithoutCaseAndKeepsOneEntryPerServer) {
    LoginTable table;
    table.Remember("http://Host.example", {"u", "p"});
    table.Remember("ftp://files", {"f", "q"});
    ASSERT_NE(table.Find("HTTP://host.EXAMPLE"), nullptr);
    EXPECT_EQ(*table.Find("HTTP://host.EXAMPLE"), (Login{"u", "p"}));
    // The port belongs to the key, so the entry without one does not answer for port 8080.
    EXPECT_EQ(table.Find("http://host.example:8080"), nullptr);
    EXPECT_EQ(table.Find("http://other"), nullptr);

    // A third spelling of the same server replaces u/p with v and an empty password: the size
    // stays 2 and the ftp entry is untouched.
    table.Remember("http://HOST.example", {"v", ""});
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(*table.Find("http://host.example"), (Login{"v", ""}));
    EXPECT_EQ(*table.Find("ftp://FILES"), (Login{"f", "q"}));
}

struct PrefixCase {
    std::optional<Login> answer;
    std::string prefix;
};

TEST(Logins, PrefixOnlyForACompleteLoginGivenWithOk) {
    const PrefixCase cases[] = {
        {Login{"u", "p"}, "u:p|"}, {Login{"u", ""}, ""}, {Login{"", "p"}, ""},
        {Login{"", ""}, ""},       {std::nullopt, ""},
    };
    // A fresh asker and Logins for each case: a login remembered from the case before would
    // otherwise appear in the question, which must be shown empty here.
    for (const PrefixCase& c : cases) {
        ScriptedAsker asker;
        Logins logins(asker);
        asker.answers.push_back(c.answer);
        EXPECT_EQ(logins.getPassword("http://h/a.htm"), c.prefix);
        ASSERT_EQ(asker.asked.size(), 1u);
        EXPECT_EQ(asker.asked[0].server, "http://h");
        EXPECT_EQ(asker.asked[0].shown, Login{});
    }
}

TEST(Logins, LaterQuestionsForTheSameServerComeFilledIn) {
    ScriptedAsker asker;
    Logins logins(asker);
    // A remembered login only fills in the next question and does not replace it, so the second
    // call needs an answer of its own.
    asker.answers = {Login{"u", "p"}, Login{"u", "p"}, Login{"x", "y"}};
    EXPECT_EQ(logins.getPassword("http://Site.example/dir/a.htm"), "u:p|");
    EXPECT_EQ(logins.getPassword("HTTP://SITE.EXAMPLE/other.htm"), "u:p|");
    EXPECT_EQ(logins.getPassword("http://site.example:81/"), "x:y|");

    ASSERT_EQ(asker.asked.size(), 3u);
    // The server is named as the address spells it, although the lookup behind it ignores case.
    EXPECT_EQ(asker.asked[1].server, "HTTP://SITE.EXAMPLE");
    EXPECT_EQ(asker.asked[1].shown, (Login{"u", "p"}));
    EXPECT_EQ(asker.asked[2].server, "http://site.example:81");
    EXPECT_EQ(asker.asked[2].shown, Login{}) << "a server with a port is another server";
}

TEST(Logins, OkWithoutPasswordIsRememberedCancelChangesNothing) {
    ScriptedAsker asker;
    Logins logins(asker);
    // The remembered login goes from u without password, through a cancel, to u/p, through two
    // more cancels. Question 2 therefore still shows u alone and question 4 shows u/p.
    asker.answers = {Login{"u", ""}, std::nullopt, Login{"u", "p"}, std::nullopt, std::nullopt};
    EXPECT_EQ(logins.getPassword("ftp://files.example/pub/x.zip"), "");
    EXPECT_EQ(logins.getPassword("ftp://files.example/pub/y.zip"), "");
    EXPECT_EQ(logins.getPassword("ftp://files.example/"), "u:p|");
    // A cancel gives no prefix even though u/p is remembered by now.
    EXPECT_EQ(logins.getPassword("ftp://files.example/"), "");
    EXPECT_EQ(logins.getPassword("ftp://files.example/"), "");

    EXPECT_EQ(asker.asked[1].shown, (Login{"u", ""}));
    EXPECT_EQ(asker.asked[2].shown, (Login{"u", ""})) << "a cancel keeps what was remembered";
    EXPECT_EQ(asker.asked[4].shown, (Login{"u", "p"}));
    EXPECT_EQ(logins.Table().size(), 1u);
}

TEST(Logins, HttpsServersAreKeptApartFromHttp) {
    ScriptedAsker asker;
    Logins logins(asker);
    asker.answers = {Login{"a", "1"}, Login{"b", "2"}};
    EXPECT_EQ(logins.getPassword("https://h/x"), "a:1|");
    EXPECT_EQ(logins.getPassword("http://h/x"), "b:2|");
    EXPECT_EQ(asker.asked[0].server, "https://h");
    EXPECT_EQ(asker.asked[1].shown, Login{});
}

}  // namespace
}  // namespace tramel
