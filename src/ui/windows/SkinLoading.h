#pragma once
// The one way to change the main window's face: the configuration window's skin list, its "add" button
// and its list-colour box all come here, as the start-up does with the stored skin.
#include <QString>

namespace tramel {

class SkinLoading {
public:
    virtual ~SkinLoading() = default;
    // Puts skin `name` on the main window. An empty name selects the standard window, a bare name the
    // skins folder's name + ".bmp", anything else is the path of a ".bmp" or ".bm_" file (a ".bm_" is
    // expanded into the skins folder and deleted, a ".bmp" from elsewhere copied in). A skin that cannot
    // be read or is no valid skin leaves the standard window in place without a message. True when what
    // was asked for is in place: the skin, or the standard window for an empty name; false when the
    // standard window stands in for a skin that could not be worn (the caller says so where it fits).
    virtual bool loadSkin(const QString& name) = 0;
};

}  // namespace tramel
