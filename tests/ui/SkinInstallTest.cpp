/*
 * Drives the skin installer from an address, a local path or a list entry to the name it reports,
 * with the loader, the download, the browser and the prompter replaced by recorders. An import
 * settles the file name first, then downloads or copies into the skins folder, then hands the full
 * path to the loader; a failure at a later step is told through the prompter. The tests read the
 * records and the temporary folder to see how far an import went. The list of installed skins and
 * the writing of the shipped ones are checked on the same folder.
 */
#include "ui/SkinInstall.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Szdd.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/ShippedSkins.h"
#include "ui/SkinSource.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// One call of the download double, with its arguments in the order they were passed.
struct Download {
    std::string url, caption, path;
};

// An installer whose loader and download are recorded; the download writes `served` when it succeeds.
class SkinInstallTest : public ::testing::Test {
protected:
    // Builds a new installer on each call, while the doubles write into the fixture. Records
    // therefore pile up across installers until a test clears them, and `loadWorks` and
    // `downloadWorks` are read at the time of the call, so they can be switched after the
    // installer is built.
    SkinInstaller Installer() {
        SkinServices services;
        services.loadSkin = [this](const std::string& name) {
            loaded.push_back(name);
            return loadWorks;
        };
        services.download = [this](const std::string& url, const std::string& caption,
                                   const std::string& path) {
            // Recorded before the outcome is decided, so a failed download can be examined too.
            downloads.push_back({url, caption, path});
            if (!downloadWorks) return false;
            // `TempDir` is given a path below its own root, so the absolute target is turned back
            // into a relative one.
            dir.Write(fs::relative(path, dir.path()).string(), served);
            return true;
        };
        services.galleryAddress = "http://www.marquil.com/";
        services.openInBrowser = [this](const std::string& address) { opened.push_back(address); };
        return SkinInstaller({skins(), prompter, language, std::move(services)});
    }
    // Only a path: the folder is not created here, and some tests rely on it being absent at
    // first.
    fs::path skins() const { return dir.path() / "skins"; }
    std::vector<std::string> Files(const fs::path& folder) const {
        std::vector<std::string> names;
        std::error_code ec;
        // The error code keeps a missing folder from throwing; it simply gives an empty list.
        // Directory order is unspecified, hence the sort afterwards.
        for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    test::ScriptedPrompter prompter;
    char language = 'e';
    bool loadWorks = true, downloadWorks = true;
    std::string served = "BM served";
    std::vector<std::string> loaded, opened;
    std::vector<Download> downloads;
};

// The name is what follows the last slash after decoding: `a/..%2F..%2Fevil.bmp` becomes
// `a/../../evil.bmp` and gives `evil.bmp`. Names that are empty, start with a dot, contain a
// backslash or have another ending are refused before anything is downloaded.
TEST_F(SkinInstallTest, AnAddressIsDownloadedUnderItsDecodedLastNameOrNotAtAll) {
    const struct {
        std::string url;
        std::optional<std::string> file;  // in the skins folder; none: nothing happens
    } cases[] = {
        {"http://127.0.0.1/skins/Blue%20Sky.bmp", "Blue Sky.bmp"},
        {"https://127.0.0.1/LOUD.BMP", "LOUD.BMP"},
        {"http://127.0.0.1/packed.bm_", "packed.bm_"},
        // An encoded slash separates like any other: the name stays in the folder.
        {"http://127.0.0.1/a/..%2F..%2Fevil.bmp", "evil.bmp"},
        {"http://127.0.0.1/a%2F.hidden.bmp", std::nullopt},
        {"http://127.0.0.1/.hidden.bmp", std::nullopt},
        {"http://127.0.0.1/x%5C..%5Cevil.bmp", std::nullopt},
        {"http://127.0.0.1/x\\evil.bmp", std::nullopt},
        {"http://127.0.0.1/skins/", std::nullopt},
        {"", std::nullopt},
        {"http://127.0.0.1/picture.png", std::nullopt},
        {"http://127.0.0.1/skin.bmp.exe", std::nullopt},
    };
    for (const auto& c : cases) {
        // The records live in the fixture, so without clearing them a refused address would seem
        // to have caused the previous case's download.
        downloads.clear();
        loaded.clear();
        const std::optional<std::string> name = Installer().skinimport(c.url);
        if (!c.file) {
            EXPECT_FALSE(name) << c.url;
            EXPECT_TRUE(downloads.empty()) << c.url;
            EXPECT_TRUE(loaded.empty()) << c.url;
            continue;
        }
        ASSERT_EQ(downloads.size(), 1u) << c.url;
        EXPECT_EQ(downloads[0].url, c.url);
        EXPECT_EQ(downloads[0].caption, "loading skin");
        EXPECT_EQ(downloads[0].path, (skins() / *c.file).string());
        EXPECT_EQ(loaded, std::vector<std::string>{(skins() / *c.file).string()});
        // The reported name drops the four characters of the ending, so `Blue Sky.bmp` gives `Blue
        // Sky` and `packed.bm_` gives `packed`.
        EXPECT_EQ(name, c.file->substr(0, c.file->size() - 4));
    }
    // A refused address is passed over silently: no message is shown for it.
    EXPECT_TRUE(prompter.asked.empty());
}

// The message names the decoded file, not the address, and the loader must not run when there is
// no file to load.
TEST_F(SkinInstallTest, AFailedDownloadIsToldInTheUsersLanguageAndLoadsNothing) {
    downloadWorks = false;
    prompter.defaultAnswer = mrOk;
    const struct {
        char lang;
        std::string text;
    } cases[] = {
        {'e', "Cannot download the choosen skin 'Blue Sky.bmp' !"},
        {'g', "Die gewählte Oberfläche 'Blue Sky.bmp' konnte nicht geladen werden!"},
    };
    for (const auto& c : cases) {
        language = c.lang;
        prompter.asked.clear();
        EXPECT_FALSE(Installer().skinimport("http://127.0.0.1/Blue%20Sky.bmp"));
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, c.text);
        EXPECT_EQ(prompter.asked[0].kind, MsgKind::Error);
        EXPECT_EQ(prompter.asked[0].buttons, mbOK);
    }
    // The last case ran in German, so the last recorded caption is the German one.
    EXPECT_EQ(downloads.back().caption, "Skin laden");
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SkinInstallTest, ALocalSkinIsCopiedFromItsPlainOrItsEncodedPath) {
    const fs::path source = dir.Write("my skins/Green Leaf.bmp", "BM green");
    const std::string folder = "file://" + (dir.path() / "my skins").string();
    const std::string encoded = "file://" + dir.path().string() + "/my%20skins/Green%20Leaf.bmp";
    // Three spellings of one file: with a plain space, with `%20`, and with an upper-case scheme
    // followed directly by the path.
    for (const std::string& url : {folder + "/Green Leaf.bmp", encoded, "FILE:" + source.string()}) {
        // Removes the copy made in the previous round; otherwise it would satisfy the check even
        // if this spelling copied nothing.
        fs::remove_all(skins());
        loaded.clear();
        EXPECT_EQ(Installer().skinimport(url), "Green Leaf") << url;
        EXPECT_EQ(dir.Read("skins/Green Leaf.bmp"), "BM green") << url;
        EXPECT_EQ(loaded, std::vector<std::string>{(skins() / "Green Leaf.bmp").string()});
    }
    // The skin is copied, not moved, so the user's file must still be there.
    EXPECT_TRUE(fs::exists(source));
    EXPECT_TRUE(downloads.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(SkinInstallTest, ALocalSkinThatCannotBeReadIsToldAndLeavesNoFile) {
    // Writing a file inside it makes `folder.bmp` a directory: it exists and has a skin's name,
    // but cannot be copied as a file.
    dir.Write("folder.bmp/inside", "a folder, not a skin");
    prompter.defaultAnswer = mrOk;
    const struct {
        std::string url;
        char lang;
        std::string text;
    } cases[] = {
        {"file://" + dir.dir() + "missing.bmp", 'e', "Cannot copy the choosen skin 'missing.bmp' !"},
        {"file://" + dir.dir() + "folder.bmp", 'e', "Cannot copy the choosen skin 'folder.bmp' !"},
        {"file://" + dir.dir() + "missing.bmp", 'g',
         "Die gewählte Oberfläche 'missing.bmp' konnte nicht kopiert werden!"},
    };
    for (const auto& c : cases) {
        language = c.lang;
        prompter.asked.clear();
        EXPECT_FALSE(Installer().skinimport(c.url)) << c.url;
        ASSERT_EQ(prompter.asked.size(), 1u) << c.url;
        EXPECT_EQ(prompter.asked[0].text, c.text);
        EXPECT_EQ(prompter.asked[0].kind, MsgKind::Error);
    }
    // Holds whether the skins folder was never created or is merely empty, since `Files` gives an
    // empty list for both.
    EXPECT_TRUE(Files(skins()).empty());
    EXPECT_TRUE(loaded.empty());
}

// The loader's own handling of a compressed skin, as the main window's loadSkin does it.
TEST_F(SkinInstallTest, ACompressedSkinIsExpandedIntoTheFolderAndItsCopyDeleted) {
    const std::string bitmap = "BM" + std::string(3000, 'w');
    // The `p` is the letter that the underscore in `.bm_` replaces, which is how `Wood.bm_` can
    // expand to `Wood.bmp`.
    const fs::path packed = dir.Write("downloads/Wood.bm_", SzddCompress(bitmap, 'p'));
    // The download service is left empty because a local file must not need it; calling an empty
    // `std::function` would throw.
    SkinInstaller installer = [&] {
        SkinServices services;
        services.loadSkin = [this](const std::string& name) { return LocateSkin(name, skins()).has_value(); };
        return SkinInstaller({skins(), prompter, language, std::move(services)});
    }();
    EXPECT_EQ(installer.skinimport("file://" + packed.string()), "Wood");
    // An exact comparison of the folder shows both halves: the expanded bitmap is there and the
    // compressed copy is gone.
    EXPECT_EQ(Files(skins()), std::vector<std::string>{"Wood.bmp"});
    EXPECT_EQ(dir.Read("skins/Wood.bmp"), bitmap);
    EXPECT_TRUE(fs::exists(packed)) << "the user's own file stays";
}

// Unlike an import, this loads the file from where it lies, so the loader gets the path unchanged
// and nothing is put into the skins folder. On failure the message keeps the ending, `broken.bmp`,
// which the returned name would drop.
TEST_F(SkinInstallTest, AddingASkinNamesItWithoutItsLastFourCharacters) {
    EXPECT_EQ(Installer().addskin("/home/ann/Deep Blue.bmp"), "Deep Blue");
    EXPECT_EQ(loaded, std::vector<std::string>{"/home/ann/Deep Blue.bmp"});
    loadWorks = false;
    prompter.defaultAnswer = mrOk;
    EXPECT_FALSE(Installer().addskin("/home/ann/broken.bmp"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Cannot display the choosen skin 'broken.bmp' !");
}

TEST_F(SkinInstallTest, TheListOffersTheFoldersBitmapsAfterTheStandardWindow) {
    // The folder does not exist yet, and the list still offers the standard window.
    EXPECT_EQ(SkinsEinlesen(skins(), 'e'), std::vector<std::string>{"<none>"});
    for (const char* file : {"b.bmp", "A.bmp", "packed.bm_", "notes.txt", ".bmp", "upper.BMP"})
        dir.Write(std::string("skins/") + file, "BM");
    // Creates a directory with a skin's ending, which must stay out of the list like `upper.BMP`,
    // the compressed skin and the file named just `.bmp`.
    dir.Write("skins/folder.bmp/inside", "");
    EXPECT_EQ(SkinsEinlesen(skins(), 'e'), (std::vector<std::string>{"<none>", "A", "b"}));
    EXPECT_EQ(SkinsEinlesen(skins(), 'g'), (std::vector<std::string>{"<keine>", "A", "b"}));
}

// The whole text has to match: `Sla` and `Slate ` with its trailing space choose nothing. Empty
// text counts as the standard window, index 0.
TEST_F(SkinInstallTest, TypedTextChoosesAnEntryWithoutRegardToCase) {
    const std::vector<std::string> list{"<none>", "Meadow", "Slate"};
    const struct {
        std::string text;
        std::optional<std::size_t> index;
    } cases[] = {
        {"", 0},
        {"<none>", 0},
        {"<NONE>", 0},
        {"slate", 2},
        {"MEADOW", 1},
        {"Sla", std::nullopt},
        {"Slate ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SkinListIndex(list, c.text), c.index) << c.text;
}

TEST_F(SkinInstallTest, ChoosingFromTheListLoadsTheSkinOrTheStandardWindow) {
    const std::vector<std::string> list{"<keine>", "Meadow", "Slate"};
    SkinInstaller installer = Installer();
    EXPECT_TRUE(installer.ChooseSkin(list, 2));
    // Index 0 reaches the loader as an empty name, not as the text `<keine>`, so the choice does
    // not depend on the language of the list.
    EXPECT_TRUE(installer.ChooseSkin(list, 0));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Slate", ""}));
    loadWorks = false;
    language = 'g';
    prompter.defaultAnswer = mrOk;
    EXPECT_FALSE(Installer().ChooseSkin(list, 1));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Die gewählte Oberfläche 'Meadow' konnte nicht geladen werden!");
}

// Empty text and the standard entry of either language mean that no skin is on, so only `Slate` of
// the four reaches the loader.
TEST_F(SkinInstallTest, TheListColourBoxReloadsOnlyASkin) {
    SkinInstaller installer = Installer();
    for (const char* shown : {"", "<none>", "<keine>", "Slate"}) installer.ListColorCheckBoxClick(shown);
    EXPECT_EQ(loaded, std::vector<std::string>{"Slate"});
}

TEST_F(SkinInstallTest, TheGalleryOpensOnlyAfterOk) {
    SkinInstaller installer = Installer();
    // Used up in order: the first click is cancelled, the second confirmed.
    prompter.answers = {mrCancel, mrOk};
    installer.OnlineSkinsButtonClick();
    EXPECT_TRUE(opened.empty());
    installer.OnlineSkinsButtonClick();
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.marquil.com/"});
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(
        prompter.asked[0].text,
        "The official Homepage of Tramel-Skins will be displayed (http://www.marquil.com/). It contains the "
        "latest collection of Skins created for Tramel. To install a Skin - easily drag the name of the "
        "desired Skin with your mouse onto the selection-box above the buttons - Tramel will do the rest.");
    EXPECT_EQ(prompter.asked[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(prompter.asked[0].buttons, mbOK | mbCancel);
    // The answer for a run with nobody present is Cancel, so such a run does not open a browser.
    EXPECT_EQ(prompter.asked[0].options.unattended, mrCancel);
}

TEST_F(SkinInstallTest, ShippedSkinsAreWrittenOnceAndNeverOverAUsersFile) {
    const std::map<std::string, std::string> shipped{{"Slate.bmp", "BM slate"}, {"Orbit.bmp", "BM orbit"}};
    std::vector<std::string> names;
    for (const auto& [name, bytes] : shipped) names.push_back(name);
    // Counts how often the source is asked, which shows whether an existing file was left alone
    // without even reading its replacement.
    int reads = 0;
    const ShippedSkinSource source = [&](std::string_view name) {
        ++reads;
        return shipped.at(std::string(name));
    };
    EXPECT_TRUE(EnsureShippedSkins(skins(), names, source));
    EXPECT_EQ(dir.Read("skins/Slate.bmp"), "BM slate");
    EXPECT_EQ(dir.Read("skins/Orbit.bmp"), "BM orbit");
    // Slate now differs from the shipped bytes and Orbit is missing, so the second call should
    // read exactly one skin, Orbit, and leave Slate as it is.
    dir.Write("skins/Slate.bmp", "the user's own Slate");
    fs::remove(skins() / "Orbit.bmp");
    reads = 0;
    EXPECT_TRUE(EnsureShippedSkins(skins(), names, source));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(dir.Read("skins/Slate.bmp"), "the user's own Slate");
    EXPECT_EQ(dir.Read("skins/Orbit.bmp"), "BM orbit");
    // A plain file where the folder should be makes the call fail.
    const fs::path plainFile = dir.Write("plain file", "not a folder");
    EXPECT_FALSE(EnsureShippedSkins(plainFile, names, source));
    // An empty result from the source counts as a failure, not as an empty skin to write.
    EXPECT_FALSE(EnsureShippedSkins(dir.path() / "other", {"Missing.bmp"},
                                    [](std::string_view) { return std::string(); }));
}

}  // namespace
}  // namespace tramel
