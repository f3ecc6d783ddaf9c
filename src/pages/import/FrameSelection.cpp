#include "pages/import/FrameSelection.h"

#include "engine/text/UrlHtml.h"
#include "pages/import/ImportTexts.h"
#include "pages/links/ScriptItems.h"
#include "platform/Ascii.h"

namespace tramel {

bool IsLocalFrame(std::string_view pageURL, std::string_view frameURL) {
    return StartsWithNoCase(pageURL, "file:") && StartsWithNoCase(frameURL, "file:");
}

std::string CopyLocalFrame(std::string_view frameURL, const std::filesystem::path& target, char lang,
                           std::string& diagnostic) {
    namespace fs = std::filesystem;
    const std::string source = FileURLToPath(frameURL).value_or(std::string());
    std::error_code error;
    if (!source.empty() && fs::equivalent(source, target, error)) return {};
    error.clear();
    if (source.empty())
        error = std::make_error_code(std::errc::invalid_argument);
    else
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (!error) return {};
    diagnostic = "chosen frame " + std::string(frameURL) + " not copied to " + target.string() + ": " +
                 error.message();
    return CopyFailedText(source.empty() ? frameURL : source, target.string(), lang);
}

std::string getFrame(std::string_view document, std::string_view baseAddress, FrameChooser& chooser) {
    HtmlItems items = TextAndTags(document);
    RemoveScriptItems(items);
    std::string base = BaseHref(items);
    if (base.empty()) base = baseAddress;
    return chooser.ChooseFrame(ReadFrameLayout(items), base);
}

}  // namespace tramel
