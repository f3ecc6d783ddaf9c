/*
 * Lists the installed skins and puts one on, whether it is picked from the list, given as a file
 * or dropped as an address. A dropped skin first becomes a file in the skins folder by copy or
 * download and then takes the same path as a file the user adds. The loader supplied from outside
 * decides whether a skin can be worn; a refusal when a skin is chosen or added is logged and shown
 * to the user.
 */
#include "ui/SkinInstall.h"

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Szdd.h"
#include "ui/Prompter.h"
#include "ui/SkinNames.h"
#include "ui/SkinSource.h"
#include "ui/Texts.h"

namespace tramel {
namespace fs = std::filesystem;

namespace {

constexpr Bilingual kNoSkin{"<none>", "<keine>"};
constexpr Bilingual kLoadingSkin{"loading skin", "Skin laden"};

// A message about one skin: the text before its name and the text after it.
struct SkinMessage {
    // The quotes around the name belong to these texts, so a copy failure reads: Cannot copy the
    // choosen skin 'blue.bmp' !
    Bilingual before, after;
    std::string For(const std::string& name, char lang) const {
        return std::string(before.In(lang)) + name + std::string(after.In(lang));
    }
};
constexpr SkinMessage kCannotDisplay{{"Cannot display the choosen skin '", "Die gewählte Oberfläche '"},
                                     {"' !", "' konnte nicht geladen werden!"}};
constexpr SkinMessage kCannotCopy{{"Cannot copy the choosen skin '", "Die gewählte Oberfläche '"},
                                  {"' !", "' konnte nicht kopiert werden!"}};
constexpr SkinMessage kCannotDownload{{"Cannot download the choosen skin '", "Die gewählte Oberfläche '"},
                                      {"' !", "' konnte nicht geladen werden!"}};

constexpr Bilingual kGalleryOpening{"The official Homepage of Tramel-Skins will be displayed (",
                                    "Die offizielle Homepage der Tramel-Skins wird angezeigt ("};
constexpr Bilingual kGalleryAddressEnd{").", ")."};
// The parts of the gallery text are joined without separators, so this one and the next bring
// their own leading blank.
constexpr Bilingual kGalleryHowTo{
    " It contains the latest collection of Skins created for Tramel. To install a Skin",
    " Sie enthält die neuesten Skins für Tramel. Um einen Skin zu installieren"};
constexpr Bilingual kGalleryDrag{
    " - easily drag the name of the desired Skin with your mouse onto the selection-box above the buttons - "
    "Tramel will do the rest.",
    " - ziehen Sie einfach den Namen des gewünschten Skins mit der Maus auf das Auswahlfeld über den "
    "Schaltflächen - Tramel erledigt den Rest."};

}  // namespace

std::string_view NoSkinEntry(char lang) {
    return kNoSkin.In(lang);
}

std::vector<std::string> SkinsEinlesen(const fs::path& skinsFolder, char lang) {
    std::vector<std::string> list{std::string(NoSkinEntry(lang))};
    for (std::string& name : SkinNamesIn(skinsFolder)) list.push_back(std::move(name));
    return list;
}

std::optional<std::size_t> SkinListIndex(const std::vector<std::string>& list, std::string_view text) {
    // Returns 0 even for an empty list, so the index still has to be checked against the list, as
    // ChooseSkin does.
    if (text.empty()) return 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SameTextNoCase(list[i], text)) return i;
    return std::nullopt;
}

std::string SkinNameOfFile(const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    // "blue.bmp" gives "blue"; a name shorter than four characters gives an empty string, as the
    // subtraction would otherwise wrap around.
    return name.substr(0, name.size() < 4 ? 0 : name.size() - 4);
}

// The context holds references to the prompter and the language, so both must outlive the
// installer.
SkinInstaller::SkinInstaller(SkinInstallContext context) : c_(std::move(context)) {}

bool SkinInstaller::ChooseSkin(const std::vector<std::string>& list, std::size_t index) {
    if (index >= list.size()) return false;
    // Entry 0 is a label and no skin name, so the loader gets its sign for the standard window,
    // the empty string, instead.
    if (c_.services.loadSkin(index == 0 ? std::string() : list[index])) return true;
    tellError(kCannotDisplay.For(list[index], c_.language));
    return false;
}

std::optional<std::string> SkinInstaller::addskin(const std::string& file) {
    if (c_.services.loadSkin(file)) return SkinNameOfFile(file);
    tellError(kCannotDisplay.For(fs::path(file).filename().string(), c_.language));
    return std::nullopt;
}

std::optional<std::string> SkinInstaller::skinimport(const std::string& url) {
    const std::optional<std::string> name = SkinImportName(url);
    if (!name) {
        // Only the log hears of this; the user sees no message for an address that names no skin.
        if (c_.services.diagnostic) c_.services.diagnostic("no skin file name in the dropped address " + url);
        return std::nullopt;
    }
    // The error code keeps a failure from throwing here; a folder that is still missing shows up
    // in the copy or download below.
    std::error_code ec;
    fs::create_directories(c_.skinsFolder, ec);
    const fs::path target = c_.skinsFolder / *name;
    if (StartsWithNoCase(url, "file:")) {
        if (!copyLocalSkin(url, target)) {
            tellError(kCannotCopy.For(*name, c_.language));
            return std::nullopt;
        }
    } else if (!c_.services.download(url, std::string(kLoadingSkin.In(c_.language)), target.string())) {
        tellError(kCannotDownload.For(*name, c_.language));
        return std::nullopt;
    }
    // The loader gets the full path, while the caller gets the bare name for the list. If the
    // loader refuses the skin, the file stays in the folder.
    return addskin(target.string());
}

// The address as it came first; an address whose path is percent-encoded (a name with blanks) second.
bool SkinInstaller::copyLocalSkin(const std::string& url, const fs::path& target) {
    // A source that cannot be read moves on to the second spelling, but a failed write ends the
    // attempt, since the target is the same for both. The address is tried undecoded first because
    // a file name may itself contain a percent sign.
    for (const std::string& address : {url, PercentDecode(url)}) {
        const std::optional<std::string> source = FileURLToPath(address);
        // The size limit is applied while reading, so a source that exceeds it ends up like one
        // that was not found, and nothing is written.
        const std::optional<std::string> bytes =
            source ? ReadFileUpTo(*source, kExpandMaxBytes) : std::nullopt;
        if (!bytes) continue;
        try {
            WriteFileAtomic(target, *bytes);
            return true;
        } catch (const fs::filesystem_error& error) {
            if (c_.services.diagnostic)
                c_.services.diagnostic(std::string("skin not copied: ") + error.what());
            return false;
        }
    }
    if (c_.services.diagnostic) c_.services.diagnostic("skin not found or too large to copy: " + url);
    return false;
}

void SkinInstaller::OnlineSkinsButtonClick() {
    // Copied once so that the whole question is in one language, even if the setting behind the
    // reference changes.
    const char lang = c_.language;
    const std::string text = std::string(kGalleryOpening.In(lang)) + c_.services.galleryAddress +
                             std::string(kGalleryAddressEnd.In(lang)) + std::string(kGalleryHowTo.In(lang)) +
                             std::string(kGalleryDrag.In(lang));
    DialogOptions options;
    options.unattended = mrCancel;  // nobody there to look at the page
    if (c_.prompter.MessageDialog(text, MsgKind::Confirmation, lang, mbOK | mbCancel, options) == mrOk)
        c_.services.openInBrowser(c_.services.galleryAddress);
}

void SkinInstaller::ListColorCheckBoxClick(const std::string& shown) {
    // Both labels are compared because the list may have been filled before the language was
    // changed.
    if (shown.empty() || shown == kNoSkin.english || shown == kNoSkin.german) return;
    // The result is dropped, so a skin that no longer loads brings no message from here.
    c_.services.loadSkin(shown);
}

void SkinInstaller::tellError(const std::string& text) {
    // Logged before the dialog, which is given no unattended answer and so can end a run with
    // nobody there. The test is needed because calling an unset std::function throws.
    if (c_.services.diagnostic) c_.services.diagnostic(text);
    c_.prompter.MessageDialog(text, MsgKind::Error, c_.language, mbOK);
}

}  // namespace tramel
