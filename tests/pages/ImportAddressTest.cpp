// Addresses as they enter an import: what is refused and why, and the login an address carries taken
// out of it (and out of its title) to travel as the entry's login prefix.
#include "pages/import/ImportAddress.h"

#include <gtest/gtest.h>

#include "pages/import/ImportTexts.h"

namespace tramel {
namespace {

TEST(ImportAddress, AddressesTheTransfersFetchEnterWithTheirLoginTakenOut) {
    struct Case {
        std::string text, url, login;
    };
    const Case cases[] = {
        {"  http://h/page.html \r\n", "http://h/page.html", ""},
        {"HTTPS://h:8443/a?q=1#f", "HTTPS://h:8443/a?q=1#f", ""},
        {"ftp://h/pub/f.zip", "ftp://h/pub/f.zip", ""},
        {"file:///home/u/page.html", "file:///home/u/page.html", ""},
        {"http://user:pw@h:81/p", "http://h:81/p", "user:pw|"},
        {"http://a%40b:p%3Aw%40x@h/", "http://h/", "a@b:p:w@x|"},  // decoded, as a server reads them
        {"http://user@h/p?mail=x@y", "http://h/p?mail=x@y", ""},   // no password: no login
        {"http://user:@h/", "http://h/", ""},                      // an empty password neither
        {"ftp://u:p@h/d/", "ftp://h/d/", "u:p|"},
        {"user:pw|http://h/p", "http://h/p", "user:pw|"},          // the login prefix form
        {"user:pw|http://other:x@h/p", "http://h/p", "user:pw|"},  // the prefix wins
        {"http://h/p@q", "http://h/p@q", ""},                      // "@" in the path is not a login
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<EnteredAddress> entered = EnterAddress(c.text, 'e', why);
        ASSERT_TRUE(entered) << c.text << ": " << why;
        EXPECT_EQ(entered->url, c.url) << c.text;
        EXPECT_EQ(entered->login, c.login) << c.text;
    }
}

TEST(ImportAddress, WhatCannotBeImportedIsRefusedWithItsReasonInBothLanguages) {
    struct Case {
        std::string text;
        std::string englishWhy, germanWhy;
    };
    const Case cases[] = {
        {"", std::string(kNoAddressToImport.english), std::string(kNoAddressToImport.german)},
        {"  \r\n ", std::string(kNoAddressToImport.english), std::string(kNoAddressToImport.german)},
        {"htp://x", AddressNotImportedText("htp://x", kAddressSchemeNotFetched, 'e'),
         AddressNotImportedText("htp://x", kAddressSchemeNotFetched, 'g')},
        {"mailto:a@b", AddressNotImportedText("mailto:a@b", kAddressSchemeNotFetched, 'e'),
         AddressNotImportedText("mailto:a@b", kAddressSchemeNotFetched, 'g')},
        {"www.example.com", AddressNotImportedText("www.example.com", kAddressSchemeNotFetched, 'e'),
         AddressNotImportedText("www.example.com", kAddressSchemeNotFetched, 'g')},
        {"http://", AddressNotImportedText("http://", kAddressWithoutServer, 'e'),
         AddressNotImportedText("http://", kAddressWithoutServer, 'g')},
        // The message never shows the password.
        {"http://u:secret@/p", AddressNotImportedText("http:///p", kAddressWithoutServer, 'e'),
         AddressNotImportedText("http:///p", kAddressWithoutServer, 'g')},
        {"http://h/a\rb", AddressNotImportedText("http://h/a\rb", kAddressHasControlBytes, 'e'),
         AddressNotImportedText("http://h/a\rb", kAddressHasControlBytes, 'g')},
    };
    for (const Case& c : cases) {
        for (const auto& [lang, expected] : {std::pair{'e', c.englishWhy}, std::pair{'g', c.germanWhy}}) {
            std::string why;
            EXPECT_FALSE(EnterAddress(c.text, lang, why)) << c.text;
            EXPECT_EQ(why, expected) << c.text;
            EXPECT_EQ(why.find("secret"), std::string::npos);
        }
    }
    // An address longer than any server takes is refused, and shown by its start.
    const std::string longAddress = "http://h/" + std::string(kMaxAddressBytes, 'a');
    std::string why;
    EXPECT_FALSE(EnterAddress(longAddress, 'e', why));
    EXPECT_EQ(why, AddressNotImportedText(longAddress.substr(0, 200) + "...", kAddressTooLong, 'e'));
    EXPECT_TRUE(EnterAddress(longAddress.substr(0, kMaxAddressBytes), 'e', why));

    EXPECT_EQ(AddressNotImportedText("htp://x", kAddressSchemeNotFetched, 'e'),
              "The address\r\n   'htp://x'\r\ncannot be imported.\r\n"
              "Tramel loads addresses beginning with http://, https://, ftp:// or file: only.");
    // A control byte is shown, not sent to the dialog.
    EXPECT_EQ(AddressNotImportedText("a\rb", kAddressHasControlBytes, 'e').find("a\rb"), std::string::npos);
}

TEST(ImportAddress, TheTitleLosesTheLoginItsAddressCarried) {
    std::string why;
    const EnteredAddress inside = *EnterAddress("http://u:pw@h/", 'e', why);
    EXPECT_EQ(TitleWithoutLogin("http://u:pw@h/", inside), "http://h/");
    EXPECT_EQ(TitleWithoutLogin("My page", inside), "My page");
    const EnteredAddress prefixed = *EnterAddress("u:pw|http://h/", 'e', why);
    EXPECT_EQ(TitleWithoutLogin("u:pw|http://h/", prefixed), "http://h/");
}

}  // namespace
}  // namespace tramel
