#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "plan/DailyExpenditure.h"
#include "plan/DietPlan.h"
#include "ui/main/MainServices.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {

// The diet plan window: the body profile (height, weight, age, sex, target
// weight, bedtime, pregnancy, diet mode), the minutes of a typical day's
// forty activities, the resulting BMI, basal metabolism, daily consumption
// and energy target, and the weight forecast. Every change is stored at once
// ("Profile", "Work1", "Work2", "Consumpt", "Daily", "PAL") into the
// services' profile, and the main window asked to recompute the day; values
// out of range only change the prompt line.
class frmDietPlan final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDietPlan)

public:
    explicit frmDietPlan(const MainServices& services, QWidget* parent = nullptr);
    ~frmDietPlan() override;

    // The texts of the profile boxes as they stand.
    plan::PlanBoxes Boxes() const;
    // Whether the window has filled itself (changes before that do nothing).
    bool Loaded() const { return m_loaded; }

    static constexpr int kProfileBoxes = 4;

Q_SIGNALS:
    // After every recompute that was not refused.
    void recomputed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildProfile();
    void buildActivities();
    void layoutActivities();
    void showProfile();
    void fillMinutes();
    bool valid();
    void recompute();
    void saveProfile();
    void saveWork();
    void activityEnergy();
    void colourMinutes();
    void profileChanged();
    void chooseSex(bool male);
    void minutesEdited();
    void drawForecast();
    std::array<std::string, plan::kActivityCount> minutesTexts() const;
    plan::PlanChoices choices() const;
    bool profileKey(int box, QKeyEvent* event);
    bool minutesKey(int box, QKeyEvent* event);

    MainServices m_services;
    bool m_loaded = false;
    bool m_opened = false;
    bool m_profileEdited = false;
    QTimer timDelay;

    QFrame* fraProfile = nullptr;
    QFrame* fraWork = nullptr;
    std::array<QLabel*, kProfileBoxes> lblTitle{};
    std::array<QLineEdit*, kProfileBoxes> txtInput{};
    std::array<QRadioButton*, 2> optSex{};
    std::array<QComboBox*, 3> cboLife{};
    QLabel* imgSex = nullptr;
    QLabel* lblBmi = nullptr;
    QLabel* lblBmr = nullptr;
    QLabel* lblWork = nullptr;
    QLabel* lblTarget = nullptr;
    QLabel* picGraph = nullptr;
    QLabel* lblSys = nullptr;
    std::array<QLabel*, plan::kActivityCount> Label{};
    std::array<QLabel*, plan::kActivityCount> img{};
    std::array<QLineEdit*, plan::kActivityCount> txtMin{};
};

}  // namespace ui
