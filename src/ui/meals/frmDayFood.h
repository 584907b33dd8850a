#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "catalogue/FoodRef.h"
#include "ui/main/MainServices.h"

class QLabel;
class QMenu;

namespace ui {

// The day-food tray: the foods eaten often ("Dayfood.txt") as a strip of
// icons that wraps into rows. A click places the food into the meal the tray
// was opened for (the shown day's TargetMeal); foods dropped on it join it;
// its icons are rearranged by dragging and removed with "削除する".
class frmDayFood final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDayFood)

public:
    static constexpr const char* kPlacementName = "DayFood";
    static constexpr int kCell = 40;  // pixels per icon

    // Modeless, owned by `owner` (the main window), deleted when closed.
    frmDayFood(const MainServices& services, QWidget* owner);

    // Reads the tray file and lays out its icons.
    void ReloadImages();
    // Appends the shown day's CurrentFood as the last item, saves, reloads.
    void MoveFoodTail();
    // 0 no drag, 1 an item of the tray is dragged, 2 a palette food is.
    int DrgMode = 0;

    const std::vector<std::string>& items() const { return m_items; }
    // A click on item j: the food goes into the tray's meal.
    void PlaceItem(int j);
    // "削除する" on item j.
    void DeleteItem(int j);
    // A drop on item k (the end for k past the last): the tray's own item
    // `dragged` moves there (on itself it counts as a click); any other food,
    // the shown day's CurrentFood, is inserted there.
    void DropOnItem(int k, int dragged = -1);

Q_SIGNALS:
    // An item was pressed: the main window shows its group with it marked.
    void foodPressed(const catalogue::FoodRef& food);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool save();
    int itemOfWidget(const QObject* widget) const;
    void beginDrag(int j);
    void takeItemAsCurrentFood(int j);

    MainServices m_services;
    std::vector<std::string> m_items;
    std::vector<QLabel*> img;
    int m_dragged = -1;          // the item last right-clicked
    bool m_missingShown = false; // the missing file was reported once
    bool m_placed = false;
    struct Press {
        int item = -1;
        QPoint at;
    } m_press;

    QWidget* picSheet = nullptr;
    QLabel* lblNarrow = nullptr;
    QMenu* mnuPopup = nullptr;
};

}  // namespace ui
