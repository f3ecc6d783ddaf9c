#pragma once
// The installer's own, smaller message dialog: other kinds and button values than the program's dialog,
// a wider window, the installer's line break (line feed, carriage return) and a "copy" progress window.
// Its layout rules are kept apart from the window, like the program dialog's.
#include <string>
#include <string_view>
#include <vector>

#include "ui/MessageLayout.h"

namespace tramel {

enum class InstallerKind { Warning = 0, Information = 1, Error = 2, Installation = 3, Confirmation = 4 };
// The installer's button set bits; the results are those of the program's dialog (MsgResult).
enum InstallerButton : int { ibOK = 1, ibCancel = 2, ibYes = 4, ibNo = 8 };

inline constexpr int kInstallerClientWidth = 280;
inline constexpr int kInstallerClientHeight = 100;
inline constexpr int kInstallerMaxWidth = 500;
inline constexpr int kInstallerButtonWidth = 70;
inline constexpr int kInstallerButtonStep = 78;
inline constexpr std::string_view kInstallerLineBreak = "\n\r";
inline constexpr size_t kInstallerMessageLines = 3;
inline constexpr size_t kInstallerProgressLines = 2;
inline constexpr std::string_view kInstallerProgressPicture = "disk";

// The picture of a kind; empty for the installation message, which has none.
std::string_view InstallerPicture(InstallerKind kind);

// The buttons asked for, created Cancel, OK, No, Yes, each 70 wide, 78 pixels apart, the row centred.
// Only the Yes caption can be replaced (by `yesCaption` when not empty).
std::vector<DialogButton> InstallerButtons(int buttons, std::string_view yesCaption, char lang,
                                           int clientWidth);

// The text trimmed, split at each line feed + carriage return and padded at the top to `minLines`.
std::vector<std::string> InstallerLines(std::string_view text, size_t minLines = kInstallerMessageLines);

// The window keeps its 280 × 100 client area while the text fits; a longer text makes it
// (lines + 1) · line height + 35 high, and a wide line makes it wider, up to 500.
MessageGeometry LayoutInstallerMessage(const TextMeasure& text, bool picture, ScreenSize screen);

}  // namespace tramel
