#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"

class QLabel;
class QWidget;

namespace ui {

// A grid of food icons in a window: `count` pictures `img_i` (and, when
// asked, name labels `lblf_i` under them), `columns` a row, one cell of
// `cell` pixels each. It shows foods, reports the pointer on them, and starts
// a drag of a food onto the main window's sheets.
class FoodIconGrid final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodIconGrid)

public:
    struct Layout {
        int count = 0;
        int columns = 12;
        QSize cell;
        QPoint origin;
        bool captions = false;  // a label under each icon with the name's first 3 characters
    };
    FoodIconGrid(QWidget* parent, const catalogue::FoodGroups& groups, const Layout& layout);

    // Shows the foods (at most `count`; the other cells empty). An icon that
    // cannot be read shows an empty picture.
    void SetFoods(std::vector<catalogue::FoodRef> foods);
    const std::vector<catalogue::FoodRef>& Foods() const { return m_foods; }
    // The food of cell i; nullopt for an empty cell.
    std::optional<catalogue::FoodRef> FoodAt(int i) const;
    QLabel* Picture(int i) const;
    int CellOf(const QObject* widget) const;

Q_SIGNALS:
    // The left button went down on a food.
    void pressed(int cell, const catalogue::FoodRef& food);
    // The left button came up on the food it went down on without a drag, or
    // a drag of the food ended on its own icon.
    void chosen(int cell, const catalogue::FoodRef& food);
    // The right button came up on a food.
    void rightReleased(int cell, const catalogue::FoodRef& food);
    // The pointer entered a food's icon.
    void hovered(int cell, const catalogue::FoodRef& food);
    // A drag of the food begins (before the window system takes the pointer).
    void dragStarting(int cell, const catalogue::FoodRef& food);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runDrag(int cell);

    const catalogue::FoodGroups& m_groups;
    Layout m_layout;
    std::vector<QLabel*> m_img;
    std::vector<QLabel*> m_lblf;
    std::vector<catalogue::FoodRef> m_foods;
    int m_pressedCell = -1;
    QPoint m_pressAt;
    bool m_droppedOnSource = false;
};

}  // namespace ui
