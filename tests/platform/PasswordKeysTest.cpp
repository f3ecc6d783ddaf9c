/*
 * Checks when the password key moves between key file and keyring, using an in-memory keyring that
 * can be told to fail. A SecretStore owns its keyring and takes it along when it ends, so the
 * contents live outside, in the test, where several stores can share them as successive runs
 * would. The tests then look at which passwords can be revealed, whether the key file still
 * exists, and which notes were given. The rule behind them is that the file may go only once the
 * keyring is seen to hold the same key.
 */
#include "platform/PasswordKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyFile.h"
#include "platform/SecretStore.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// What a keyring holds; it outlives the runs that use it.
struct KeyringContents {
    // Empty means that the keyring works but has no key yet, which Read reports as Absent and not
    // as Unavailable.
    std::optional<SecretBytes> kept;
    int reads = 0;
};

// A keyring that keeps what it is given, unless told to fail in one of the ways a real one can.
struct ScriptedKeyring : KeyVault {
    // Keeps a reference, so the contents must be declared before the store that comes to own this
    // keyring, as the tests do.
    explicit ScriptedKeyring(KeyringContents& contents) : contents(contents) {}
    KeyringContents& contents;
    bool unavailable = false;
    bool refusesWrites = false;
    bool losesWrites = false;
    bool changesWrites = false;

    Lookup Read() override {
        // Counted before any failure is returned, so that a test can also see how often an
        // unavailable keyring was asked.
        ++contents.reads;
        if (unavailable) return {Answer::Unavailable, {}, "no keyring here"};
        if (!contents.kept) return {Answer::Absent, {}, {}};
        return {Answer::Found, *contents.kept, {}};
    }
    std::string Write(const SecretBytes& key) override {
        // The returned text is the reason for a failure; an empty string claims success.
        if (unavailable || refusesWrites) return "the keyring is locked";
        // Claims success and keeps nothing. A store that went by the return value alone would now
        // delete the only copy of the key.
        if (losesWrites) return {};
        contents.kept = key;
        // Flips one bit of the first byte. The write succeeds and a key is found afterwards, so
        // only comparing it with the original shows the damage.
        if (changesWrites) contents.kept->front() ^= 1;
        return {};
    }
};

struct KeyringCase {
    std::string name;
    void (*script)(ScriptedKeyring&);
    friend void PrintTo(const KeyringCase& keyringCase, std::ostream* out) { *out << keyringCase.name; }
};

// A key file made by an earlier version (no keyring), holding the key of one stored password.
struct EarlierStart {
    // Members are built from top to bottom: the directory, the path, then the file as a side
    // effect of Protect, and last the key read from it. Another order would dereference a key that
    // is not there.
    test::TempDir dir;
    fs::path keyFile = dir.path() / "tramel.key";
    std::string stored = SecretStore(keyFile).Protect("pw");
    SecretBytes fileKey = *ReadKeyFile(keyFile);
};

class KeyringFailure : public testing::TestWithParam<KeyringCase> {};

TEST_P(KeyringFailure, KeepsTheKeyFileAndItsPasswords) {
    EarlierStart earlier;
    KeyringContents contents;
    auto keyring = std::make_unique<ScriptedKeyring>(contents);
    // The flags have to be set now, since the next lines move the keyring into the store and leave
    // this pointer null.
    GetParam().script(*keyring);
    std::vector<std::string> notes;
    SecretStore store(earlier.keyFile, std::move(keyring));
    store.OnNote([&](const std::string& text) { notes.push_back(text); });

    EXPECT_EQ(store.Reveal(earlier.stored), "pw");
    EXPECT_EQ(ReadKeyFile(earlier.keyFile), earlier.fileKey);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("keyring is not used"), std::string::npos) << notes[0];
    EXPECT_EQ(SecretStore(earlier.keyFile).Reveal(store.Protect("new")),
              "new");  // still under the file's key
}

INSTANTIATE_TEST_SUITE_P(
    PasswordKeys, KeyringFailure,
    testing::Values(KeyringCase{"Unavailable", [](ScriptedKeyring& k) { k.unavailable = true; }},
                    KeyringCase{"RefusesTheWrite", [](ScriptedKeyring& k) { k.refusesWrites = true; }},
                    KeyringCase{"LosesTheWrite", [](ScriptedKeyring& k) { k.losesWrites = true; }},
                    KeyringCase{"GivesBackAnotherKey", [](ScriptedKeyring& k) { k.changesWrites = true; }}),
    [](const testing::TestParamInfo<KeyringCase>& info) { return info.param.name; });

TEST(PasswordKeys, KeyFileMovesIntoTheKeyringOnce) {
    EarlierStart earlier;
    KeyringContents keyring;
    SecretStore store(earlier.keyFile, std::make_unique<ScriptedKeyring>(keyring));

    EXPECT_EQ(store.Reveal(earlier.stored), "pw");
    EXPECT_FALSE(fs::exists(earlier.keyFile));
    EXPECT_EQ(keyring.kept, earlier.fileKey);
    // The count is taken here and not fixed in the test, because moving the key may need more than
    // one read.
    const int readsAfterMove = keyring.reads;
    EXPECT_EQ(store.Reveal(store.Protect("again")), "again");
    EXPECT_EQ(keyring.reads, readsAfterMove);  // the key is asked for once per run
    // A second run with the same contents: no file is left, so the password opens only if the
    // moved key is read from the keyring.
    EXPECT_EQ(SecretStore(earlier.keyFile, std::make_unique<ScriptedKeyring>(keyring)).Reveal(earlier.stored),
              "pw");
    EXPECT_FALSE(fs::exists(earlier.keyFile));
}

TEST(PasswordKeys, FirstKeyIsMadeOnlyWhenProtectingAndEndsInTheKeyring) {
    test::TempDir dir;
    const fs::path keyFile = dir.path() / "tramel.key";
    KeyringContents keyring;
    SecretStore store(keyFile, std::make_unique<ScriptedKeyring>(keyring));

    // No key exists yet, so nothing can be opened. Reveal must return empty without making a key
    // in either place, as a new key could not open text sealed before it; making one is left to
    // Protect.
    EXPECT_FALSE(store.Reveal("enc:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    EXPECT_FALSE(keyring.kept);
    EXPECT_FALSE(fs::exists(keyFile));
    std::string stored = store.Protect("pw");
    EXPECT_TRUE(keyring.kept);
    EXPECT_FALSE(fs::exists(keyFile));
    EXPECT_EQ(SecretStore(keyFile, std::make_unique<ScriptedKeyring>(keyring)).Reveal(stored), "pw");
}

// A key file that differs from the keyring's was made in a run that could not reach the keyring:
// passwords stored then are under it, and those stored before under the keyring's key.
TEST(PasswordKeys, KeyFileMadeWhileTheKeyringWasAwayIsKeptBesideIt) {
    test::TempDir dir;
    const fs::path keyFile = dir.path() / "tramel.key";
    KeyringContents keyring;
    // Two runs make two different keys: the first puts its key in the keyring and leaves no file,
    // the second knows no keyring and so makes a file.
    std::string beforeAway = SecretStore(keyFile, std::make_unique<ScriptedKeyring>(keyring)).Protect("old");
    std::string whileAway = SecretStore(keyFile).Protect("new");

    std::vector<std::string> notes;
    SecretStore store(keyFile, std::make_unique<ScriptedKeyring>(keyring));
    store.OnNote([&](const std::string& text) { notes.push_back(text); });
    // One store opens both texts, so Reveal cannot stop at the keyring's key when the file holds
    // another.
    EXPECT_EQ(store.Reveal(beforeAway), "old");
    EXPECT_EQ(store.Reveal(whileAway), "new");
    // The file is the only place where the second key is kept; removing it would lose the password
    // stored under it.
    EXPECT_TRUE(fs::exists(keyFile));
    EXPECT_EQ(notes.size(), 1u);

    // what is stored now is under the keyring's key
    std::string now = store.Protect("x");
    // No file exists at this other path, so this store has the keyring's key alone; opening the
    // text proves which key sealed it.
    EXPECT_EQ(
        SecretStore(dir.path() / "elsewhere.key", std::make_unique<ScriptedKeyring>(keyring)).Reveal(now),
        "x");
}

TEST(PasswordKeys, LeftoverKeyFileEqualToTheKeyringsIsRemoved) {
    EarlierStart earlier;
    // The state after a move that wrote the key to the keyring but did not get as far as removing
    // the file.
    KeyringContents keyring{earlier.fileKey};
    SecretStore store(earlier.keyFile, std::make_unique<ScriptedKeyring>(keyring));
    EXPECT_EQ(store.Reveal(earlier.stored), "pw");
    EXPECT_FALSE(fs::exists(earlier.keyFile));
}

TEST(PasswordKeys, NotesGivenBeforeTheSinkReachIt) {
    EarlierStart earlier;
    KeyringContents contents;
    auto keyring = std::make_unique<ScriptedKeyring>(contents);
    keyring->unavailable = true;
    SecretStore store(earlier.keyFile, std::move(keyring));
    EXPECT_EQ(store.Reveal(earlier.stored), "pw");
    EXPECT_EQ(store.Reveal(earlier.stored), "pw");
    EXPECT_EQ(contents.reads, 1);  // a keyring that cannot be used is not asked again

    std::vector<std::string> notes;
    // The failure came up during the Reveal calls, when there was no sink. The note must have been
    // held and be delivered by OnNote itself, as no other call precedes the check, and two Reveals
    // must still give one note.
    store.OnNote([&](const std::string& text) { notes.push_back(text); });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("no keyring here"), std::string::npos);
}

}  // namespace
}  // namespace tramel
