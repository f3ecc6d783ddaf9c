/*
 * Checks the password store with a real desktop keyring in front of its key file. Each test first
 * puts up a private bus, so that the keyring client created later talks to that bus and not to the
 * user's. It then builds short-lived stores, each standing for one run of the program, and
 * compares what they reveal with what the key file and the keyring hold. The parameterized suite
 * takes the keyring away in several ways and expects the same result: the file's key is used, the
 * file stays, and one note tells why.
 */
#include "platform/KeyringStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyFile.h"
#include "platform/PrivateSessionBus.h"
#include "platform/SecretStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Far more than a keyring on this machine needs, so that a busy machine does not look like a silent one.
constexpr std::chrono::seconds kPatient{30};

// One start of the program: its store of secrets, with the desktop keyring first, and what it noted.
struct Start {
    explicit Start(const fs::path& keyFile, std::chrono::milliseconds budget = kPatient)
        : store(keyFile, std::make_unique<KeyringStore>(budget)) {
        // Set in the body, when notes has been built; it is declared after store, so it does not
        // yet exist while store is constructed. The lambda holds this, so a Start has to stay
        // where it was made.
        store.OnNote([this](const std::string& text) { notes.push_back(text); });
    }
    SecretStore store;
    std::vector<std::string> notes;
};

// A password stored by a version that knew only the key file.
struct StoredBefore {
    // The order of these members matters: Protect makes the key file, and only then does
    // ReadKeyFile have a key to dereference.
    test::TempDir home;
    fs::path keyFile = home.path() / "Marquil" / "tramel.key";
    std::string stored = SecretStore(keyFile).Protect("s3cret");
    SecretBytes fileKey = *ReadKeyFile(keyFile);
};

TEST(DesktopKeyring, KeyFileMovesIntoTheKeyringOnceAndIsReadFromThereNextTime) {
    test::PrivateSessionBus bus;
    bus.StartKeyring();
    StoredBefore before;

    Start first(before.keyFile);
    EXPECT_EQ(first.store.Reveal(before.stored), "s3cret");
    EXPECT_FALSE(fs::exists(before.keyFile));
    EXPECT_TRUE(first.notes.empty()) << first.notes.front();
    // A separate client asks the keyring directly, so the key is proved to be there and not just
    // in the memory of first.
    KeyVault::Lookup kept = KeyringStore(kPatient).Read();
    ASSERT_EQ(kept.answer, KeyVault::Answer::Found) << kept.reason;
    EXPECT_EQ(kept.key, before.fileKey);

    // This store shares only the path and the bus with first. As the file is gone, its key can
    // come from nowhere but the keyring.
    Start next(before.keyFile);
    EXPECT_EQ(next.store.Reveal(before.stored), "s3cret");
    EXPECT_EQ(next.store.Reveal(next.store.Protect("another")), "another");
    EXPECT_FALSE(fs::exists(before.keyFile));
}

TEST(DesktopKeyring, FirstKeyIsMadeInTheKeyring) {
    test::PrivateSessionBus bus;
    bus.StartKeyring();
    test::TempDir home;
    const fs::path keyFile = home.path() / "tramel.key";

    // Each Start here is a temporary that ends with its statement, so the second one cannot profit
    // from a key the first had in memory.
    std::string stored = Start(keyFile).store.Protect("pw");
    EXPECT_FALSE(fs::exists(keyFile));
    EXPECT_EQ(Start(keyFile).store.Reveal(stored), "pw");
}

TEST(DesktopKeyring, EraseRemovesTheKey) {
    test::PrivateSessionBus bus;
    bus.StartKeyring();
    test::TempDir home;
    Start(home.path() / "tramel.key").store.Protect("pw");
    ASSERT_EQ(KeyringStore(kPatient).Read().answer, KeyVault::Answer::Found);

    // An empty string means success; otherwise the text gives the reason.
    EXPECT_EQ(KeyringStore(kPatient).Erase(), "");
    EXPECT_EQ(KeyringStore(kPatient).Read().answer, KeyVault::Answer::Absent);
    EXPECT_EQ(KeyringStore(kPatient).Erase(), "");  // nothing left to remove is no failure
}

// Without an answering keyring the key file does the work, and the log says why.
struct Absence {
    std::string name;
    // Runs after the bus is up and before the store under test exists. As a plain function pointer
    // it takes only lambdas without captures.
    void (*prepare)(test::PrivateSessionBus&);
    // How long the keyring client may wait. The silent case uses up its whole budget, so it gets
    // the client's own kWaitBudget; the 30 s of kPatient would break the 10 s limit checked below.
    std::chrono::milliseconds budget;
    std::string reason;
    friend void PrintTo(const Absence& absence, std::ostream* out) { *out << absence.name; }
};

class KeyringAbsent : public testing::TestWithParam<Absence> {};

TEST_P(KeyringAbsent, KeyFileIsUsedAndKept) {
    test::PrivateSessionBus bus;
    GetParam().prepare(bus);
    StoredBefore before;

    const Clock::time_point start = Clock::now();
    Start run(before.keyFile, GetParam().budget);
    EXPECT_EQ(run.store.Reveal(before.stored), "s3cret");
    // A second store that knows only the file opens the new text, which proves that Protect used
    // the file's key.
    EXPECT_EQ(SecretStore(before.keyFile).Reveal(run.store.Protect("new")), "new");
    // A call the keyring never answers would wait for D-Bus's own limit of 25 s.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));

    EXPECT_EQ(ReadKeyFile(before.keyFile), before.fileKey);
    // Reveal and Protect both ran without a keyring, yet the log gets a single note, with the
    // cause and the path of the key file in it.
    ASSERT_EQ(run.notes.size(), 1u);
    EXPECT_NE(run.notes[0].find(GetParam().reason), std::string::npos) << run.notes[0];
    EXPECT_NE(run.notes[0].find(before.keyFile.string()), std::string::npos) << run.notes[0];
}

INSTANTIATE_TEST_SUITE_P(
    DesktopKeyring, KeyringAbsent,
    testing::Values(Absence{"NoSessionBus",
                            [](test::PrivateSessionBus& bus) {
                                // The bus object has already set this variable, so the last
                                // argument has to be 1 for the value to be replaced.
                                setenv("DBUS_SESSION_BUS_ADDRESS", bus.NowhereAddress().c_str(), 1);
                            },
                            kPatient, "keyring is not used"},
                    Absence{"NoSecretService", [](test::PrivateSessionBus&) {}, kPatient,
                            "org.freedesktop.secrets"},
                    Absence{"Locked",
                            [](test::PrivateSessionBus& bus) {
                                bus.StartKeyring();
                                bus.LockKeyring();
                            },
                            kPatient, "locked"},
                    Absence{"Silent", [](test::PrivateSessionBus& bus) { bus.StartSilentService(); },
                            std::chrono::milliseconds(KeyringStore::kWaitBudget), "did not answer in time"}),
    [](const testing::TestParamInfo<Absence>& info) { return info.param.name; });

}  // namespace
}  // namespace tramel
