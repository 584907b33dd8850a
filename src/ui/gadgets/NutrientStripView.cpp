/*
 * Shows the nutrient strip as a drawn table pixmap with labels laid over its cells. The
 * constructor makes the title and value labels. DrawNutrientStrip draws the table at the widget's
 * current width and moves each label onto its cell, and ShowValues changes only the texts of the
 * value row. paintEvent only copies the pixmap, so DrawNutrientStrip has to run again after a
 * resize for the table and the labels to fit the new width.
 */
#include "ui/gadgets/NutrientStripView.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "platform/QtCanvas.h"
#include "platform/QtText.h"

namespace ui {

NutrientStripView::NutrientStripView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picGrd"));
    setAutoFillBackground(true);
    QPalette p = palette();
    // The button colour as the window colour, with auto-fill on, gives the button-face background.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    QFont font(QString::fromUtf8(foundation::kDisplayFontName));
    font.setPointSizeF(8);
    for (int i = 0; i < gadgets::kStripLabels; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblGrd_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(font);
        // Mouse events pass through the labels to the strip beneath.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Only the first row gets titles; the value labels start empty until ShowValues.
        if (i < gadgets::kStripColumns)
            l->setText(platform::ToQt(std::string(gadgets::kStripTitles[static_cast<size_t>(i)])));
        m_lblGrd[static_cast<size_t>(i)] = l;
    }
}

QLabel* NutrientStripView::Label(int index) const
{
    return index >= 0 && index < gadgets::kStripLabels ? m_lblGrd[static_cast<size_t>(index)] : nullptr;
}

void NutrientStripView::DrawNutrientStrip(double screenAspect)
{
    platform::QtCanvas canvas(std::max(1, width()), std::max(1, height()));
    gadgets::DrawNutrientStrip(canvas);
    m_table = canvas.pixmap();
    for (int i = 0; i < gadgets::kStripLabels; ++i) {
        const gadgets::StripCell c = gadgets::StripCellOf(i, width(), screenAspect);
        // Each label is inset one pixel on both sides of its cell, with the width never below 0.
        // For example, a cell at x 40.4 and width 30 gives a label at x 41 that is 28 wide.
        m_lblGrd[static_cast<size_t>(i)]->setGeometry(static_cast<int>(std::lround(c.x)) + 1, static_cast<int>(std::lround(c.y)),
                                                      std::max(0, static_cast<int>(std::lround(c.width)) - 2),
                                                      static_cast<int>(std::lround(c.height)));
    }
    update();
}

void NutrientStripView::ShowValues(const std::array<std::string, gadgets::kStripColumns>& values)
{
    for (int i = 0; i < gadgets::kStripColumns; ++i)
        m_lblGrd[static_cast<size_t>(gadgets::kStripColumns + i)]->setText(platform::ToQt(values[static_cast<size_t>(i)]));
}

void NutrientStripView::paintEvent(QPaintEvent*)
{
    if (m_table.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_table);
}

double ScreenAspectOf(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    // Used when the widget is null or has no screen.
    if (!screen) return 16.0 / 9.0;
    const QSize size = screen->size();
    return gadgets::ScreenAspect(size.width(), size.height());
}

}  // namespace ui
