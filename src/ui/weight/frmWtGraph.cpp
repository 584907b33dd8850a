/*
 * Builds a command strip and a drawing surface, then leaves the first reading of the records to a
 * 100 ms single-shot timer that starts on the first show, times Gather and shows the elapsed
 * milliseconds in lblSys. Gather reads the records and calls Draw. Draw paints through a canvas
 * into m_picture and keeps the scale it used, and the surface only copies m_picture onto the
 * screen. Mouse events on the surface reach surfaceMove, surfacePress and surfaceRelease through
 * the event filter. These hit-test against that last scale, write offsets or the start day into
 * the settings and redraw. Closing the window and done both lead to closeSteps, which runs only
 * once.
 */
#include "ui/weight/frmWtGraph.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "foundation/Numbers.h"
#include "platform/Placement.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "weight/StartDay.h"

namespace ui {
namespace {

constexpr const char* kPlacement = "WtGraph";
constexpr int kMinimumHeight = 400;  // 6000 twips at 96 dots per inch
constexpr int kLeftMargin = 32;      // the row-count drag band
constexpr int kRightMargin = 48;     // no tooltips there
constexpr int kTimeBand = 64;        // the time-axis drag band above the bottom

// The drawing surface: shows the picture the window drew last.
class GraphSurface final : public QWidget {
public:
    // Holds a reference to the window's m_picture, not a copy, so the next paint shows whatever
    // image the latest Draw put there.
    GraphSurface(const QImage& picture, QWidget* parent) : QWidget(parent), m_picture(picture)
    {
        // Mouse tracking makes MouseMove arrive with no button held, which the window needs for
        // its cursor and tooltip hit-tests.
        setMouseTracking(true);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The white fill covers any area the last picture doesn't reach, for example after the
        // window grows and before the next Draw.
        p.fillRect(rect(), Qt::white);
        if (!m_picture.isNull()) p.drawImage(0, 0, m_picture);
    }

private:
    const QImage& m_picture;
};

// These labels act as buttons: the window's event filter runs their command on a left-button
// release.
QLabel* commandLabel(const QString& caption, const char* name, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    return label;
}

}  // namespace

frmWtGraph::frmWtGraph(const MainServices& services, WeightGraphSession& session, QWidget* parent)
    : QDialog(parent), m_services(services), m_session(session)
{
    setObjectName(QStringLiteral("frmWtGraph"));
    setWindowTitle(QStringLiteral("体重グラフ"));
    setMinimumHeight(kMinimumHeight);
    setMinimumWidth(320);
    resize(kDesignedWidth, kDesignedHeight);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    lblStartday = commandLabel(QStringLiteral("開始日"), "lblStartday", Picture1);
    lblReset = commandLabel(QStringLiteral("リセット"), "lblReset", Picture1);
    lblQuit = commandLabel(QStringLiteral("終了"), "lblQuit", Picture1);
    lblDiet = commandLabel(QString(), "lblDiet", Picture1);
    lblDiet->setToolTip(QStringLiteral("クリックでダイエットモードを切り替えます"));
    for (QLabel* label : {lblStartday, lblReset, lblQuit, lblDiet}) label->installEventFilter(this);

    // m_picture is still null here, so the surface paints plain white until the first Draw.
    picGraph = new GraphSurface(m_picture, this);
    picGraph->setObjectName(QStringLiteral("picGraph"));
    picGraph->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    picGraph->installEventFilter(this);
    lblSys = new QLabel(picGraph);
    lblSys->setObjectName(QStringLiteral("lblSys"));
    lblSys->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // Clicks pass through the label, so moves and presses over it still reach picGraph's filter.
    lblSys->setAttribute(Qt::WA_TransparentForMouseEvents);

    timDelay.setObjectName(QStringLiteral("timDelay"));
    timDelay.setSingleShot(true);
    timDelay.setInterval(100);
    connect(&timDelay, &QTimer::timeout, this, [this] {
        const std::int64_t start = m_services.clock.Milliseconds();
        // Gather is timed with the services' clock, and the result shows in lblSys, for example
        // "250ms".
        Gather();
        const double ms = static_cast<double>(m_services.clock.Milliseconds() - start);
        lblSys->setText(platform::ToQt(foundation::FormatNumber(ms, "0") + "ms"));
        lblSys->adjustSize();
    });

    // The profile is loaded before any drawing, so the diet-mode label and the drawing plan use
    // the stored settings.
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    layoutControls();
}

frmWtGraph::~frmWtGraph() = default;

void frmWtGraph::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs again after a minimize and restore; m_opened limits placement, the label and
    // the timer to the first show.
    if (m_opened) return;
    // The stored bounds include the window frame, which is known once the window is shown.
    platform::RestorePlacement(this, m_services.settings, kPlacement);
    m_opened = true;
    showDietMode();
    // Reading the records waits for the timer, so the window appears before Gather runs.
    timDelay.start();
}

void frmWtGraph::layoutControls()
{
    const int w = width(), h = height();
    Picture1->setGeometry(0, 0, w, kStripHeight);
    lblStartday->setGeometry(8, 2, 64, kStripHeight - 4);
    lblReset->setGeometry(80, 2, 64, kStripHeight - 4);
    lblQuit->setGeometry(152, 2, 64, kStripHeight - 4);
    // The diet label keeps 160 px to the right edge but never starts left of x=224, past 終了 (152
    // to 216): w=800 gives 640, w=320 gives 224.
    lblDiet->setGeometry(std::max(224, w - 160), 2, 96, kStripHeight - 4);
    picGraph->setGeometry(0, kStripHeight, w, std::max(1, h - kStripHeight));
    // The timing label sits 20 px above the surface's bottom edge.
    lblSys->move(8, picGraph->height() - 20);
}

void frmWtGraph::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized()) return;
    layoutControls();
    // Before the first show, a resize only lays out the controls and draws nothing.
    if (!m_opened) return;
    // The records in hand are drawn again; the first gathering may still be pending.
    Draw();
    showDietMode();
}

void frmWtGraph::showDietMode()
{
    lblDiet->setText(platform::ToQt(std::string(weight::DietModeName(m_services.profile.profile.DietMode))));
}

void frmWtGraph::Gather()
{
    // The previous StartDay is passed back in; the first time it is the default value of m_data.
    m_data = weight::GatherWeightGraph(m_services.settings, m_services.folder.data, m_services.clock.Today(),
                                       m_data.StartDay);
    m_gathered = true;
    Draw();
}

void frmWtGraph::Draw()
{
    platform::QtCanvas canvas(std::max(1, picGraph->width()), std::max(1, picGraph->height()));
    weight::WeightGraphOffsets offsets = weight::ReadWeightGraphOffsets(m_services.settings);
    // The session's intake offset replaces whatever offset the settings hold.
    offsets.EnergyOffset = m_session.EnergyOffset;
    weight::WeightGraphPlan plan;
    plan.Today = m_services.clock.Today();
    plan.Body = m_services.profile.profile.Body();
    plan.BmrDay = m_services.profile.energy.BmrDay;
    plan.EnergyBandUpper = m_services.profile.energy.EnergyBandUpper;
    plan.EnergyBandLower = m_services.profile.energy.EnergyBandLower;
    plan.ShownDayHasDinner = false;
    // Meal 2's slots are the dinner sheet; the flag is true if any of its slots holds a food on
    // the shown day.
    for (int n = meals::FirstSlotOfMeal(2); n < meals::FirstSlotOfMeal(2) + meals::kSlotsPerMeal; ++n)
        plan.ShownDayHasDinner = plan.ShownDayHasDinner || m_services.shownDay.HoldsFood(n);
    // The scale is kept for the hit-tests, the drags and the WtZone text stored on close.
    m_scale = weight::DrawWeightGraph(canvas, m_data, offsets, plan);
    m_picture = canvas.image();
    picGraph->update();
    Q_EMIT drawn();
}

void frmWtGraph::changeOffset(std::string_view key, int delta)
{
    // A missing key reads as 0, and the stored number is rounded with RoundEven before the step is
    // added.
    const int now = static_cast<int>(foundation::RoundEven(m_services.settings.GetSysNumber(key, 0)));
    m_services.settings.PutSys(key, now + delta);
}

void frmWtGraph::ChooseStartDay()
{
    const std::optional<std::string> answer = m_services.dialogs.InputNumber(
        "グラフの開始日を指定してください。", "開始日", m_services.settings.GetSysText("Wstart"));
    // A cancel or an empty answer leaves the start day as it was.
    if (!answer || answer->empty()) return;
    if (!weight::ParseStartDayAnswer(*answer)) {
        m_services.dialogs.Message("日付にエラーがあります。");
        return;
    }
    // The answer text itself is stored, not a parsed date.
    m_services.settings.PutSys("Wstart", *answer);
    Gather();
}

void frmWtGraph::ResetGraph()
{
    // Every offset key and the start day are cleared to empty text, and the intake offset goes
    // back to 0. The records are then read again because the start day changed.
    for (std::string_view key : weight::kOffsetKeys) m_services.settings.PutSys(key, "");
    m_services.settings.PutSys("Wstart", "");
    m_session.EnergyOffset = 0;
    Gather();
}

void frmWtGraph::CycleDietMode()
{
    // Steps through modes 0 to 3 and wraps: 3 gives 0. The added 4 keeps the result non-negative,
    // so -2 gives -1, then 3.
    const int mode = ((m_services.profile.profile.DietMode + 1) % 4 + 4) % 4;
    std::string profile = m_services.settings.GetSysText("Profile");
    if (profile.empty()) profile = nutrition::kDefaultProfileText;
    m_services.settings.PutSys("Profile", weight::ProfileWithDietMode(profile, mode));
    // Reloading updates m_services.profile before the label and the drawing read the new mode.
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    showDietMode();
    Draw();
}

void frmWtGraph::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_F7: close(); return;
    // F1 is swallowed so the dialog does nothing with it.
    case Qt::Key_F1: return;
    case Qt::Key_Up:
        // Ctrl+Up moves the intake line by one session row; Up alone lowers Ofst6 by one, and Down
        // raises it.
        if (ctrl) ++m_session.EnergyOffset;
        else changeOffset("Ofst6", -1);
        Draw();
        return;
    case Qt::Key_Down:
        if (ctrl) --m_session.EnergyOffset;
        else changeOffset("Ofst6", 1);
        Draw();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

bool frmWtGraph::eventFilter(QObject* watched, QEvent* event)
{
    // Every mouse move, press and release on the surface is handled here and consumed.
    if (watched == picGraph) {
        switch (event->type()) {
        case QEvent::MouseMove: surfaceMove(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseButtonPress: surfacePress(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseButtonRelease: surfaceRelease(static_cast<QMouseEvent*>(event)); return true;
        default: return false;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblStartday) ChooseStartDay();
        else if (watched == lblReset) ResetGraph();
        else if (watched == lblQuit) close();
        else if (watched == lblDiet) CycleDietMode();
        else return false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWtGraph::surfaceMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int w = picGraph->width(), h = picGraph->height();
    if (event->buttons() & Qt::LeftButton) {
        // The drag begins with the first move while the button is held.
        if (!m_dragging && m_dragMode != kDragNone) m_dragging = true;
        return;
    }
    const foundation::OleDate today = m_services.clock.Today();
    // While no button is held, m_dragMode tracks the series under the pointer, and surfacePress
    // reads it.
    m_dragMode = weight::HitTestSeries(m_data.Records, m_scale, today, at.x(), at.y());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_dragMode != kDragNone) shape = Qt::SizeVerCursor;
    else if (at.x() < kLeftMargin) shape = Qt::SizeVerCursor;
    else if (at.x() > w - kRightMargin) shape = Qt::ArrowCursor;
    else if (at.y() > h - 48 && at.y() < h - 16) shape = Qt::SizeHorCursor;
    picGraph->setCursor(shape);
    if (at.x() > w - kRightMargin) return;
    const QString tip = platform::ToQt(weight::SeriesTooltip(m_data.Records, m_scale, today, at.x(), at.y()));
    // The tooltip is replaced only when its text changes; a tooltip already on screen is re-shown
    // at once with the new text.
    if (tip != picGraph->toolTip()) {
        picGraph->setToolTip(tip);
        if (QToolTip::isVisible()) QToolTip::showText(event->globalPosition().toPoint(), tip, picGraph);
    }
}

void frmWtGraph::surfacePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // A press alone never counts as a drop; at least one move must follow.
    m_dragging = false;
    // The left margin wins over the time band, which wins over a series: a press at x=10 near the
    // bottom starts a row drag.
    if (at.x() < kLeftMargin) {
        m_dragMode = kDragRows;
        m_dragY = at.y();
        picGraph->setCursor(Qt::SizeVerCursor);
    } else if (at.y() > picGraph->height() - kTimeBand) {
        m_dragMode = kDragTime;
        m_dragDay = weight::DayAtX(m_scale, at.x());
        picGraph->setCursor(Qt::SizeHorCursor);
    } else if (m_dragMode >= weight::kSeriesWeight && m_dragMode <= weight::kSeriesBodyFat) {
        m_dragY = at.y();
        picGraph->setCursor(Qt::SizeVerCursor);
    } else {
        m_dragMode = kDragNone;
    }
}

void frmWtGraph::surfaceRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // A drop needs a real drag and a release inside the surface; otherwise nothing changes.
    const bool dropped = m_dragging && picGraph->rect().contains(event->position().toPoint());
    const int mode = m_dragMode;
    m_dragging = false;
    m_dragMode = kDragNone;
    picGraph->setCursor(Qt::ArrowCursor);
    if (!dropped) return;
    const QPoint at = event->position().toPoint();
    const foundation::Settings& settings = m_services.settings;
    if (mode == kDragTime) {
        // Pressing on day D and releasing over day D+3 gives 3, so the start moves 3 days earlier.
        const int days = foundation::DaysBetween(m_dragDay, weight::DayAtX(m_scale, at.x()));
        if (days == 0) return;
        // Dragging to the right shows earlier days.
        const foundation::OleDate start =
            weight::WeightGraphStartDay(settings, m_services.folder.data, m_data.StartDay);
        settings.PutSysDate("Wstart", start - days);
        Gather();
    } else if (mode == kDragRows) {
        // A row drag changes the offset by exactly one step, whatever its length: down adds 1, up
        // subtracts 1.
        changeOffset("Ofst6", at.y() > m_dragY ? 1 : -1);
        Draw();
    } else if (mode >= weight::kSeriesWeight && mode <= weight::kSeriesBodyFat) {
        // Series modes 1 to 4 map to offset keys 0 to 3.
        const std::string_view key = weight::kOffsetKeys[static_cast<std::size_t>(mode - 1)];
        const int now = static_cast<int>(foundation::RoundEven(settings.GetSysNumber(key, 0)));
        settings.PutSys(key, weight::OffsetAfterDrag(now, at.y() - m_dragY, m_scale.RowHeight));
        Draw();
    }
}

void frmWtGraph::closeEvent(QCloseEvent* event)
{
    closeSteps();
    QDialog::closeEvent(event);
}

void frmWtGraph::done(int result)
{
    closeSteps();
    QDialog::done(result);
}

void frmWtGraph::closeSteps()
{
    // Closing the window and done can both run these steps, so the guard stores the placement and
    // WtZone only once.
    if (m_closed) return;
    m_closed = true;
    timDelay.stop();
    platform::StorePlacement(this, m_services.settings, kPlacement);
    m_services.settings.PutSys("WtZone", weight::WtZoneText(m_scale));
    picGraph->unsetCursor();
}

void ShowWeightGraph(const MainServices& services, QWidget* parent)
{
    // Kept while the program runs, never stored.
    static WeightGraphSession session;
    frmWtGraph window(services, session, parent);
    window.exec();
}

}  // namespace ui
