#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <array>

#include "plan/Exercise.h"
#include "ui/main/MainServices.h"

class QLabel;
class QLineEdit;

namespace ui {

// The exercise window: records the shown day's exercises into its energy
// timeline. The user picks one of 16 exercises of "Exw.txt", types the
// duration (minutes, "1.5" hours, "1:30") and the moment it ended, and
// presses Enter; the energy is the exercise's factor times the hourly basal
// metabolism. Up to ten exercises of the day are listed with their total; a
// double click (or a right click and Yes) on one removes it. The window works
// on the services' shown day and profile.
class frmExw final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmExw)

public:
    explicit frmExw(const MainServices& services, QWidget* parent = nullptr);
    ~frmExw() override;

    // Set by the opener before the window is shown: "StepExw" chooses the
    // step exercise (picture 6), "Walk" walking (picture 8). Cleared when the
    // window closes.
    QString eMode;

    // Chooses exercise i for the next entry (refused with a message when ten
    // are listed or the picture has no usable exercise).
    void ChooseExercise(int i);
    // Enter: books the exercise being entered.
    void BookExercise();
    // Removes listed entry s; asks first when `ask` is set.
    void DeleteEntry(int s, bool ask);

    const plan::ExerciseList& List() const { return m_list; }
    const plan::ExerciseTable& Table() const { return m_table; }
    int Selected() const { return m_selected; }
    double PendingKcal() const { return m_pending; }

    static constexpr int kDesignedWidth = 720;
    static constexpr int kDesignedHeight = 320;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    void buildList();
    void clearSelection();
    void minutesEdited();
    void showTotal(double kcal);
    void timerFired();
    bool minutesKey(QKeyEvent* event);

    MainServices m_services;
    plan::ExerciseTable m_table;
    plan::ExerciseList m_list;
    int m_selected = -1;
    std::string m_selectedName;
    double m_pending = 0;
    bool m_opened = false;
    bool m_unloaded = false;

    QWidget* picTitle = nullptr;
    QWidget* picTool = nullptr;
    QWidget* picSheet = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblQuit = nullptr;
    QLabel* imgQuit = nullptr;
    std::array<QLabel*, plan::kExercisePictures> imgTab1{};
    std::array<QLabel*, plan::kExerciseSlots> img{};
    std::array<QLabel*, plan::kExerciseSlots> lblc{};
    std::array<QLabel*, plan::kExerciseSlots> lblKcal{};
    std::array<QLabel*, plan::kExerciseSlots> lblHrs{};
    QLabel* lblTotal = nullptr;
    QLabel* lblHint = nullptr;
    QLabel* lblStart = nullptr;
    QLineEdit* txtClock = nullptr;
    QLabel* lblTime = nullptr;
    QLineEdit* txtMinutes = nullptr;
    QLabel* lblRmr = nullptr;
    QTimer Timer1;
};

}  // namespace ui
