#pragma once
// The windows the skinned face works with: the main window it dresses and the windows whose controls
// its elements stand for. All of them outlive the face.
#include <QColor>

class QWidget;

namespace tramel {

class TDownloadform;
class TSkinInfo;

struct SkinFaceParts {
    TDownloadform& main;
    TSkinInfo& info;
    QWidget& configuration;  // "usePasswordCheckBox" and "StayOnTopCheckBox"
    QWidget& fileManager;    // "ExportButton"
    const char& language;
};

// The colours a skin gives the window: its palette row, or the system's where it says so. The caption and
// the connection count stand on the skin's picture and keep the skin's text colour.
struct SkinColours {
    QColor highlight, face, shadow, text, listBackground, captionText;
};

}  // namespace tramel
