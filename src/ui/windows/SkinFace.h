#pragma once
// The main window's two faces: the skinned one, borderless and shaped by the skin, whose elements stand
// in for the standard controls, and the standard one with the window manager's frame. The face also
// runs what moves on a skin: the animation while downloads run and the caption's marquee.
#include <QMargins>
#include <QObject>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "ui/SkinElements.h"
#include "ui/SkinTrailer.h"
#include "ui/windows/CaptionMarquee.h"
#include "ui/windows/SkinElementActions.h"
#include "ui/windows/SkinFaceParts.h"

namespace tramel {

class SkinWindowFrame;

class SkinFace : public QObject {
    Q_OBJECT
public:
    explicit SkinFace(SkinFaceParts parts);
    ~SkinFace() override;

    // Puts `skin` on the window (which stays hidden if it was); `progress` hears 0 to 100.
    void Wear(const Skin& skin, const SkinColours& colours, std::optional<SkinInfo> info,
              const std::function<void(int)>& progress);
    // Back to the standard face.
    void TakeOff();
    bool Skinned() const { return skinned_; }

    // Downloads run or have ended: the animation and the import element follow.
    void SetDownloading(bool running);
    void SetImporting(bool importing);
    // The window's caption, shown in the caption area when there is one.
    void SetCaption(const QString& text);
    // The hints follow a language switch.
    void RefreshHints() { actions_.RefreshHints(); }

    TpaintboxPlus* Element(int index) const { return boxes_.at(index); }
    bool Animating() const { return animating_; }
    // The region the window is cut to, empty in the standard face.
    const QRegion& Shape() const { return shape_; }
    SkinWindowFrame& Frame() { return *frame_; }

    // One step of the animation and of the marquee, as their timers take them.
    void AnimationStep();
    void MarqueeStep();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideElements();
    TpaintboxPlus* Box(int index);
    void PlaceElements(const Skin& skin, const std::function<void(int)>& progress);
    void PlaceLabels(const Skin& skin);
    void ShowStandardControls(bool shown);
    void aufteilung(bool side);
    void createshape(const Skin& skin);
    void Colour(const SkinColours* colours);
    void ToggleTestMode();
    void GrowForList();
    // A link dragged over the window; true when the face refused it.
    bool DragOverFace(QEvent* event);

    SkinFaceParts parts_;
    SkinElementBoxes boxes_{};
    SkinElementStates states_;
    std::unique_ptr<SkinWindowFrame> frame_;
    SkinElementActions actions_;
    CaptionMarquee marquee_;
    QTimer* aniTimer_;
    QTimer* captionScrollTimer_;
    QRegion shape_;
    QSize faceSize_;
    QSize standardSize_, standardMinimum_;
    QSize countMinimum_, countMaximum_;  // the connection count's size limits in the standard face
    QMargins standardListMargins_, standardOuterMargins_;
    bool skinned_ = false;
    bool side_ = false;
    bool animating_ = false;
    bool fileManagerOpened_ = false;  // by the link dragged now
};

}  // namespace tramel
