/*
 * Routes the events of the main window's side-panel boxes. The constructor makes each box accept
 * drops and track the mouse, and sends its events through eventFilter here. The panel kinds are
 * parsed again from the "Gadget" setting each time they are needed rather than cached, so a drop
 * stored through Settings is seen at once by later redraws, tooltips and clicks. Drawing gathers
 * one context through the gather hook and hands it to the boxes. Clicks and moves are sent to the
 * hooks by the kind of the panel, and any hook may be empty.
 */
#include "ui/gadgets/GadgetPanels.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include "foundation/UserInterface.h"
#include "gadgets/NutrientCharts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"

namespace ui {
namespace {

using namespace gadgets;

// The glycogen graph's time strip: the lowest 24 pixels of its panel.
bool inTimeStrip(const QWidget* box, QPointF at) { return at.y() >= box->height() - 24; }

// The gadget's name, plus a second line naming the mouse commands for the kinds that react to
// clicks; every other kind gets its name alone.
QString toolTipOf(int kind)
{
    QString tip = platform::ToQt(std::string(GadgetName(kind)));
    switch (kind) {
    case kRadarChart: tip += QStringLiteral("\n栄養素の名前をクリックするとランキング"); break;
    case kCarbCount: tip += QStringLiteral("\n右クリックでインスリンカーボ比"); break;
    case kGlycogen:
        tip += QStringLiteral("\nクリックで今の時刻に記録、下の時刻の帯をクリックでその時刻に記録、右クリックで最後の記録を取り消し");
        break;
    case kStarChart: tip += QStringLiteral("\nクリックでアドバイスを読み上げ"); break;
    case kWeightForecast: tip += QStringLiteral("\nクリックで体重グラフ"); break;
    case kCarbHistory: tip += QStringLiteral("\nクリックでガゼット一覧"); break;
    default: break;
    }
    return tip;
}

}  // namespace

// Takes only drags that carry the gadget type with a decimal text of a kind IsGadgetKind accepts.
// For example, "5" gives 5, while "x", a number IsGadgetKind rejects or a null pointer gives -1.
int GadgetKindOfDrag(const QMimeData* data)
{
    if (!data || !data->hasFormat(GadgetBox::GadgetMimeType)) return -1;
    bool ok = false;
    const int kind = QString::fromLatin1(data->data(GadgetBox::GadgetMimeType)).toInt(&ok);
    return ok && IsGadgetKind(kind) ? kind : -1;
}

// Settings are held by reference and the boxes by pointer, so all of them must outlive this
// object; each box is dereferenced right away, so none may be null.
GadgetPanels::GadgetPanels(const foundation::Settings& settings, const std::array<GadgetBox*, kPanelCount>& boxes,
                           GadgetPanelHooks hooks, QObject* parent)
    : QObject(parent), m_settings(settings), m_boxes(boxes), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("GadgetPanels"));
    for (GadgetBox* box : m_boxes) {
        box->setAcceptDrops(true);
        box->setMouseTracking(true);
        box->installEventFilter(this);
    }
    // Tooltips are set here once and set again whenever the layout changes (Redraw, DropGadget).
    setToolTips(Kinds());
}

// Parsed on every call, so a change made to the setting elsewhere shows at the next use.
PanelKinds GadgetPanels::Kinds() const { return PanelKindsOf(m_settings.GetSysText("Gadget")); }

// Returns nullptr for an index outside 0..kPanelCount-1.
GadgetBox* GadgetPanels::Box(int panel) const
{
    return panel >= 0 && panel < kPanelCount ? m_boxes[static_cast<size_t>(panel)] : nullptr;
}

void GadgetPanels::setToolTips(const PanelKinds& kinds)
{
    for (int i = 0; i < kPanelCount; ++i) m_boxes[static_cast<size_t>(i)]->setToolTip(toolTipOf(kinds[static_cast<size_t>(i)]));
}

void GadgetPanels::Redraw()
{
    // While drawing is off or no gather hook is set, nothing is drawn and the boxes keep their
    // last pictures.
    if (!m_drawing || !m_hooks.gather) return;
    const PanelKinds kinds = Kinds();
    // Gathered once for all panels, so every panel draws from the same state of the day.
    const GadgetContext context = m_hooks.gather();
    for (int i = 0; i < kPanelCount; ++i) m_boxes[static_cast<size_t>(i)]->Draw(kinds[static_cast<size_t>(i)], context);
    setToolTips(kinds);
}

void GadgetPanels::RedrawKind(int kind)
{
    if (!m_drawing || !m_hooks.gather) return;
    const PanelKinds kinds = Kinds();
    // Returns before gathering when no panel shows the kind, so the context is not gathered for
    // nothing.
    if (PanelOfGadget(kinds, kind) < 0) return;
    const GadgetContext context = m_hooks.gather();
    // Redraws every panel that shows the kind, not only the first one PanelOfGadget found.
    for (int i = 0; i < kPanelCount; ++i)
        if (kinds[static_cast<size_t>(i)] == kind) m_boxes[static_cast<size_t>(i)]->Draw(kind, context);
}

void GadgetPanels::DropGadget(int panel, int kind)
{
    const PanelKinds before = Kinds();
    const PanelKinds after = gadgets::DropGadget(before, panel, kind);
    // An unchanged layout stores nothing, redraws nothing and keeps the tooltips.
    if (after == before) return;
    m_settings.PutSys("Gadget", GadgetSettingText(after));
    setToolTips(after);
    // The day hook recomputes and redraws everything; without it, only the panels are redrawn from
    // the new layout.
    if (m_hooks.redrawDay) m_hooks.redrawDay();
    else Redraw();
}

// The index of the watched box, or -1 for any other object, which eventFilter then passes on.
int GadgetPanels::panelOf(const QObject* watched) const
{
    for (int i = 0; i < kPanelCount; ++i)
        if (m_boxes[static_cast<size_t>(i)] == watched) return i;
    return -1;
}

// Sets the status line by the panel's kind. On the glycogen panel, a pointer outside the time
// strip, or a moment timeAtX cannot give, leaves the status as it was. Other kinds clear it.
void GadgetPanels::mouseMove(int panel, QPointF at)
{
    if (!m_hooks.setStatus) return;
    const GadgetBox* box = m_boxes[static_cast<size_t>(panel)];
    switch (Kinds()[static_cast<size_t>(panel)]) {
    case kGlycogen:
        if (inTimeStrip(box, at) && m_hooks.timeAtX) {
            if (const auto moment = m_hooks.timeAtX(box->width(), at.x()))
                m_hooks.setStatus(foundation::FormatDate(*moment, "yyyy/m/d h:nn"), foundation::kRgbBlue);
        }
        break;
    case kStarChart: m_hooks.setStatus(m_hooks.adviceText ? m_hooks.adviceText() : std::string(), 0); break;
    default: m_hooks.setStatus({}, foundation::kRgbBlue); break;
    }
}

void GadgetPanels::mouseRelease(int panel, QPointF at, Qt::MouseButton button)
{
    const GadgetBox* box = m_boxes[static_cast<size_t>(panel)];
    // Calls a hook only when it is set, since any hook may be empty.
    auto run = [](const std::function<void()>& hook) {
        if (hook) hook();
    };
    switch (Kinds()[static_cast<size_t>(panel)]) {
    case kRadarChart: {
        // Finds the nutrient name under the release point from the box's pixel size and the
        // screen's twips per pixel; -1 means the point is on no name.
        const int n = RadarNutrientAt(box->width(), box->height(), at.x(), at.y(), platform::TwipsPerPixel(box));
        if (n != -1 && m_hooks.openRanking) m_hooks.openRanking(n);
        break;
    }
    case kCarbCount:
        // The day is redrawn only when the ratio dialog reports that the ratio changed.
        if (button == Qt::RightButton && m_hooks.askCarboUnit && m_hooks.askCarboUnit()) run(m_hooks.redrawDay);
        break;
    case kGlycogen:
        // The strip test comes first, so a left click in the strip books the moment under x and
        // never the current time. A left click elsewhere books now, and a right click anywhere
        // removes the last point.
        if (button == Qt::LeftButton && inTimeStrip(box, at)) {
            if (m_hooks.timeAtX && m_hooks.recordAt)
                if (const auto moment = m_hooks.timeAtX(box->width(), at.x())) m_hooks.recordAt(*moment);
        } else if (button == Qt::LeftButton) {
            run(m_hooks.recordNow);
        } else if (button == Qt::RightButton) {
            run(m_hooks.removeLastPoint);
        }
        break;
    case kStarChart:
        // Reads the advice only when it can also be spoken.
        if (m_hooks.speak && m_hooks.adviceText) m_hooks.speak(m_hooks.adviceText());
        break;
    case kWeightForecast: run(m_hooks.openWeightGraph); break;
    case kCarbHistory: run(m_hooks.openGadgetList); break;
    default: break;
    }
}

bool GadgetPanels::eventFilter(QObject* watched, QEvent* event)
{
    const int panel = panelOf(watched);
    // Events of objects that are not panel boxes go to the base filter unchanged.
    if (panel < 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: mouseMove(panel, static_cast<QMouseEvent*>(event)->position()); break;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        mouseRelease(panel, e->position(), e->button());
        // The release is consumed, so the box itself never sees the click.
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Returning false without accepting lets Qt refuse a drag that carries no gadget kind.
        if (GadgetKindOfDrag(e->mimeData()) < 0) return false;
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const int kind = GadgetKindOfDrag(e->mimeData());
        if (kind < 0) return false;
        e->acceptProposedAction();
        // The box is cleared before DropGadget stores the new layout and redraws.
        m_boxes[static_cast<size_t>(panel)]->Blank();
        DropGadget(panel, kind);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
