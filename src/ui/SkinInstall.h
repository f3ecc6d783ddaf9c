#pragma once
// Installing skins from the configuration window: the skin list, a choice from it, a skin file the user
// adds, an address dropped on the skin controls (copied when local, downloaded otherwise) and the
// question before the maker's skin gallery opens.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

class Prompter;

// What installing needs of the rest of the program.
struct SkinServices {
    // The main window's loader: empty for the standard window, a bare name for a skin of the skins
    // folder, else the path of a ".bmp" or ".bm_" file; true when what was asked for is in place.
    std::function<bool(const std::string& name)> loadSkin;
    // The program's single-file download of `url` into `path` with the load window titled `caption`;
    // true only when the file arrived whole (it then stands at `path`, and nothing does otherwise). The
    // download tells the user itself why it failed.
    std::function<bool(const std::string& url, const std::string& caption, const std::string& path)> download;
    // The maker's skin gallery page and what opens an address in the browser.
    std::string galleryAddress;
    std::function<void(const std::string& address)> openInBrowser;
    // Where a failure's reason is written for later (the diagnostic log); unset, it is not kept.
    std::function<void(const std::string& reason)> diagnostic;
};

struct SkinInstallContext {
    std::filesystem::path skinsFolder;
    Prompter& prompter;
    const char& language;  // read at every message: the language may change while the program runs
    SkinServices services;
};

// The first entry of the skin list, which stands for the standard window.
std::string_view NoSkinEntry(char lang);

// `SkinsEinlesen`: the skin list, "<none>" ("<keine>") followed by the skins of the folder.
std::vector<std::string> SkinsEinlesen(const std::filesystem::path& skinsFolder, char lang);

// The entry of `list` that the typed `text` names, without regard to case; the standard window's entry
// (0) for an empty text, nothing when no entry has that name.
std::optional<std::size_t> SkinListIndex(const std::vector<std::string>& list, std::string_view text);

// The skin name a skin file gets in the list: its file name without its last four characters.
std::string SkinNameOfFile(const std::string& file);

class SkinInstaller {
public:
    explicit SkinInstaller(SkinInstallContext context);

    // Puts on entry `index` of `list` (0: the standard window); false, after telling the user, when the
    // skin cannot be worn.
    bool ChooseSkin(const std::vector<std::string>& list, std::size_t index);
    // `addskin`: puts on the skin file `file`; its name for the list, or nothing after telling the user.
    std::optional<std::string> addskin(const std::string& file);
    // `skinimport`: brings the skin at `url` into the skins folder (a "file:" address is copied, any
    // other downloaded) and puts it on; its name for the list, or nothing. An address whose file name is
    // no skin file's, or would not stay a plain name in the folder, does nothing.
    std::optional<std::string> skinimport(const std::string& url);
    // `OnlineSkinsButtonClick`: asks, then opens the gallery page.
    void OnlineSkinsButtonClick();
    // `ListColorCheckBoxClick`: the skin the list shows (`shown`) is put on again, so that its list
    // colours follow the list-colour setting; nothing for the standard window.
    void ListColorCheckBoxClick(const std::string& shown);

private:
    bool copyLocalSkin(const std::string& url, const std::filesystem::path& target);
    void tellError(const std::string& text);

    SkinInstallContext c_;
};

}  // namespace tramel
