/*
 * Fixes how addresses are taken apart and converted: into their parts, into file name, directory
 * and server, into local paths, and through the unescaping of percent codes and "&amp;". The
 * functions work on the text alone and accept incomplete or odd addresses, so many rows record
 * what comes out of input that follows no standard. Positions count from 1 in PosN, with 0 for not
 * found, unlike the offsets of std::string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/UrlHtml.h"

namespace tramel {
namespace {

// A positive n counts from the front, a negative one from the back, and matches may overlap: "aa"
// occurs twice in "aaa". Running out of matches gives the length plus 1 going forward ("a/b/c"
// gives 6) but 0 going backward, so a caller must test for the end that fits its direction.
TEST(UrlSplit, PosN) {
    struct Case {
        const char* sub;
        const char* text;
        int n;
        size_t pos;
    } cases[] = {
        {"/", "a/b/c", 1, 2},  {"/", "a/b/c", 2, 4},  {"/", "a/b/c", 3, 6}, {"/", "a/b/c", -1, 4},
        {"/", "a/b/c", -2, 2}, {"/", "a/b/c", -3, 0}, {"/", "a/b/c", 0, 0}, {"aa", "aaa", 2, 2},
        {"aa", "aaa", -2, 1},  {"", "abc", 1, 4},     {"", "abc", -1, 0},   {"/", "/", -2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PosN(c.sub, c.text, c.n), c.pos) << c.sub << " in " << c.text << " #" << c.n;
}

// The last "@" before the path ends the user part, so "a@b:c@d/e" has user "a@b", password "c" and
// host "d". An address starting with "/" counts as http without a host. After "http:" or "https:"
// without "//" no host is read either, and in "http:x/y" the "x" is lost. A bare "h:80" is a host
// with a port, not a protocol.
TEST(UrlSplit, SplitURL) {
    struct Case {
        const char* url;
        UrlParts parts;  // protocol, user, password, host, port, path
    } cases[] = {
        {"", {}},
        {"http://user:pw@host:8080/dir/x.htm", {"http", "user", "pw", "host", "8080", "/dir/x.htm"}},
        {"ftp://u@h/x", {"ftp", "u", "", "h", "", "/x"}},
        {"http://h", {"http", "", "", "h", "", ""}},
        {"HTTPS://H/p?a=/b", {"HTTPS", "", "", "H", "", "/p?a=/b"}},
        {"/dir/x.htm", {"http", "", "", "", "", "/dir/x.htm"}},
        {"//host/x", {"http", "", "", "", "", "/host/x"}},  // the rest starts at the second character
        {"/", {"http", "", "", "", "", ""}},
        {"HTTP:/x", {"http", "", "", "", "", "/x"}},
        {"http:x.htm", {"http", "", "", "", "", "x.htm"}},
        {"http:x/y", {"http", "", "", "", "", "/y"}},
        {"https:/x", {"https", "", "", "", "", "/x"}},
        {"https:x.htm", {"https", "", "", "", "", "x.htm"}},
        {"https:x/y", {"https", "", "", "", "", "/y"}},
        {"mailto:a@b.c", {"mailto", "a", "", "b.c", "", ""}},
        {"h:80", {"", "", "", "h", "80", ""}},
        {"u:p@h", {"", "u", "p", "h", "", ""}},
        {"a@b:c@d/e", {"", "a@b", "c", "d", "", "/e"}},
        {"www.x.de/a", {"", "", "", "www.x.de", "", "/a"}},
    };
    for (const auto& c : cases) {
        const UrlParts parts = SplitURL(c.url);
        // The parts are written out one by one so that a failure shows which of them went wrong.
        EXPECT_EQ(parts, c.parts) << c.url << " -> " << parts.protocol << "|" << parts.user << "|"
                                  << parts.password << "|" << parts.host << "|" << parts.port << "|"
                                  << parts.path;
    }
}

// The text after the last slash is taken first, and "?", "#" or ";" end the name only after that,
// which is why a slash in the query yields "2". If nothing remains, or just "." or "..", the
// default name is used, and "document.htm" when that is empty too.
TEST(UrlSplit, FileNameOfURL) {
    struct Case {
        const char* url;
        const char* defaultName;
        const char* name;
    } cases[] = {
        {"http://h/dir/", "", "document.htm"},
        {"http://h/a.cgi?x=1/2", "", "2"},  // the last "/" lies in the query
        {"http://h", "", "document.htm"},
        {"", "index.html", "index.html"},
        {"http://h/", "index.html", "index.html"},
        {"http://h/a.htm?x=y", "", "a.htm"},
        {"http://h/a.htm#top", "", "a.htm"},
        {"http://h/a.htm;jsessionid=1", "", "a.htm"},
        {"http://h/#x", "", "document.htm"},
        {"http://h/?a=b", "", "document.htm"},
        {"a.htm", "", "a.htm"},
        {"dir\\x.htm", "", "x.htm"},
        {"https://h/x.gif", "", "x.gif"},
        {"https:/d/x.gif", "", "x.gif"},
        {"ftp://u:p@h/pub/f.zip", "", "f.zip"},
        {"http://h/..", "", "document.htm"},
        {"http://h/d/.", "", "document.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameOfURL(c.url, c.defaultName), c.name) << c.url;
}

// The result ends with a slash: one is added when nothing follows the host, otherwise the text is
// cut after the last slash, even one in the query. The two slashes behind the protocol must not
// count as that last slash.
TEST(UrlSplit, DirOfURL) {
    struct Case {
        const char* url;
        const char* dir;
    } cases[] = {
        {"", ""},
        {"http://h", "http://h/"},
        {"http://h/", "http://h/"},
        {"http://h/a/b.htm", "http://h/a/"},
        {"http://h/a.cgi?x=1/2", "http://h/a.cgi?x=1/"},
        {"https://h", "https://h/"},  // the second slash of "https://" is at position 8
        {"HTTPS://h/x", "HTTPS://h/"},
        {"https://h/a/b", "https://h/a/"},
        {"ftp://h", "ftp://h/"},
    };
    for (const auto& c : cases) EXPECT_EQ(DirOfURL(c.url), c.dir) << c.url;
}

// The port stays part of the server and the case is kept. Without "://" the text comes back whole.
TEST(UrlSplit, ServerOfURL) {
    struct Case {
        const char* url;
        const char* server;
    } cases[] = {
        {"ftp://h/x", "ftp://h"},
        {"http://h:80/a/b", "http://h:80"},
        {"HTTP://H/x", "HTTP://H"},
        {"https://h/x/y", "https://h"},
        {"Https://h", "Https://h"},
        {"http://h", "http://h"},
        {"mailto:x@y/z", "mailto:x@y/z"},
        {"/a/b", "/a/b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerOfURL(c.url), c.server) << c.url;
}

// However many slashes follow "file:", the path begins with exactly one.
TEST(UrlSplit, FileURLToPath) {
    struct Case {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:///home/u/x.htm", "/home/u/x.htm"},
        {"FILE://///tmp/a", "/tmp/a"},
        {"file:///C|/web/x.htm", "/C:/web/x.htm"},  // drive letters of old data keep the root
        {"file:///", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileURLToPath(c.url), c.path) << c.url;
}

// An empty result is distinct from the path "/", so callers can tell a wrong address from the root
// directory. "file:" must stand at the very start and needs slashes after it.
TEST(UrlSplit, FileURLToPathOfATextThatIsNoFileAddressIsAnError) {
    for (const char* text : {"", "/tmp/a", "file", "file:", "http://h/x", "x/file:///a"})
        EXPECT_EQ(FileURLToPath(text), std::nullopt) << text;
}

// Percent codes are resolved before "&amp;", so "%26amp;" first becomes "&amp;" and then "&". The
// cut to 1000 bytes means that a longer address comes back incomplete.
TEST(UrlSplit, Escapes) {
    struct Case {
        std::string text;
        std::string unescaped;
    } cases[] = {
        {"a%5Bb%5D", "a(b)"},
        {"a%20b%2c%2C", "a b%2c,"},  // upper case escapes only
        {"%21%23%26%27%28%29%3D%5F%7C%7E", "!#&'()=_|~"},
        {"x&amp;amp;y", "x&y"},
        {"%26amp;", "&"},
        {std::string(1500, 'a'), std::string(1000, 'a')},
        {std::string(1000, 'a') + "%20&amp;", std::string(1000, 'a')},  // what lies past the cut stays out
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeURL(c.text), c.unescaped) << c.text;
    // The replacement is repeated: "&amp;amp;" turns into "&amp;" and that into "&".
    EXPECT_EQ(AmpToChar("a&amp;amp;b&amp;c"), "a&b&c");
}

// Line breaks are replaced one for one, so "\r\n" gives two blanks and the length does not change.
// StripMark takes off a single leading "o" or "k" and leaves an unmarked address alone.
TEST(UrlSplit, SmallConversions) {
    EXPECT_EQ(SlashToBackslash("a/b/"), "a\\b\\");
    EXPECT_EQ(BackslashToSlash("a\\b\\"), "a/b/");
    EXPECT_EQ(LineBreaksToSpaces("a\r\nb\nc"), "a  b c");
    EXPECT_EQ(StripMark("ohttp://x"), "http://x");
    EXPECT_EQ(StripMark("khttp://x"), "http://x");
    EXPECT_EQ(StripMark("http://x"), "http://x");
    EXPECT_EQ(StripMark(""), "");
}

}  // namespace
}  // namespace tramel
