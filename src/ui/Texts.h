#pragma once
// Every text the user reads, in both languages, kept as data in one place. Callers choose the text by
// the language character at the time of the call ('g' German, anything else English). Texts are UTF-8.
#include <span>
#include <string>
#include <string_view>

namespace tramel {

inline bool IsGerman(char lang) {
    return lang == 'g';
}

struct Bilingual {
    std::string_view english;
    std::string_view german;
    std::string_view In(char lang) const { return IsGerman(lang) ? german : english; }
};

// The program's names.
inline constexpr std::string_view kProgramName = "Tramel";
inline constexpr std::string_view kApplicationTitle = "Marquil's Tramel";

// Start-up messages.
extern const Bilingual kStartFailed;
extern const Bilingual kReportWithoutDirectory;
extern const Bilingual kLowDiskSpace;
extern const Bilingual kChooseDirCaption;
// The question that suggests a download directory below the program directory's "results" folder.
std::string NoDirectoryQuestion(std::string_view configFileName, char lang);
// The todo-resume question: the plural text from two lines on, the singular one below.
std::string TodoQuestion(long lineCount, std::string_view configFileName, char lang);

// Message dialog: kind captions (indexed by MsgKind), button captions and the other dialog texts.
extern const Bilingual kKindCaptions[5];
extern const Bilingual kYesCaption, kNoCaption, kOkCaption, kCancelCaption;
extern const Bilingual kAskAgainCaption;
extern const Bilingual kSelectionCaption, kLoadCaption;
extern const Bilingual kProgressCaption;

// The installer's reduced dialog.
extern const Bilingual kInstallerKindCaptions[5];
extern const Bilingual kInstallerProgressCaption;

// Texts of window controls set by the language switch. `builtIn` is what the window shows before any
// switch; the switch sets `english` or `german`, and the two English columns differ in a few places.
// Items: the texts of a list's column headers or of a radio group's items, in order, separated by "|".
enum class TextProperty { Caption, Hint, Items };
inline constexpr char kItemSeparator = '|';
enum class TextSet { BuiltIn, English, German };

struct ControlText {
    std::string_view form;       // the window's object name, e.g. "Downloadform"
    std::string_view component;  // the control's object name; equal to `form` for the window caption
    TextProperty property;
    std::string_view builtIn, english, german;
    std::string_view In(TextSet set) const;
};

std::span<const ControlText> ControlTexts();
// The set a language switch applies: German for 'g', the switch's English otherwise.
inline TextSet SwitchTextSet(char lang) {
    return IsGerman(lang) ? TextSet::German : TextSet::English;
}
// The help page a language uses, in the program directory.
std::string_view HelpFileName(char lang);

}  // namespace tramel
