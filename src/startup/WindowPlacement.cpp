#include "startup/WindowPlacement.h"

#include <algorithm>

namespace tramel {

namespace {
constexpr int kBottomReserve = 30;
}

ScreenRect ClampMainWindow(ScreenRect window, ScreenRect screen) {
    window.left = std::max(std::min(window.left, screen.left + screen.width - window.width), screen.left);
    window.top = std::max(std::min(window.top, screen.top + screen.height - window.height - kBottomReserve),
                          screen.top);
    return window;
}

Docking DockUnder(ScreenRect main, ScreenRect config, ScreenRect screen) {
    config.top = main.top + main.height;
    config.left = std::max(main.left, screen.left);
    const int bottomLimit = screen.top + screen.height - kBottomReserve;
    if (config.top + config.height > bottomLimit) {
        config.top = bottomLimit - config.height;
        main.top = config.top - main.height;
    }
    // Both do not fit (a large scale factor, a small screen): the main window, with its title bar, stays
    // on the screen and the configuration window goes under it as far as the screen lets it show.
    if (main.top < screen.top) {
        main.top = screen.top;
        config.top = main.top + main.height;
    }
    return {main, config};
}

}  // namespace tramel
