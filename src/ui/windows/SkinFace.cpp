/*
 * Puts a skin on the main window, takes it off again and keeps the face moving while downloads
 * run. Wear hides the standard controls, places boxes and labels, links them through actions_,
 * then arranges the list and cuts the window to shape. TakeOff puts back the sizes, margins and
 * layout saved earlier. Two timers drive the animation and the caption, and an event filter
 * follows drags and the Import button. Boxes are made when first needed and kept from skin to
 * skin, so an existing box may be hidden.
 */
#include "ui/windows/SkinFace.h"

#include <QAction>
#include <QBoxLayout>
#include <QDragMoveEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <vector>

#include "pages/import/DroppedLinks.h"
#include "ui/SkinRegion.h"
#include "ui/windows/DropData.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/SkinElementBox.h"
#include "ui/windows/SkinPicture.h"
#include "ui/windows/SkinWindowFrame.h"

namespace tramel {

namespace {

constexpr int kAnimationInterval = 100;
constexpr int kMarqueeInterval = 200;
constexpr int kCaptionElement = 5, kCountElement = 6, kImportElement = 0, kOptionsElement = 10;
constexpr int kDownloadingFrame = 3, kImportingFrame = 4;
// Room the list gets when downloads start and the window shows no more than its face.
constexpr int kListRoomBelow = 160, kListRoomBeside = 360;
constexpr const char* kTestMode = "Skin test mode for viewing animation";
constexpr const char* kStandardControls[] = {"AutocloseCheckBox", "LaterCheckBox",    "Import", "ShowPopup2",
                                             "addConnection",     "removeConnection", "Image1"};

// The owner deletes the timer as its child. It is returned stopped; the callers start it when
// there is something to show.
QTimer* NamedTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

QRect ToQRect(const SkinRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

// actions_ is built from *frame_, so the class has to declare frame_ first. The frame's callback
// already names actions_, which holds as long as the frame does not call it while being built.
SkinFace::SkinFace(SkinFaceParts parts)
    : parts_(parts),
      frame_(std::make_unique<SkinWindowFrame>(parts.main, [this] { actions_.Unhover(); })),
      actions_(parts, boxes_, states_, *frame_),
      aniTimer_(NamedTimer(&parts.main, "aniTimer", kAnimationInterval)),
      captionScrollTimer_(NamedTimer(&parts.main, "CaptionScrollTimer", kMarqueeInterval)) {
    connect(aniTimer_, &QTimer::timeout, this, &SkinFace::AnimationStep);
    connect(captionScrollTimer_, &QTimer::timeout, this, &SkinFace::MarqueeStep);
    // The caption area shows the window's title.
    connect(&parts_.main, &QWidget::windowTitleChanged, this, &SkinFace::SetCaption);
    if (QAction* test = parts_.main.findChild<QAction*>("testskin1")) {
        test->setEnabled(true);
        connect(test, &QAction::triggered, this, &SkinFace::ToggleTestMode);
    }
    // The import element is busy whenever the Import button is off (an import runs).
    if (QWidget* import = parts_.main.findChild<QWidget*>("Import")) import->installEventFilter(this);
    // The filter sees the window's drag events before the window does and can hold them back.
    parts_.main.installEventFilter(this);
    // Margins and label limits are read now, while the standard face still stands, so that
    // aufteilung and TakeOff can put them back.
    if (QWidget* list = parts_.main.findChild<QWidget*>("ListPanel"))
        standardListMargins_ = list->layout()->contentsMargins();
    standardOuterMargins_ = parts_.main.layout()->contentsMargins();
    if (QWidget* count = parts_.main.findChild<QWidget*>("connectionsLabel")) {
        countMinimum_ = count->minimumSize();
        countMaximum_ = count->maximumSize();
    }
    // The animation element always exists, shown only by a skin that places it.
    Box(kAnimationElement)->hide();
}

SkinFace::~SkinFace() = default;

// Connects a box just once, as it is made; the panel is its parent and deletes it. `index` has to
// be below kSkinElementCount.
TpaintboxPlus* SkinFace::Box(int index) {
    if (!boxes_[index]) {
        boxes_[index] = new TpaintboxPlus(parts_.main.findChild<QWidget*>("SkinPanel"), index);
        actions_.Connect(boxes_[index]);
    }
    return boxes_[index];
}

void SkinFace::HideElements() {
    for (TpaintboxPlus* box : boxes_)
        if (box) box->hide();
}

void SkinFace::Wear(const Skin& skin, const SkinColours& colours, std::optional<SkinInfo> info,
                    const std::function<void(int)>& progress) {
    TDownloadform& main = parts_.main;
    // Downloads that run on go on showing on the new face.
    const bool running = animating_;
    HideElements();
    // Off while the boxes change; the value saved above brings the animation back at the end.
    animating_ = false;
    aniTimer_->stop();
    // Going from one skin straight to another must not save the first skin's size as the standard
    // one.
    if (!skinned_) {
        standardSize_ = main.size();
        standardMinimum_ = main.minimumSize();
        // Changing the flags hides a window that is showing, so it has to be shown again
        // afterwards.
        main.setWindowFlags(main.windowFlags() | Qt::FramelessWindowHint);
    }
    // Set this early because SetImporting, aufteilung, SetCaption and SetDownloading below all
    // depend on it.
    skinned_ = true;
    side_ = skin.layout == SkinLayout::Side;
    faceSize_ = {skin.face.width, skin.face.height};
    // Has to come before the placing: it hides the connection count, which PlaceLabels may show
    // again, and switches off the layout that would move the parts.
    ShowStandardControls(false);
    auto* picture = main.findChild<QLabel*>("Image2");
    picture->setPixmap(ToPixmap(skin.face));
    picture->setGeometry({{0, 0}, faceSize_});
    picture->show();
    picture->lower();
    Colour(&colours);
    progress(5);
    PlaceElements(skin, progress);
    // Needs the boxes from PlaceElements, both to link them and to compare their places for the
    // hints. It sets all frames to 0, so the importing frame has to come after it.
    actions_.Link(skin, std::move(info));
    PlaceLabels(skin);
    // An import that began earlier has already sent its change event, so the button is asked
    // directly.
    if (QWidget* import = main.findChild<QWidget*>("Import"); !import->isEnabled()) SetImporting(true);
    aufteilung(side_);
    progress(65);
    createshape(skin);
    progress(96);
    frame_->Attach(colours.highlight, colours.shadow);
    main.setMinimumSize(faceSize_);
    main.resize(faceSize_);
    SetCaption(main.windowTitle());
    captionScrollTimer_->start();
    // Comes last because it enlarges the window from the size just set and uses the new skin's
    // boxes and frames.
    if (running) SetDownloading(true);
}

void SkinFace::TakeOff() {
    HideElements();
    aniTimer_->stop();
    captionScrollTimer_->stop();
    // Without a skin nothing was saved, and the steps below would put back sizes that were never
    // read.
    if (!skinned_) return;
    // Cleared before aufteilung, which then puts the panel back into the layout.
    skinned_ = false;
    TDownloadform& main = parts_.main;
    frame_->Detach();
    main.clearMask();
    shape_ = QRegion();
    main.setWindowFlags(main.windowFlags() & ~Qt::FramelessWindowHint);
    auto* picture = main.findChild<QLabel*>("Image2");
    picture->clear();
    picture->hide();
    main.findChild<QWidget*>("CaptionLabel1")->hide();
    ShowStandardControls(true);
    auto* count = main.findChild<QWidget*>("connectionsLabel");
    // PlaceLabels lifted these limits to fit the label to its element.
    count->setMinimumSize(countMinimum_);
    count->setMaximumSize(countMaximum_);
    Colour(nullptr);
    aufteilung(false);
    // The smaller limit may have to come first, since a resize cannot go below the minimum in
    // force.
    main.setMinimumSize(standardMinimum_);
    main.resize(standardSize_);
}

void SkinFace::PlaceElements(const Skin& skin, const std::function<void(int)>& progress) {
    for (int i = 0; i < kSkinElementCount; ++i) {
        const std::optional<SkinElement>& element = skin.elements[i];
        if (!element) continue;
        TpaintboxPlus* box = Box(i);
        box->setGeometry(ToQRect(element->rect));
        // A box kept from the last skin still holds that skin's frames.
        box->imagelist.clear();
        for (int frame = 0; frame < int(element->frames.size()); ++frame)
            box->imagelist.push_back(ToPixmap(SkinFrame(skin, i, frame)));
        // Has to follow the filling of the list, as a frame beyond its end is ignored.
        box->UpdatePaint(0);
        box->show();
        // Raised in index order, so where two boxes overlap the later one lies on top and gets the
        // mouse.
        box->raise();
        // Element 0 reports 36 and element 21 reports 57, below the 65 that Wear reports next; an
        // index above 29 would pass it.
        progress(36 + i);
    }
}

// The caption and the connection count sit on their elements, a pixel in from each side.
void SkinFace::PlaceLabels(const Skin& skin) {
    for (const auto& [element, name] :
         {std::pair{kCaptionElement, "CaptionLabel1"}, {kCountElement, "connectionsLabel"}}) {
        auto* label = parts_.main.findChild<QLabel*>(name);
        const std::optional<SkinElement>& placed = skin.elements[element];
        label->setVisible(placed.has_value());
        if (!placed) continue;
        const SkinRect& r = placed->rect;
        // setGeometry keeps within a widget's limits, so these are opened first.
        label->setMinimumSize(0, 0);
        label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // An element 120 wide at left 30 gives a label 118 wide starting at 31.
        label->setGeometry(r.left + 1, r.top, r.width - 2, r.height);
        label->setAlignment(Qt::AlignCenter);
        label->raise();
    }
    // As many characters as the caption area holds in the caption's font.
    if (const auto& caption = skin.elements[kCaptionElement]) {
        const QFontMetrics metrics(parts_.main.findChild<QLabel*>("CaptionLabel1")->font());
        // With 118 pixels of room and an average character of 7 pixels the result is 16.86,
        // rounded to 17. The lower bound of 1 prevents a division by zero.
        marquee_.SetBudget(qRound(double(caption->rect.width - 2) / std::max(1, metrics.averageCharWidth())));
    }
}

void SkinFace::ShowStandardControls(bool shown) {
    TDownloadform& main = parts_.main;
    for (const char* name : kStandardControls)
        if (auto* control = main.findChild<QWidget*>(name)) control->setVisible(shown);
    main.findChild<QWidget*>("connectionsLabel")->setVisible(shown);
    // The skin places its parts itself; the standard face is laid out.
    QLayout* strip = main.findChild<QWidget*>("SkinPanel")->layout();
    // An enabled layout would move the parts back to its own places at its next pass; activate
    // makes that pass at once when the standard face returns.
    strip->setEnabled(shown);
    if (shown) strip->activate();
}

// The skin at the top left, above the list or beside it; the list and the run's figures take the rest.
void SkinFace::aufteilung(bool side) {
    TDownloadform& main = parts_.main;
    auto* outer = qobject_cast<QBoxLayout*>(main.layout());
    QWidget* strip = main.findChild<QWidget*>("SkinPanel");
    auto* list = main.findChild<QWidget*>("ListPanel")->layout();
    // Taken out in both cases, so that the insertion below cannot add the panel twice.
    outer->removeWidget(strip);
    if (skinned_) {
        // Out of the layout, the face keeps its size however small the window is.
        strip->setFixedSize(faceSize_);
        strip->move(0, 0);
        // The margin keeps the list off the face: a face of 300 by 120 needs 120 at the top, or
        // 300 at the left if the list is beside it.
        outer->setContentsMargins(side ? faceSize_.width() : 0, side ? 0 : faceSize_.height(), 0, 0);
        const int m = SkinWindowFrame::kStrip;
        list->setContentsMargins(m, m, m, m);
    } else {
        strip->setMinimumSize(0, 0);
        strip->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        outer->insertWidget(0, strip);
        outer->setContentsMargins(standardOuterMargins_);
        list->setContentsMargins(standardListMargins_);
    }
}

// The window is the face without its transparent pixels, and all the room the list may take.
void SkinFace::createshape(const Skin& skin) {
    const std::vector<SkinRect> runs = FaceRegion(skin.face, skin.palette.transparent);
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    for (const SkinRect& run : runs) rects.push_back(ToQRect(run));
    QRegion face;
    // setRects takes the list as given: rectangles must not overlap, must be sorted by top and
    // then left, and must share one height where they share a top. FaceRegion has to deliver them
    // so.
    face.setRects(rects.data(), int(rects.size()));
    const QScreen* screen = parts_.main.screen() ? parts_.main.screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->geometry().size() : QSize(4096, 4096);
    const QPoint listCorner = side_ ? QPoint(faceSize_.width(), 0) : QPoint(0, faceSize_.height());
    // For a face of 300 by 120 the list's part starts at (0, 120), or at (300, 0) beside it. It is
    // as large as the screen, so the mask need not be cut anew as the window grows within that
    // room.
    shape_ = face.united(QRect(listCorner, room));
    parts_.main.setMask(shape_);
}

// Null brings back the standard colours. The palettes are cleared first in either case, so that a
// new skin does not build on the colours of the last one.
void SkinFace::Colour(const SkinColours* colours) {
    TDownloadform& main = parts_.main;
    auto* listPanel = main.findChild<QWidget*>("ListPanel");
    listPanel->setAutoFillBackground(colours != nullptr);
    for (const char* name : {"ListPanel", "Pnl1", "CaptionLabel1", "connectionsLabel", "ListView1"})
        main.findChild<QWidget*>(name)->setPalette(QPalette());
    main.setPalette(QPalette());
    if (!colours) return;
    QPalette face = main.palette();
    face.setColor(QPalette::Window, colours->face);
    face.setColor(QPalette::WindowText, colours->text);
    main.setPalette(face);
    listPanel->setPalette(face);
    QPalette list = main.findChild<QWidget*>("ListView1")->palette();
    list.setColor(QPalette::Base, colours->listBackground);
    list.setColor(QPalette::Text, colours->text);
    // The column headers in the colours of the frame around them.
    list.setColor(QPalette::Button, colours->face);
    list.setColor(QPalette::ButtonText, colours->text);
    main.findChild<QWidget*>("ListView1")->setPalette(list);
    for (const char* name : {"CaptionLabel1", "connectionsLabel"}) {
        QWidget* label = main.findChild<QWidget*>(name);
        QPalette onFace = label->palette();
        onFace.setColor(QPalette::WindowText, colours->captionText);
        label->setPalette(onFace);
    }
}

void SkinFace::SetDownloading(bool running) {
    // Kept on the standard face too, so that a skin put on during a download finds it in Wear.
    animating_ = running;
    if (!skinned_) return;
    if (TpaintboxPlus* import = boxes_[kImportElement];
        import && states_.Frame(kImportElement) != kImportingFrame) {
        // Reached only while no import shows, so the importing frame wins over the downloading
        // one.
        states_.SetFrame(kImportElement, running ? kDownloadingFrame : 0);
        import->UpdatePaint(states_.Frame(kImportElement));
    }
    // The timer is left running here; AnimationStep takes one more step with the flag off and then
    // stops it.
    if (!running) return;
    aniTimer_->start();
    GrowForList();
}

void SkinFace::SetImporting(bool importing) {
    // Nothing is noted on the standard face, since Wear asks the Import button itself.
    if (skinned_) actions_.SetImporting(importing);
}

bool SkinFace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &parts_.main) return skinned_ && DragOverFace(event);
    // The Import button is the one other object this filter is installed on, which is what makes
    // the cast valid.
    if (event->type() == QEvent::EnabledChange) SetImporting(!static_cast<QWidget*>(watched)->isEnabled());
    return QObject::eventFilter(watched, event);
}

// Over the face only the import element takes a link; the options element opens the file manager for a
// dragged file that is not the report. The list takes links as in the standard face.
bool SkinFace::DragOverFace(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragLeave || type == QEvent::Drop) {
        // The flag lasts for one drag, so resting on the options element opens the file manager
        // once and not at each move.
        fileManagerOpened_ = false;
        return false;
    }
    if (type != QEvent::DragMove) return false;
    auto* drag = static_cast<QDragMoveEvent*>(event);
    const QPoint at = drag->position().toPoint();
    // Points off the face, such as those over the list, go on to the window's own handling.
    if (!QRect(QPoint(0, 0), faceSize_).contains(at)) return false;
    TpaintboxPlus* import = boxes_[kImportElement];
    const bool overImport = import && !import->isHidden() && import->geometry().contains(at);
    if (import && states_.Frame(kImportElement) != kImportingFrame) import->UpdatePaint(overImport ? 1 : 0);
    if (overImport) return false;
    TpaintboxPlus* options = boxes_[kOptionsElement];
    if (options && !options->isHidden() && options->geometry().contains(at) && !fileManagerOpened_) {
        const std::optional<DroppedLink> link = LinkOfMimeData(*drag->mimeData());
        if (link && link->url.starts_with("file:") && !IsReportDrag(*link)) {
            // Set before the trigger, so that a move arriving while the command runs cannot open
            // it again.
            fileManagerOpened_ = true;
            if (QAction* open = parts_.main.findChild<QAction*>("FileManagement1"); open && open->isEnabled())
                open->trigger();
        }
    }
    // Refuses a drop at this point, and returning true keeps the window from accepting the move
    // after all.
    drag->ignore();
    return true;
}

void SkinFace::GrowForList() {
    TDownloadform& main = parts_.main;
    // With the list below a face 120 high, the window becomes at least 280 high, while one already
    // 400 high stays so. The screen's free area caps the result.
    QSize wanted = main.size();
    if (side_)
        wanted.setWidth(std::max(wanted.width(), faceSize_.width() + kListRoomBeside));
    else
        wanted.setHeight(std::max(wanted.height(), faceSize_.height() + kListRoomBelow));
    if (const QScreen* screen = main.screen()) wanted = wanted.boundedTo(screen->availableGeometry().size());
    main.resize(wanted);
}

void SkinFace::AnimationStep() {
    // Needs no null test, as the constructor makes this box whether or not a skin places it. If it
    // has no frames, UpdatePaint returns without a change.
    TpaintboxPlus* box = boxes_[kAnimationElement];
    const int next =
        NextAnimationFrame(states_.Frame(kAnimationElement), int(box->imagelist.size()), animating_);
    states_.SetFrame(kAnimationElement, next);
    box->UpdatePaint(next);
    if (!animating_) aniTimer_->stop();
}

void SkinFace::SetCaption(const QString& text) {
    marquee_.SetText(text);
    // Shows the new text at once, without waiting for the next tick of the caption timer.
    if (skinned_) MarqueeStep();
}

void SkinFace::MarqueeStep() {
    parts_.main.findChild<QLabel*>("CaptionLabel1")->setText(marquee_.Tick());
}

void SkinFace::ToggleTestMode() {
    SetCaption(kTestMode);
    animating_ = !animating_;
    // Started for both directions: when the flag has just gone off, one more step runs and stops
    // the timer.
    aniTimer_->start();
    if (QAction* test = parts_.main.findChild<QAction*>("testskin1")) test->setVisible(false);
}

}  // namespace tramel
