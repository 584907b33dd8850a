#pragma once

#include <QDialog>
#include <QTimer>
#include <vector>

#include "diary/DetroitGrid.h"
#include "ui/main/MainServices.h"

class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollBar;

namespace ui {

// The Detroit diary grid "デトロイト": one row per day up to today with the
// day's intake, exercise, daily activity, energy balance, weight, mark and
// one-line diary, under a row of averages. The weight, mark and diary are
// edited in place; a changed row is written back into its day file when the
// user leaves it, presses Enter, moves up or down, scrolls or closes the
// window. The menu writes one-nutrient lists and shows them in the text
// window. Modal; the main window reloads its day afterwards.
class frmDetroit final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDetroit)

public:
    // The rows take the basal metabolism, the weight of days weighed 0 and the
    // daily activity from the services' profile as it stands.
    explicit frmDetroit(const MainServices& services, QWidget* parent = nullptr);
    ~frmDetroit() override;

    static constexpr const char* kPlacementName = "Detroit";

    int GridRowCount() const { return m_rowCount; }
    // The day of day row 0.
    foundation::OleDate FirstShownDay() const;
    int CurrentRow() const { return m_currentRow; }
    bool RowChanged() const { return m_rowChanged; }

    // The menu commands: writes the list of the nutrient ("カリウム",
    // "プリン体", "コレステロール", "食塩") from the first shown day, shows it
    // and deletes it afterwards.
    void ShowNutrientList(const std::string& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class GridArea;

    void buildMenus();
    void layoutGrid();
    void fillGrid();
    void computeSummary();
    // Writes the current row when it changed; `onEnter` shows the refusals
    // that only an Enter explains (no date, a day after today).
    void writeCurrentRow(bool onEnter);
    void focusBox(int index);
    void boxFocused(int index);
    bool boxKey(int index, QKeyEvent* event);
    void focusTodayDiary();

    QLabel* label(int column, int row) const;
    QLineEdit* box(int column, int row) const;

    diary::DetroitPlan plan() const;

    MainServices m_services;

    QMenuBar* m_menu = nullptr;
    GridArea* m_picGrd = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QWidget* m_picture1 = nullptr;
    QLabel* m_lblPrompt = nullptr;
    std::vector<QLabel*> m_lblFix;
    std::vector<QLabel*> m_lblGrd;    // column + 5 × row, columns 0..4
    std::vector<QLineEdit*> m_txtGrd; // (column − 5) + 3 × row, columns 5..7
    std::vector<diary::FileState> m_rowStates;
    QTimer m_timer1;
    int m_rowCount = 0;
    int m_rowHeight = 15;
    int m_currentRow = -1;
    bool m_rowChanged = false;
    bool m_filling = false;
    bool m_closing = false;
};

}  // namespace ui
