#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

#include "foundation/Clock.h"
#include "foundation/OleDate.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "gadgets/Gadget.h"
#include "meals/DayRecord.h"
#include "ui/gadgets/GadgetBox.h"

class QMimeData;

namespace ui {

// The gadget list "ガゼット": all sixteen gadgets of one day at once. The
// arrows step through the days; a gadget dragged from here onto a side panel
// of the main window becomes that panel's gadget. The window keeps its own
// day: the main window's shown day is not touched while it is open.
class frmGadget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmGadget)

public:
    // Adds what the core cannot draw by itself (the analyzer's curves) to a
    // context gathered for a day record and its date.
    using Curves = std::function<void(gadgets::GadgetContext&, const meals::DayRecord&, foundation::OleDate)>;

    frmGadget(const foundation::ProgramFolder& folder, const foundation::Settings& settings,
              const foundation::Clock& clock, foundation::OleDate day, Curves curves = {}, QWidget* owner = nullptr);
    ~frmGadget() override;

    static constexpr const char* kPlacementName = "wGadget";

    foundation::OleDate ShownDate() const { return m_day; }
    // Shows the day and draws every box again.
    void ShowDay(foundation::OleDate day);
    // Reads the day and draws the sixteen boxes.
    void DrawAll();
    GadgetBox* Box(int kind) const;
    // What a drag of the kind carries (GadgetBox::GadgetMimeType); a side
    // panel that gets it dropped shows the kind.
    static QMimeData* DragData(int kind);

Q_SIGNALS:
    // The window has closed (its placement stored).
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutBoxes();
    void beginDrag(int kind);

    const foundation::ProgramFolder& m_folder;
    const foundation::Settings& m_settings;
    const foundation::Clock& m_clock;
    foundation::OleDate m_day;
    Curves m_curves;
    std::array<GadgetBox*, gadgets::kGadgetKindCount> m_boxes{};
    QPoint m_pressAt;
    int m_pressed = -1;
    bool m_shown = false;
};

// The arrow the mouse carries while a gadget is dragged.
QPixmap GadgetDragArrow();

}  // namespace ui
