// A skin dropped as a web address comes through the program's single-file loader from a local server.
#include "SchedulerTestFixture.h"
#include "engine/NetLoader.h"
#include "platform/Szdd.h"
#include "ui/SkinInstall.h"
#include "ui/SkinSource.h"

namespace tramel::test {
namespace {

namespace fs = std::filesystem;

// The window's calls are empty, so the loader can report status and progress with no user
// interface. The callback handed to Open is dropped, which means a load is never stopped from
// here.
struct SilentLoadWindow : LoadWindow {
    void Open(const std::string&, const std::string&, std::function<void()>) override {}
    void SetStatus(const std::string&) override {}
    void SetProgress(int) override {}
    void Close() override {}
};

class SkinDownloadTest : public SchedulerTest {
protected:
    SkinInstaller Installer() {
        SkinServices services;
        // What the main window's loader does with a file of the skins folder or a compressed skin.
        services.loadSkin = [this](const std::string& name) {
            // Noted before the lookup, so `loaded` shows the call even when LocateSkin finds
            // nothing.
            loaded.push_back(name);
            return LocateSkin(name, skins()).has_value();
        };
        // The lambda reaches the fixture's loader through `this`, so an installer must not outlive
        // the test that made it.
        services.download = [this](const std::string& url, const std::string& caption,
                                   const std::string& path) {
            return loader.loadFileFromNet(url, "", caption, path);
        };
        return SkinInstaller({skins(), prompter, language, std::move(services)});
    }
    fs::path skins() const { return tmp.path() / "skins"; }
    // A directory is listed in no fixed order, hence the sort. The iterator throws when the folder
    // is missing, so even the test of a failed download needs the skins folder to be there.
    std::vector<std::string> SkinFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(skins())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    SilentLoadWindow window;
    // Built from the base fixture's transfer handle and from `window`, which is therefore declared
    // first. As a member of the derived class it is gone before the base destructor resets
    // `multi`.
    NetLoader loader{*multi, config, window, prompter, 'e'};
    char language = 'e';
    std::vector<std::string> loaded;
};

const std::string kBitmap = "BM" + std::string(5000, 's');

TEST_F(SkinDownloadTest, ASkinArrivesInTheFolderAndIsPutOn) {
    server.Get("/gallery/Night Sky.bmp", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kBitmap, "image/bmp");
    });
    // The address carries %20, while the route, the saved file and the returned name have the
    // plain space.
    EXPECT_EQ(Installer().skinimport(Url("/gallery/Night%20Sky.bmp")), "Night Sky");
    EXPECT_EQ(tmp.Read("skins/Night Sky.bmp"), kBitmap);
    EXPECT_EQ(SkinFiles(), std::vector<std::string>{"Night Sky.bmp"});
    EXPECT_EQ(loaded, std::vector<std::string>{(skins() / "Night Sky.bmp").string()});
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(SkinDownloadTest, ACompressedSkinIsExpandedAndTheDownloadDeleted) {
    server.Get("/Wood.bm_", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(SzddCompress(kBitmap, 'p'), "application/octet-stream");
    });
    EXPECT_EQ(Installer().skinimport(Url("/Wood.bm_")), "Wood");
    // Only the expanded file may remain; a leftover Wood.bm_ would show up as a second name.
    EXPECT_EQ(SkinFiles(), std::vector<std::string>{"Wood.bmp"});
    EXPECT_EQ(tmp.Read("skins/Wood.bmp"), kBitmap);
}

TEST_F(SkinDownloadTest, AMissingSkinIsToldTwiceAndLeavesNoFile) {
    server.Get("/gone.bmp", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Both messages get this answer, so neither has to be scripted.
    prompter.defaultAnswer = mrOk;
    EXPECT_FALSE(Installer().skinimport(Url("/gone.bmp")));
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text,
              "Could not get the requested file!\r\n" + Url("/gone.bmp") + "\r\n\r\n( 404 Not Found )");
    EXPECT_EQ(prompter.asked[1].text, "Cannot download the choosen skin 'gone.bmp' !");
    EXPECT_TRUE(SkinFiles().empty());
    // After a failed download the skin loader must not be called at all.
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace tramel::test
