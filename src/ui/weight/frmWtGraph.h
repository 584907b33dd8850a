#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

#include "ui/main/MainServices.h"
#include "weight/WeightGraph.h"

class QLabel;

namespace ui {

// What lives from one opening of the weight graph to the next while the
// program runs, and is never stored: the extra offset of the intake line.
struct WeightGraphSession {
    int EnergyOffset = 0;  // rows
};

// The weight graph window: every recorded day from the start day to the end
// of the month, with the weight, body fat, lean mass, intake, exercise and
// basal metabolism, and a strip of commands (開始日, リセット, 終了 and the
// diet mode). The user moves a series up or down by dragging it, the time
// axis by dragging the bottom band, and the row count by dragging the left
// margin or with the arrow keys; the adjustments are kept in the settings.
class frmWtGraph final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmWtGraph)

public:
    // The window reads the profile and the shown day of the services (today's
    // intake is drawn only when the shown day has a food on its dinner sheet)
    // and keeps the intake line's offset in `session`.
    frmWtGraph(const MainServices& services, WeightGraphSession& session, QWidget* parent = nullptr);
    ~frmWtGraph() override;

    // Reads the records again (start day rule included) and draws.
    void Gather();
    // Draws the records in hand with a fresh scale.
    void Draw();

    // The commands of the strip.
    void ChooseStartDay();
    void ResetGraph();
    void CycleDietMode();

    // What the window shows, for tests and for looking at.
    const weight::WeightGraphData& Data() const { return m_data; }
    const weight::WeightGraphScale& Scale() const { return m_scale; }
    const QImage& Picture() const { return m_picture; }
    bool Gathered() const { return m_gathered; }

    // The window's designed client size in pixels.
    static constexpr int kDesignedWidth = 800;
    static constexpr int kDesignedHeight = 560;
    static constexpr int kStripHeight = 24;

Q_SIGNALS:
    // After every drawing.
    void drawn();

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The drag modes: a series (1..4), the time axis, the row count.
    enum DragMode : int { kDragNone = 0, kDragTime = 5, kDragRows = 6 };

    void layoutControls();
    void showDietMode();
    void surfaceMove(QMouseEvent* event);
    void surfacePress(QMouseEvent* event);
    void surfaceRelease(QMouseEvent* event);
    void changeOffset(std::string_view key, int delta);
    void closeSteps();

    MainServices m_services;
    WeightGraphSession& m_session;

    weight::WeightGraphData m_data;
    weight::WeightGraphScale m_scale;
    QImage m_picture;

    int m_dragMode = kDragNone;  // the series under the pointer, or the drag under way
    bool m_dragging = false;
    int m_dragY = 0;
    foundation::OleDate m_dragDay = 0;
    bool m_opened = false;    // the opening steps have run
    bool m_gathered = false;  // the first gathering has run
    bool m_closed = false;

    QWidget* Picture1 = nullptr;
    QLabel* lblStartday = nullptr;
    QLabel* lblReset = nullptr;
    QLabel* lblQuit = nullptr;
    QLabel* lblDiet = nullptr;
    QWidget* picGraph = nullptr;
    QLabel* lblSys = nullptr;
    QTimer timDelay;
};

// Opens the weight graph modally over `parent` and returns when it has
// closed; the intake line's offset lasts until the program ends. The main
// window's weight command and the weight gadget open it this way.
void ShowWeightGraph(const MainServices& services, QWidget* parent);

}  // namespace ui
