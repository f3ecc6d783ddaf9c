#pragma once
// Makes a control take dropped links (from the browser's report index, or shortcut files and folders
// from the file manager). The drop is handed on once the drop event is over, so that the drag source
// gets its answer before any dialog appears.
#include <QObject>
#include <functional>
#include <optional>

#include "pages/import/DroppedLinks.h"

class QWidget;

namespace tramel {

class ReportLinkDrop : public QObject {
    Q_OBJECT
public:
    // `accepts` tells whether a link may be dropped (unset: every link with an address); `dropped` gets
    // the link.
    ReportLinkDrop(QWidget& control, std::function<void(const DroppedLink&)> dropped,
                   std::function<bool(const DroppedLink&)> accepts = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<DroppedLink> Offered(const QEvent& event) const;

    std::function<void(const DroppedLink&)> dropped_;
    std::function<bool(const DroppedLink&)> accepts_;
};

}  // namespace tramel
