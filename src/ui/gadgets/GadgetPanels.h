#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "foundation/OleDate.h"
#include "foundation/Settings.h"
#include "gadgets/Gadget.h"
#include "ui/gadgets/GadgetBox.h"

class QMimeData;

namespace ui {

// What the side panels ask of the main window. An empty hook does nothing.
struct GadgetPanelHooks {
    // The context of the shown day, gathered before each drawing.
    std::function<gadgets::GadgetContext()> gather;
    // The status line.
    std::function<void(const std::string& text, int rgb)> setStatus;
    // The food advice of the shown day as it stands.
    std::function<std::string()> adviceText;
    std::function<void(const std::string&)> speak;
    // Timeline bookings, as the main window's Space and Backspace.
    std::function<void()> recordNow;
    std::function<void(foundation::OleDate)> recordAt;
    std::function<void()> removeLastPoint;
    // The moment under x (px) of the glycogen graph's time strip on a panel W
    // pixels wide; nullopt while the graph is not available.
    std::function<std::optional<foundation::OleDate>(int width, double x)> timeAtX;
    // Asks the insulin-to-carbohydrate ratio; true when it changed.
    std::function<bool()> askCarboUnit;
    // The ranking window for the radar nutrient 0..10.
    std::function<void(int nutrient)> openRanking;
    std::function<void()> openWeightGraph;
    std::function<void()> openGadgetList;
    // Recomputes, saves and redraws the shown day (DispAllx).
    std::function<void()> redrawDay;
};

// The eight side panels of the main window: which gadget each shows (the
// setting "Gadget"), their drawing, their mouse commands and tooltips, and
// drops of gadgets dragged from the gadget list.
class GadgetPanels final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GadgetPanels)

public:
    GadgetPanels(const foundation::Settings& settings, const std::array<GadgetBox*, gadgets::kPanelCount>& boxes,
                 GadgetPanelHooks hooks, QObject* parent = nullptr);

    // The kinds the panels show, as the setting reads now.
    gadgets::PanelKinds Kinds() const;
    // Gathers the context once and draws every panel.
    void Redraw();
    // Redraws the panels that show the kind (the blood sugar follows the
    // meal under the mouse); nothing when no panel shows it.
    void RedrawKind(int kind);
    // Puts `kind` onto panel `panel` (a panel that showed it takes the
    // panel's old kind), stores "Gadget" and redraws the day.
    void DropGadget(int panel, int kind);

    // Drawing can be switched off (a benchmark measures the main window
    // without it); the panels then stay as they are.
    void SetDrawing(bool on) { m_drawing = on; }
    bool Drawing() const { return m_drawing; }

    GadgetBox* Box(int panel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int panelOf(const QObject* watched) const;
    void mouseMove(int panel, QPointF at);
    void mouseRelease(int panel, QPointF at, Qt::MouseButton button);
    void setToolTips(const gadgets::PanelKinds& kinds);

    const foundation::Settings& m_settings;
    std::array<GadgetBox*, gadgets::kPanelCount> m_boxes;
    GadgetPanelHooks m_hooks;
    bool m_drawing = true;
};

// The kind carried by a gadget drag, or -1.
int GadgetKindOfDrag(const QMimeData* data);

}  // namespace ui
