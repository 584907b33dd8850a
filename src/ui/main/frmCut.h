#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "meals/DaySlots.h"

class QLabel;
class QLineEdit;

namespace ui {

// The portion cutter: a small white tool window that opens at the pointer and
// answers what to do with the portion of one slot: the grams of 1/4, 1/2, 3/4
// or 1/1 of a standard portion, a tablespoon (15 g) or teaspoon (5 g), what
// was typed into its text box (meals::CutActionOf), or remove the food.
// Closing it without a choice answers Keep.
class frmCut final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCut)

public:
    explicit frmCut(const catalogue::FoodGroups& groups, QWidget* parent = nullptr);

    // Set before the window is shown: the slot's food; and the digit typed in
    // the main window that opened the cutter (empty when it was opened with
    // the mouse).
    catalogue::FoodRef Food;
    QString KeyInput;

    // Places the window at the pointer, shows it modally and returns the
    // answer when it has closed.
    meals::CutAction Run();
    const meals::CutAction& Answer() const { return m_answer; }

    // Where the window goes: at the pointer and 16 pixels below it, or
    // centred when the pointer is unknown; then moved back onto the screen
    // (its bottom at least 32 pixels above the screen's bottom).
    static QPoint PlaceAtPointer(std::optional<QPoint> pointer, QSize window, QRect screen);

    // The caption labels in index order: "1/4", "1/2", "3/4", "1/1", "大匙",
    // "小匙", "削除".
    static constexpr int kLabelCount = 7;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void prepare();
    void caretToEnd();
    void choose(int label);
    bool keyDown(QKeyEvent* event, bool inTextBox);

    const catalogue::FoodGroups& m_groups;
    meals::CutAction m_answer;

    QLabel* Picture1 = nullptr;
    QLineEdit* txtInput = nullptr;
    std::array<QLabel*, kLabelCount> lblc{};
};

}  // namespace ui
