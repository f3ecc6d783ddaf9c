#include "engine/EntryRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/LocalNames.h"

namespace tramel {
namespace {

// Fills the fields with values that stand out from empty ones, so a field forgotten in a
// conversion shows up as a difference.
TLinkEntry Entry(const std::string& address) {
    TLinkEntry e;
    e.address = address;
    e.referer = "http://h/";
    e.compareFile = "/dl/old.zip";
    e.target = "/dl/f.zip";
    e.overwrite = true;
    e.freshness = "1";
    // These four arrive in the record as resume, fromEnd, saved and remaining, in this order.
    e.range = {true, true, 1000, 2000};
    e.level = 2;
    e.levelExtra = "must";
    e.thumbnails = true;
    e.linkTable = std::make_shared<const EntryLinkTable>(EntryLinkTable{{"a"}, {"b"}, {"c"}});
    return e;
}

// The login is what stands before the "|", and its first colon ends the user name: "joe:pa:ss"
// gives the user "joe" and the password "pa:ss".
TEST(EntryRecordTest, TheRecordOfAnEntryTakesTheLoginApartAndSharesTheTable) {
    struct Case {
        std::string address, url, user, password;
    } cases[] = {
        {"http://h/f.zip", "http://h/f.zip", "", ""},
        {"joe:pa:ss|http://h/f.zip", "http://h/f.zip", "joe", "pa:ss"},
        {"joe|ftp://h/f.zip", "ftp://h/f.zip", "joe", ""},
    };
    for (const Case& c : cases) {
        const TLinkEntry entry = Entry(c.address);
        const TDownload record = DownloadOfEntry(entry);
        EXPECT_EQ(record.URL, c.url);
        EXPECT_EQ(record.user, c.user);
        EXPECT_EQ(record.password, c.password);
        EXPECT_EQ(record.referer, "http://h/");
        EXPECT_EQ(record.compareFile, "/dl/old.zip");
        EXPECT_EQ(record.target, "/dl/f.zip");
        EXPECT_TRUE(record.overwrite);
        EXPECT_EQ(record.freshness, Freshness("1"));
        EXPECT_TRUE(record.resume);
        EXPECT_TRUE(record.fromEnd);
        EXPECT_EQ(record.saved, 1000);
        EXPECT_EQ(record.remaining, 2000);
        EXPECT_EQ(record.level, 2);
        EXPECT_EQ(record.levelExtra, "must");
        EXPECT_TRUE(record.thumbnails);
        // Comparing shared pointers compares addresses, so an equal copy of the table would fail
        // here.
        EXPECT_EQ(record.linkTable, entry.linkTable) << "the same object, not a copy";
    }
}

TEST(EntryRecordTest, ADirectoryTargetWithTheDateFlagGetsTheDateDirectory) {
    TLinkEntry entry = Entry("http://h/f.zip");
    entry.target = "/dl/imp/";
    entry.dateDir = true;
    EXPECT_EQ(DownloadOfEntry(entry).target, DateDirTarget("/dl/imp/", true));
    // Guards the line above, which would also hold if DateDirTarget returned its argument
    // unchanged.
    EXPECT_NE(DownloadOfEntry(entry).target, "/dl/imp/");
}

TEST(EntryRecordTest, PutBackEntryOfAResumedTransfer) {
    TDownload record = DownloadOfEntry(Entry("user:secret|http://h/f.zip"));
    record.fromEnd = false;
    record.freshness = Freshness("0");
    record.level = 0;
    record.levelExtra.clear();
    record.thumbnails = false;
    const TLinkEntry back = PutBackEntry(record);
    EXPECT_EQ(WriteLinkEntry(back),
              "\"user:secret|http://h/f.zip\";\"http://h/\";;\"/dl/f.zip\";0;1;0;(1000|2000;0;0")
        << "the login, no compare file, no link table";
    EXPECT_FALSE(back.linkTable);
}

// A retried or put-off transfer keeps the login it was started with, so its site does not refuse it.
TEST(EntryRecordTest, PutBackEntryKeepsTheLogin) {
    for (const std::string address : {"http://h/f.zip", "joe:pa:ss|http://h/f.zip", "joe:|ftp://h/f.zip"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(PutBackEntry(DownloadOfEntry(Entry(address))).address, address);
    }
}

// The address contains a semicolon, which is also the field separator of the written line, so
// reading it back works only if the quotes protect it.
TEST(EntryRecordTest, PutBackEntryReadsBackWhole) {
    TDownload record = DownloadOfEntry(Entry("http://h/a;jsessionid=1"));
    const TLinkEntry back = PutBackEntry(record);
    EXPECT_EQ(ParseLinkEntry(WriteLinkEntry(back)), back);
    // What must come back is the original entry less the two fields cleared here; the address has
    // no login to lose.
    TLinkEntry expected = Entry("http://h/a;jsessionid=1");
    expected.compareFile.clear();
    expected.linkTable = nullptr;
    EXPECT_EQ(back, expected);
}

}  // namespace
}  // namespace tramel
