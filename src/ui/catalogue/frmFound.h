#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "catalogue/CompositionTable.h"
#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "ui/main/MainServices.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace ui {

class FoodIconGrid;

// The search results: up to 96 foods of the catalogue as icons (`img_i`
// with `lblf_i`, 12 columns by 8 rows), and below them the foods of the
// composition table that the catalogue does not have yet (`lstTable`), which
// "グループに追加" (`cmdAdd`) or a double click adds to their group. Pressing
// an icon shows the food in the main window; releasing it there, or
// dropping its drag back on it, places it on the current meal sheet; a drag
// onto a sheet places it there. Placement "Found".
class frmFound final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmFound)

public:
    explicit frmFound(const MainServices& services, QWidget* parent = nullptr);
    ~frmFound() override;

    // Shows the window with these results; the caption is spoken 100 ms later.
    void ShowResults(const QString& caption, std::vector<catalogue::FoodRef> foods,
                     std::vector<catalogue::TableFood> tableFoods);

    FoodIconGrid& Grid() const { return *m_grid; }
    const std::vector<catalogue::TableFood>& TableFoods() const { return m_table; }
    // The tooltip of a found food: name, " (", group, ") ", energy "0Kcal".
    QString TipOf(const catalogue::FoodRef& food) const;
    // Adds table food i to its group (asking for another name when its name
    // is taken there); true when it was added.
    bool AddTableFood(int i);

Q_SIGNALS:
    void foodPressed(const catalogue::FoodRef& food);
    void foodChosen(const catalogue::FoodRef& food);
    void dragStarting(const catalogue::FoodRef& food);
    // Esc or F4: the main window goes back to the group it showed before the search.
    void escaped();
    void closed();
    void tableFoodAdded(const catalogue::FoodRef& food);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainServices m_services;
    const catalogue::FoodGroups& m_groups;
    FoodIconGrid* m_grid = nullptr;
    QListWidget* lstTable = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLabel* lblTable = nullptr;
    QTimer* m_speakTimer = nullptr;
    std::vector<catalogue::TableFood> m_table;
};

}  // namespace ui
