#pragma once
// The report colour editor of the configuration window: five panels show the background, link, active,
// visited and text colours; three spinners edit the colour of the panel clicked last.
#include <QWidget>
#include <array>
#include <string>

#include "config/Configuration.h"
#include "config/ReportColours.h"

class QLabel;
class QSpinBox;

namespace tramel {

class ColourEditor : public QWidget {
    Q_OBJECT
public:
    explicit ColourEditor(QWidget* parent = nullptr);

    // Shows the colours of `config` and writes every change into it; the background is selected.
    void Load(TConfiguration& config);
    // Selects a panel (0 background, 1 link, 2 active, 3 visited, 4 text) and loads its colour.
    void Select(int which);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Which { Background, Link, Active, Visited, Text, kCount };

    std::string TConfiguration::*FieldOf(int which) const;
    Rgb ColourOf(int which) const;
    void setcolor(Rgb colour);
    void SpinnerChanged();
    void Paint();

    TConfiguration* config_ = nullptr;
    int selected_ = Background;
    QWidget* colorPanel_;
    std::array<QLabel*, kCount> panels_{};  // BackLabel stands for the background
    std::array<QSpinBox*, 3> spinners_{};
};

}  // namespace tramel
