#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "gadgets/NutrientStrip.h"

class QLabel;

namespace ui {

// The main window's nutrient strip "picGrd": thirteen nutrient titles over
// the values of the food picked in the palette or on a sheet, in the labels
// lblGrd_0 .. lblGrd_25 (row f, column e is label f × 13 + e).
class NutrientStripView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutrientStripView)

public:
    // Builds the 26 labels on a button-face background.
    explicit NutrientStripView(QWidget* parent = nullptr);

    // Draws the table for the strip's width and places the labels; the title
    // and value rows sit by the screen's aspect (a wider screen than 1.6
    // takes the rows at 2 and 20 px, others at 4 and 20 px).
    void DrawNutrientStrip(double screenAspect);
    // The value labels 13..25 (empty texts clear them).
    void ShowValues(const std::array<std::string, gadgets::kStripColumns>& values);

    QLabel* Label(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QLabel*, gadgets::kStripLabels> m_lblGrd{};
    QPixmap m_table;
};

// The aspect of the screen the widget is on (width / height); 16 / 9 when no
// screen is known.
double ScreenAspectOf(const QWidget* widget);

}  // namespace ui
