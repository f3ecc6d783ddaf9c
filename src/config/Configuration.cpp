/*
 * Moves the settings record to and from the "config" section of an INI file, driven by one table
 * that pairs each key name with a member pointer and a role. Loading fills a fresh record with
 * defaults, walks the table through ReadKey, and then decides whether the proxies belong to the
 * configuration or come from the program-wide settings. Writing walks the same table, and the role
 * decides whether a key is written, removed or taken from another field. A plain new setting
 * therefore needs a field in the record and a row in the table, with no change to either loop.
 */
#include "config/Configuration.h"

#include <span>
#include <variant>

#include "config/FileTypes.h"

namespace tramel {

namespace {

// How a key takes part in loading and saving beyond its plain value.
enum class Role {
    Plain,
    Colour,     // shorter than 6 characters reads as the default; held to 10 characters
    Look,       // the main window's look: not read in report mode
    Skin,       // a look; removed instead of written when no skin is chosen
    StayOnTop,  // a look; saved from the window's stay-on-top command
    Position,   // a look; stored only while SavePos is on
    Types,      // the checked file types
    Proxy,      // stored in the file only when the configuration owns its proxies
};

using Field = std::variant<std::monostate, bool TConfiguration::*, int TConfiguration::*,
                           std::string TConfiguration::*>;

// The type held in `field` selects the INI read and write calls. An empty field (std::monostate)
// marks the checked file types, which are a list and so have no single member to point at.
struct Key {
    const char* name;
    Field field;
    Role role = Role::Plain;
};

using C = TConfiguration;

// Every key of the section, in the order in which it is read and written.
const Key kKeys[] = {
    {"SaveDateDir", &C::SaveDateDir},
    {"AdressAsReferer", &C::AdressAsReferer},
    {"AutoClose", &C::AutoClose},
    {"CgiToHTML", &C::CgiToHTML},
    {"SameServer", &C::SameServer},
    {"LoadThumbs", &C::LoadThumbs},
    {"Level", &C::Level},
    {"ZeroLevelHTMLs", &C::ZeroLevelHTMLs},
    {"SaveAborteds", &C::SaveAborteds},
    {"CheckModified", &C::CheckModified},
    {"LittleGIFs", &C::LittleGIFs},
    {"ShowReport", &C::ShowReport},
    {"ShowDir", &C::ShowDir},
    {"Overwrite", &C::Overwrite},
    {"SaveBroken", &C::SaveBroken},
    {"UsePassword", &C::UsePassword},
    {"TryAgain", &C::TryAgain},
    {"Connections", &C::Connections},
    {"FTPTryAgain", &C::FTPTryAgain},
    {"FTPRestTime", &C::FTPRestTime},
    {kDirKey, &C::Dir},
    {"LoadFromNet", &C::LoadFromNet},
    {"BrowserImport", &C::BrowserImport},
    {"FinishedBeep", &C::FinishedBeep},
    {"ReportFrame", &C::ReportFrame},
    {"ColBack", &C::ColBack, Role::Colour},
    {"ColText", &C::ColText, Role::Colour},
    {"ColLink", &C::ColLink, Role::Colour},
    {"ColALink", &C::ColALink, Role::Colour},
    {"ColVlink", &C::ColVLink, Role::Colour},
    {"Group", &C::Group},
    {"SlideShowInterval", &C::SlideShowInterval},
    {"SlideShow", &C::SlideShow},
    {"SlideShowThumbs", &C::SlideShowThumbs},
    {"SlideShowNewWindow", &C::SlideShowNewWindow},
    {"ReportFontSize", &C::ReportFontSize},
    {"Cache", &C::Cache},
    {"RemoveScript", &C::RemoveScript},
    {"SavePos", &C::SavePos},
    {"Skin", &C::Skin, Role::Skin},
    {"ListStandardColor", &C::ListStandardColor, Role::Look},
    {"StayOnTop", &C::StayOnTop, Role::StayOnTop},
    {"top", &C::top, Role::Position},
    {"left", &C::left, Role::Position},
    {"height", &C::height, Role::Position},
    {"width", &C::width, Role::Position},
    {"types", std::monostate{}, Role::Types},
    {"AviodCgiBin", &C::AviodCgiBin},
    {"Proxies", &C::Proxies, Role::Proxy},
    {"HTTPProxy", &C::HTTPProxy, Role::Proxy},
    {"HTTPProxyPort", &C::HTTPProxyPort, Role::Proxy},
    {"FTPProxy", &C::FTPProxy, Role::Proxy},
    {"FTPProxyPort", &C::FTPProxyPort, Role::Proxy},
    {"CookieFile", &C::CookieFile},
    {"TransferPause", &C::TransferPause},
    {"ConnectTimeout", &C::ConnectTimeout},
    {"LowSpeedLimit", &C::LowSpeedLimit},
    {"LowSpeedTime", &C::LowSpeedTime},
    {"FTPResponseTimeout", &C::FTPResponseTimeout},
    {"MaxDocumentKB", &C::MaxDocumentKB},
    {"MaxPageKB", &C::MaxPageKB},
    {"RetryAfterMax", &C::RetryAfterMax},
    {"LoadScripts", &C::LoadScripts},
    {"LoadOnce", &C::LoadOnce},
    {"PerServer", &C::PerServer},
    {"RandomPause", &C::RandomPause},
    {"Robots", &C::Robots},
    {"MaxKBps", &C::MaxKBps},
};

constexpr size_t kMinColourLength = 6;
constexpr size_t kMaxColourLength = 10;

// Position counts as a look as well, so in report mode the four window values keep what
// LoadConfiguration set before the loop.
bool IsLook(Role role) {
    return role == Role::Look || role == Role::Skin || role == Role::StayOnTop || role == Role::Position;
}

// Reads one key into the record; the field's current value is the default.
void ReadKey(const Key& key, const IniFile& trc, TConfiguration& c) {
    // get_if yields a pointer to the stored member pointer, hence the double dereference in
    // c.*(*flag).
    if (auto flag = std::get_if<bool C::*>(&key.field)) {
        c.*(*flag) = trc.ReadBool(kConfigSection, key.name, c.*(*flag));
    } else if (auto number = std::get_if<int C::*>(&key.field)) {
        c.*(*number) = trc.ReadInteger(kConfigSection, key.name, c.*(*number));
    } else if (auto text = std::get_if<std::string C::*>(&key.field)) {
        std::string value = trc.ReadString(kConfigSection, key.name, c.*(*text));
        if (key.role == Role::Colour) {
            // The length is the only test, not the form: "#FFF" has 4 characters and gives the
            // default, while "#0010991234" has 11 and is cut to "#001099123".
            if (value.size() < kMinColourLength) value = c.*(*text);
            value.resize(std::min(value.size(), kMaxColourLength));
        }
        c.*(*text) = std::move(value);
    } else {
        // The number of file types goes into this call, so c.FileTypes must be complete before the
        // key is read. The patterns are derived here and have no key of their own.
        c.CheckedTypes = ReadCheckedTypes(trc.ReadString(kConfigSection, key.name), c.FileTypes.size());
        c.SelectedPatterns = BuildSelectedPatterns(c.FileTypes, c.CheckedTypes);
    }
}

void WriteKey(const Key& key, const TConfiguration& c, IniFile& trc) {
    if (auto flag = std::get_if<bool C::*>(&key.field))
        trc.WriteBool(kConfigSection, key.name, c.*(*flag));
    else if (auto number = std::get_if<int C::*>(&key.field))
        trc.WriteInteger(kConfigSection, key.name, c.*(*number));
    else if (auto text = std::get_if<std::string C::*>(&key.field))
        trc.WriteString(kConfigSection, key.name, c.*(*text));
    else
        trc.WriteString(kConfigSection, key.name, CheckedTypesText(c.CheckedTypes));
}

}  // namespace

// Both spellings count whatever the program's language, compared exactly and with case. As
// WriteConfiguration drops the key for them, the next load gives an empty name.
bool IsNoSkin(std::string_view skin) {
    return skin.empty() || skin == "<none>" || skin == "<keine>";
}

TConfiguration LoadConfiguration(const IniFile& trc, const TProgramSettings& program, bool reportMode,
                                 int currentTop) {
    TConfiguration c;
    // Set before the loop because ReadKey takes the field's current value as the default.
    c.top = currentTop;
    c.FileTypes = ComposeFileTypes(program.LanguageChar(), program.FileTypes);
    c.CheckedTypes.assign(c.FileTypes.size(), false);
    for (const Key& key : kKeys)
        if (!(reportMode && IsLook(key.role))) ReadKey(key, trc, c);

    c.SaveSpecialProxy = true;
    // A configuration owns its proxies if they are switched on or an HTTP proxy is named. With
    // Proxies off and only FTPProxy filled in, the program-wide values replace all five fields.
    if (!c.Proxies && c.HTTPProxy.empty()) {
        c.Proxies = program.Proxies;
        c.HTTPProxy = program.HTTPProxy;
        c.HTTPProxyPort = program.HTTPProxyPort;
        c.FTPProxy = program.FTPProxy;
        c.FTPProxyPort = program.FTPProxyPort;
        c.SaveSpecialProxy = false;
    }
    return c;
}

// StayOnTop is the one key loaded into one field and saved from another: loading leaves
// StayOnTopMenu false, so the caller must set it before a save.
void WriteConfiguration(const TConfiguration& config, IniFile& trc) {
    for (const Key& key : kKeys) {
        bool keep = true;
        switch (key.role) {
            case Role::Skin:
                keep = !IsNoSkin(config.Skin);
                break;
            case Role::Position:
                keep = config.SavePos;
                break;
            case Role::Proxy:
                keep = config.SaveSpecialProxy;
                break;
            default:
                break;
        }
        // Removed rather than skipped, since `trc` may still hold the key from an earlier save. A
        // leftover HTTPProxy, for example, would make the next load treat the proxies as the
        // configuration's own.
        if (!keep)
            trc.DeleteKey(kConfigSection, key.name);
        else if (key.role == Role::StayOnTop)
            trc.WriteBool(kConfigSection, key.name, config.StayOnTopMenu);
        else
            WriteKey(key, config, trc);
    }
}

}  // namespace tramel
