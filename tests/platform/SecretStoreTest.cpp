/*
 * Checks that secrets are stored as marked, encrypted text and can be read back only with the same
 * key file. Protecting makes the key when it is first needed, while revealing never makes one. A
 * value without the marker passes through unchanged, and one that can't be opened gives an empty
 * optional.
 */
#include "platform/SecretStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(SecretStore, RoundTripCreatesPrivateKeyOnFirstUse) {
    test::TempDir dir;
    auto keyFile = dir.path() / "Marquil" / "tramel.key";
    SecretStore store(keyFile);
    // Constructing the store creates no file; the first Protect does, together with the missing
    // folder.
    EXPECT_FALSE(std::filesystem::exists(keyFile));

    std::string stored = store.Protect("s3cret:pass|word");
    EXPECT_TRUE(stored.starts_with("enc:"));
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_TRUE(SecretStore::IsProtected(stored));
    EXPECT_EQ(store.Reveal(stored), "s3cret:pass|word");

    struct stat info {};
    ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // a second store on the same key file reads it; two protections of one secret differ (random nonce)
    SecretStore again(keyFile);
    EXPECT_EQ(again.Reveal(stored), "s3cret:pass|word");
    EXPECT_NE(again.Protect("s3cret:pass|word"), stored);
    // An empty secret comes back as an empty string, which differs from the empty optional of a
    // failure.
    EXPECT_EQ(store.Reveal(store.Protect("")), "");
}

TEST(SecretStore, PlainValuesAreReadAsTheyAre) {
    test::TempDir dir;
    SecretStore store(dir.path() / "tramel.key");
    EXPECT_FALSE(SecretStore::IsProtected("user:pw"));
    EXPECT_EQ(store.Reveal("user:pw"), "user:pw");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tramel.key"));  // reading made no key
}

TEST(SecretStore, ValuesThatCannotBeOpenedGiveNothing) {
    test::TempDir dir;
    SecretStore mine(dir.path() / "a.key");
    SecretStore other(dir.path() / "b.key");
    std::string stored = mine.Protect("pw");

    EXPECT_FALSE(other.Reveal(stored));                                 // another key
    EXPECT_FALSE(SecretStore(dir.path() / "lost.key").Reveal(stored));  // no key at all
    std::string tampered = stored;
    // The replacement depends on the present character, so the text differs from the stored one in
    // any case.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(mine.Reveal(tampered));
    EXPECT_FALSE(mine.Reveal("enc:not base64!"));
    EXPECT_FALSE(mine.Reveal("enc:"));
}

}  // namespace
}  // namespace tramel
