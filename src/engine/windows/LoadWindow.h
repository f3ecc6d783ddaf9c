#pragma once
// The small "loading.." window of a single-file download: the file's address, the connection state, a
// progress bar and a button to stop. The download that shows it fills and closes it.
#include <QWidget>

namespace tramel {

class TDownloadform2 : public QWidget {
    Q_OBJECT
public:
    explicit TDownloadform2(QWidget* parent = nullptr);
};

}  // namespace tramel
