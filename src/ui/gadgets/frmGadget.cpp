/*
 * A tool window that shows every gadget kind for one day, each in its own box, and lets a box be
 * dragged out as a gadget drag. DrawAll loads the window's own day record, computes its totals,
 * gathers one context, lets the optional Curves hook add to it, and then draws the boxes in kind
 * order. Left and Right step the day, and each resize after construction lays the boxes out and
 * draws them again. A left press followed by movement past the drag distance starts a copy drag
 * that carries the kind.
 */
#include "ui/gadgets/frmGadget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "analyzer/Timeline.h"
#include "meals/DayRecordFile.h"
#include "nutrition/NutrientTotals.h"
#include "nutrition/Profile.h"
#include "platform/Placement.h"
#include "platform/QtText.h"

namespace ui {

// A 32 × 32 transparent pixmap with a filled, outlined arrow whose tip is the path's first point,
// (2, 2); beginDrag uses that point as the hot spot.
QPixmap GadgetDragArrow()
{
    QPixmap arrow(32, 32);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(2, 2);
    path.lineTo(2, 24);
    path.lineTo(8, 18);
    path.lineTo(13, 29);
    path.lineTo(17, 27);
    path.lineTo(12, 16);
    path.lineTo(20, 16);
    path.closeSubpath();
    p.fillPath(path, QColor(255, 128, 80));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(path);
    return arrow;
}

frmGadget::frmGadget(const foundation::ProgramFolder& folder, const foundation::Settings& settings,
                     const foundation::Clock& clock, foundation::OleDate day, Curves curves, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::Tool), m_folder(folder), m_settings(settings), m_clock(clock),
      m_day(foundation::DayOf(day)), m_curves(std::move(curves))
{
    setObjectName(QStringLiteral("frmGadget"));
    // The window deletes itself once closed, so holders must drop their pointer when closed() is
    // emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    for (int n = 0; n < gadgets::kGadgetKindCount; ++n) {
        auto* box = new GadgetBox(this);
        box->setObjectName(QStringLiteral("picGadget_%1").arg(n));
        box->setToolTip(platform::ToQt(std::string(gadgets::GadgetName(n))) + QStringLiteral("\n横のパネルへドラッグして入れ替え"));
        box->installEventFilter(this);
        m_boxes[static_cast<size_t>(n)] = box;
    }
    setWindowTitle(platform::ToQt(meals::DayCaption(m_day)));
    resize(960, 640);
    platform::RestorePlacement(this, m_settings, kPlacementName);
    // m_shown is set only after the placement is restored, so resizes before this point do not lay
    // out or draw; layoutBoxes below does both once.
    m_shown = true;
    layoutBoxes();
}

frmGadget::~frmGadget() = default;

GadgetBox* frmGadget::Box(int kind) const
{
    return gadgets::IsGadgetKind(kind) ? m_boxes[static_cast<size_t>(kind)] : nullptr;
}

void frmGadget::layoutBoxes()
{
    // Four columns by four rows, with kind n in column n / 4 and row n % 4, so the kinds run down
    // each column. For example, at 960 × 640, w is 238 and h is 156, and kind 5 sits at (240,
    // 158). Each box is one pixel larger than its step, so neighbours overlap by one pixel.
    const int w = (width() - 8) / 4, h = (height() - 16) / 4;
    for (int n = 0; n < gadgets::kGadgetKindCount; ++n)
        m_boxes[static_cast<size_t>(n)]->setGeometry(2 + (n / 4) * w, 2 + (n % 4) * h, w + 1, h + 1);
    // Every layout also draws, because each box's canvas takes its size from the box.
    DrawAll();
}

void frmGadget::DrawAll()
{
    meals::DayRecord day;
    // The record is read again from the data folder on every draw.
    meals::LoadDayRecord(m_day, m_folder.data, day);
    // The totals and the exercise total are computed before the context is gathered from the
    // record.
    nutrition::ComputeDayTotals(day);
    analyzer::ComputeExerciseTotal(day);
    nutrition::ProfileState profile;
    nutrition::LoadProfile(profile, m_settings);
    gadgets::GadgetContext context =
        gadgets::GatherGadgetContext({m_folder.data, m_day, m_clock.Now(), day, profile, m_settings});
    if (m_curves) m_curves(context, day, m_day);
    for (int n = 0; n < gadgets::kGadgetKindCount; ++n) {
        m_boxes[static_cast<size_t>(n)]->Draw(n, context);
        // Each box shows as soon as it is drawn.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void frmGadget::ShowDay(foundation::OleDate day)
{
    m_day = foundation::DayOf(day);
    setWindowTitle(platform::ToQt(meals::DayCaption(m_day)));
    DrawAll();
}

void frmGadget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_shown) layoutBoxes();
}

void frmGadget::keyPressEvent(QKeyEvent* event)
{
    // True when Shift, Ctrl or Alt is held.
    const bool modified = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Left: ShowDay(m_day - 1); return;
    case Qt::Key_Right: ShowDay(m_day + 1); return;
    // F1 is swallowed.
    case Qt::Key_F1: return;
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F4:
        // F4 closes only together with a modifier, such as Alt+F4; plain F4 is swallowed.
        if (modified) close();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void frmGadget::closeEvent(QCloseEvent* event)
{
    // The placement is stored on every close, before closed() is emitted.
    platform::StorePlacement(this, m_settings, kPlacementName);
    event->accept();
    Q_EMIT closed();
}

bool frmGadget::eventFilter(QObject* watched, QEvent* event)
{
    int kind = -1;
    // Maps the watched object to its kind; any object that is not one of the boxes goes to the
    // base filter.
    for (int n = 0; n < gadgets::kGadgetKindCount; ++n)
        if (m_boxes[static_cast<size_t>(n)] == watched) kind = n;
    if (kind < 0) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // Remembers which box was pressed and where, as the start of a possible drag.
            m_pressed = kind;
            m_pressAt = e->position().toPoint();
        }
    } else if (event->type() == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_pressed == kind && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag runs, so moves after it do not start a second drag.
            m_pressed = -1;
            beginDrag(kind);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = -1;
    }
    return QWidget::eventFilter(watched, event);
}

QMimeData* frmGadget::DragData(int kind)
{
    // The caller owns the returned data; beginDrag hands it to QDrag, which takes it over.
    auto* data = new QMimeData;
    data->setData(GadgetBox::GadgetMimeType, QByteArray::number(kind));
    return data;
}

void frmGadget::beginDrag(int kind)
{
    // The drag is parented to the box. exec runs its own event loop until the drop or cancel,
    // offering only a copy.
    auto* drag = new QDrag(m_boxes[static_cast<size_t>(kind)]);
    drag->setMimeData(DragData(kind));
    drag->setPixmap(GadgetDragArrow());
    drag->setHotSpot(QPoint(2, 2));
    drag->exec(Qt::CopyAction);
}

}  // namespace ui
