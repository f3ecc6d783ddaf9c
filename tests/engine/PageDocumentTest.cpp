/*
 * Checks which files count as pages whose addresses are to be read: either the first
 * kPageSniffBytes bytes or the file name is enough.
 */
#include "engine/PageDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace tramel {
namespace {

TEST(PageDocument, TheFirstBytesOrTheNameMakeAPage) {
    // The bracket takes the first of the last four sniffed bytes, so only "htm" still fits and the
    // "l" falls outside. Without the bracket, as in the next sample, "html" ends exactly on the
    // limit.
    const std::string late = std::string(kPageSniffBytes - 4, ' ') + "<html>";  // "html" ends past the sniff
    const std::string just = std::string(kPageSniffBytes - 4, ' ') + "html";
    struct Case {
        std::string bytes;
        std::string path;
        bool page;
    } cases[] = {
        {"<HTML><body>hi</body>", "/dl/site/data.bin", true},
        {"<!doctype html>", "/dl/site/noext", true},
        {"plain text", "/dl/site/a.htm", true},
        {"plain text", "/dl/site/A.HTML", true},
        {"plain text", "/dl/site/search.cgi", true},
        {"plain text", "/dl/site/index.asp", true},
        {"plain text", "/dl/site/notes.txt", false},
        {just, "/dl/site/big.txt", true},
        {late, "/dl/site/big.txt", false},
        {late, "/dl/site/big.htm", true},
        {"", "/dl/site/cached.html", true},  // content not read: the name decides
        {"", "/dl/site/cached.zip", false},
        {"a{b:c}", "/dl/site/x.html-img/main.CSS", true},  // its addresses are read too
        {"a{b:c}", "/dl/site/main.css.txt", false},
    };
    // Only 20 bytes go into the message, since two samples are longer than the whole sniff.
    for (const Case& c : cases)
        EXPECT_EQ(IsPageDocument(c.bytes, c.path), c.page) << c.path << " " << c.bytes.substr(0, 20);
}

}  // namespace
}  // namespace tramel
