// The texts of the browser link: what is cut out of replies, how addresses are handed over, which name
// a browser answers as, how the desktop's commands are split, which addresses may start a browser.
#include <gtest/gtest.h>

#include "platform/BrowserLinkText.h"
#include "platform/Shell.h"

namespace tramel {
namespace {

// An empty start mark means the beginning of the text and an empty stop mark its end, while a mark
// that is given but not found yields an empty result. With the same quote as both marks, the stop
// must be looked for after the start, or the first case would give nothing.
TEST(BrowserLinkText, TextBetween) {
    struct Case {
        std::string text, start, stop, expected;
    };
    const std::string longAddress = "http://a/" + std::string(400, 'x') + ".htm";
    for (const Case& c : std::vector<Case>{
             {"\"http://a/b.htm\",\"T\"", "\"", "\"", "http://a/b.htm"},
             {"abc", "", "", "abc"},
             {"abc", "", "c", "ab"},
             {"abc", "x", "", ""},
             {"abc", "a", "x", ""},
             {"Viewer - [Page B]", "[", "]", "Page B"},
             // An address longer than a short line is read whole.
             {"\"" + longAddress + "\",\"T\"", "\"", "\"", longAddress},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextBetween(c.text, c.start, c.stop), c.expected);
    }
}

TEST(BrowserLinkText, NormalizeBrowserURL) {
    for (const auto& [address, expected] : std::vector<std::pair<std::string, std::string>>{
             {"http://host", "http://host/"},
             {"HTTP://Host/A.htm", "http://Host/A.htm"},
             {"file:///C:/x/a.htm", "file:///C:/x/a.htm"},
             {"file:///home/u/a.htm", "file:///home/u/a.htm"},
             {"mailto:someone", "mailto:someone"},
             {"host/a.htm", "http:///host/a.htm"},
             {"https://h/x?y=1", "https://h/x?y=1"},
         }) {
        EXPECT_EQ(NormalizeBrowserURL(address), expected) << address;
    }
}

// Folder and arguments are dropped before the cut at the first dot, so "/opt/a.b.exe" gives "a"
// and ".hidden" gives an empty name.
TEST(BrowserLinkText, ServiceNameIsTheProgramsFileNameUpToItsFirstDot) {
    for (const auto& [command, service] : std::vector<std::pair<std::string, std::string>>{
             {"/opt/Tools/Viewer/viewer.exe", "viewer"},
             {"/opt/a.b.exe", "a"},
             {"/usr/bin/firefox", "firefox"},
             {"\"/opt/my browser/br.sh\" --new-window", "br"},
             {"viewer -n", "viewer"},
             {"", ""},
             {"/opt/.hidden", ""},
         }) {
        EXPECT_EQ(BrowserServiceName(command), service) << command;
    }
}

TEST(BrowserLinkText, ErrorReplyCodeIsFourBytesInHexWithoutLeadingZeros) {
    // Each byte loses its own leading zero: FF 01 00 1A becomes "FF", "1", "0", "1A", and the
    // fifth byte is left out. The length 5 is passed because the zero byte would otherwise end the
    // string.
    EXPECT_EQ(ErrorReplyCode(std::string("\xFF\x01\x00\x1A\x33", 5)), "FF101A");
    EXPECT_EQ(ErrorReplyCode("\xFF"), "FF");
}

TEST(Shell, SplitDesktopCommand) {
    using Args = std::vector<std::string>;
    // Blanks split and double quotes group, with backslash escapes inside them; "$(" and ";" have
    // no special meaning. An argument whose quote is never closed is dropped, but those before it
    // stay.
    for (const auto& [command, arguments] : std::vector<std::pair<std::string, Args>>{
             {"viewer", {"viewer"}},
             {"  /usr/bin/viewer  -n\t%u ", {"/usr/bin/viewer", "-n", "%u"}},
             {"\"/opt/my viewer/viewer\" -n", {"/opt/my viewer/viewer", "-n"}},
             {R"("a \"b\" \\ \$c")", {R"(a "b" \ $c)"}},
             {"viewer $(touch x) ; rm -rf y", {"viewer", "$(touch", "x)", ";", "rm", "-rf", "y"}},
             {"viewer \"unclosed", {"viewer"}},
             {"", {}},
         }) {
        EXPECT_EQ(SplitDesktopCommand(command), arguments) << command;
    }
}

TEST(Shell, QuotedArgumentIsReadBackAsOneArgument) {
    for (const std::string path : {"/usr/bin/firefox", "/opt/my browser/b", "/o/a\"b\\c$d`e", "/t/\tx"}) {
        EXPECT_EQ(SplitDesktopCommand(QuotedCommandArgument(path)), std::vector<std::string>{path}) << path;
    }
    EXPECT_EQ(QuotedCommandArgument("/usr/bin/firefox"), "/usr/bin/firefox");
}

TEST(Shell, WithoutFieldCodes) {
    EXPECT_EQ(WithoutFieldCodes("/usr/bin/viewer -n %U"), "/usr/bin/viewer -n");
    // Both blanks around a code in the middle stay, whereas a blank left at the end is trimmed.
    EXPECT_EQ(WithoutFieldCodes("\"/opt/v w/viewer\" %f --x"), "\"/opt/v w/viewer\"  --x");
    EXPECT_EQ(WithoutFieldCodes("viewer 100%% %u"), "viewer 100%");
}

TEST(Shell, OnlyWebFtpAndFileAddressesStartAViewer) {
    for (const std::string address : {"http://a/", "HTTPS://a/", "ftp://a/x", "file:///x.htm", "FILE:/x"})
        EXPECT_TRUE(IsViewableAddress(address)) << address;
    // "ftps:/x" shows that a known scheme must be followed directly by its colon, and a leading
    // dash could be read as an option by the started program.
    for (const std::string address :
         {"--foo=bar", "-n", "javascript:x", "mailto:a", "/etc/passwd", "", "ftps:/x"})
        EXPECT_FALSE(IsViewableAddress(address)) << address;
}

}  // namespace
}  // namespace tramel
