/*
 * Draws the glycogen and blood-sugar curves into cached pixmaps and paints them into two existing
 * panel widgets through an event filter, without subclassing the panels. Redraw builds each pixmap
 * on a QtCanvas the size of its panel, and it runs on every dayChanged signal and on every panel
 * resize. The filter paints the cached pixmap and handles the glycogen panel's bottom strip.
 * There, TimeAtX turns the pointer's x into a moment from the day's wake time. The moment goes to
 * the status line as the pointer moves, and to the recordAt callback on a left click.
 */
#include "ui/main/CurvePanels.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <utility>

#include "analyzer/BloodSugarGraph.h"
#include "analyzer/GlycogenGraph.h"
#include "analyzer/Timeline.h"
#include "platform/QtCanvas.h"

namespace ui {

namespace {

// This is the height of the time band, which inTimeStrip measures upward from the panel's bottom
// edge.
constexpr int kTimeStrip = 24;  // px at the bottom of the glycogen graph

}  // namespace

CurvePanels::CurvePanels(const MainServices& services, const analyzer::GlycemicClasses& classes,
                         QWidget* glycogenPanel, QWidget* bloodSugarPanel, foundation::StatusLine& status,
                         std::function<void(foundation::OleDate)> recordAt, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_classes(classes),
      m_glycogenPanel(glycogenPanel),
      m_bloodSugarPanel(bloodSugarPanel),
      m_status(status),
      m_recordAt(std::move(recordAt))
{
    // Mouse tracking delivers move events without a pressed button, so hovering over the strip
    // updates the status line.
    for (QWidget* panel : {glycogenPanel, bloodSugarPanel}) {
        panel->installEventFilter(this);
        panel->setMouseTracking(true);
    }
    glycogenPanel->setToolTip(QStringLiteral("グリコーゲン: 下の時刻の帯をクリックすると、その時刻に食べたものとして記録します"));
    bloodSugarPanel->setToolTip(QStringLiteral("血糖グラフ: 食事ごとの血糖の上がり方 (4時間)"));
    connect(&m_services.dayEvents, &DayEvents::dayChanged, this, &CurvePanels::Redraw);
}

void CurvePanels::Redraw()
{
    const meals::ShownDay& shown = m_services.shownDay;
    // A panel with zero width or height is skipped and keeps its old pixmap; the Resize event
    // redraws it once it has a size.
    if (m_glycogenPanel && m_glycogenPanel->width() > 0 && m_glycogenPanel->height() > 0) {
        platform::QtCanvas canvas(m_glycogenPanel->width(), m_glycogenPanel->height());
        const analyzer::GlycogenInputs inputs{
            analyzer::YesterdayGlycogen(m_services.folder.data, shown.ShownDate()), m_services.clock.Now()};
        analyzer::DrawGlycogenGraph(canvas, m_services.shownDay.Day(), inputs);
        m_glycogen = canvas.pixmap();
        m_glycogenPanel->update();
    }
    if (m_bloodSugarPanel && m_bloodSugarPanel->width() > 0 && m_bloodSugarPanel->height() > 0) {
        platform::QtCanvas canvas(m_bloodSugarPanel->width(), m_bloodSugarPanel->height());
        // When there is no current meal (a negative index), the curve follows the box that
        // LatestBox picks from the shown day.
        const int meal = shown.CurrentMeal >= 0 ? shown.CurrentMeal : analyzer::LatestBox(shown.Day());
        analyzer::DrawBloodSugarGraph(canvas, shown.Day(), meal, m_classes, m_services.groups);
        m_bloodSugar = canvas.pixmap();
        m_bloodSugarPanel->update();
    }
}

bool CurvePanels::inTimeStrip(int y) const
{
    return m_glycogenPanel && y >= m_glycogenPanel->height() - kTimeStrip;
}

bool CurvePanels::eventFilter(QObject* watched, QEvent* event)
{
    const bool glycogen = watched == m_glycogenPanel;
    if (!glycogen && watched != m_bloodSugarPanel) return QObject::eventFilter(watched, event);
    auto* panel = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Paint: {
        const QPixmap& picture = glycogen ? m_glycogen : m_bloodSugar;
        // Until the first successful Redraw the pixmap is null, so the panel's own painting runs
        // instead.
        if (picture.isNull()) return false;
        QPainter painter(panel);
        painter.drawPixmap(0, 0, picture);
        return true;
    }
    // Returning false lets the widget still handle its own resize after both pixmaps are rebuilt
    // for the new size.
    case QEvent::Resize:
        Redraw();
        return false;
    case QEvent::MouseMove: {
        if (!glycogen) return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!inTimeStrip(at.y())) return false;
        const foundation::OleDate t =
            analyzer::TimeAtX(m_services.shownDay.Day().WakeTime, panel->width(), at.x());
        m_status.SetStatus(foundation::FormatDate(t, "yyyy/m/d h:nn"), foundation::kRgbBlue);
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press inside the glycogen strip is consumed; every other press passes on to
        // the panel.
        if (!glycogen || mouse->button() != Qt::LeftButton || !inTimeStrip(mouse->position().toPoint().y()))
            return false;
        const foundation::OleDate t = analyzer::TimeAtX(m_services.shownDay.Day().WakeTime, panel->width(),
                                                        mouse->position().toPoint().x());
        if (m_recordAt) m_recordAt(t);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace ui
