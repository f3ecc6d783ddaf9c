#pragma once
// Where the start-up puts the main window and the docked configuration window on the screen.
namespace tramel {

struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The saved position kept on the screen: left within [0, screen width - window width], top within
// [0, screen height - window height - 30], relative to the screen's available area.
ScreenRect ClampMainWindow(ScreenRect window, ScreenRect screen);

struct Docking {
    ScreenRect main, config;
    bool operator==(const Docking&) const = default;
};
// The configuration window directly under the main window; when it would pass the screen's bottom
// less 30, it ends there and the main window moves up to sit directly above it, but never above the
// screen's top.
Docking DockUnder(ScreenRect main, ScreenRect config, ScreenRect screen);

}  // namespace tramel
