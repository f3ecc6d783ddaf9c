#pragma once
// The small "loading.." window of a single-file download: the file's address, the connection state, a
// progress bar and a button to stop. The download that shows it fills and closes it; closing it by
// hand stops the download as the button does.
#include <QWidget>
#include <functional>

#include "engine/NetLoader.h"

namespace tramel {

class TDownloadform2 : public QWidget, public LoadWindow {
    Q_OBJECT
public:
    explicit TDownloadform2(QWidget* parent = nullptr);

    void Open(const std::string& caption, const std::string& url, std::function<void()> onCancel) override;
    void SetStatus(const std::string& text) override;
    void SetProgress(int percent) override;
    void Close() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Cancel();

    std::function<void()> onCancel_;
};

}  // namespace tramel
