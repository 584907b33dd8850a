#pragma once

#include <QDialog>
#include <array>

#include "catalogue/FoodRef.h"
#include "catalogue/Registration.h"
#include "ui/main/MainServices.h"

class QLabel;
class QLineEdit;

namespace ui {

// The composition registration window: one standard food's composition per
// 100 g as a row of 20 cells (the first line of its composition file), typed
// as numbers or small expressions ("25*0.8") and written back as that line.
// "保存" saves and closes, "表示" shows the file, "終了" (or Esc, F4, the close
// picture) closes, asking first when the row was changed.
class frmRegist100 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmRegist100)

public:
    static constexpr const char* kPlacementName = "Regist";

    // For the food `food` (a standard food, group 0 to 12, as the palette
    // shows it).
    frmRegist100(const MainServices& services, catalogue::FoodRef food, QWidget* parent = nullptr);

    // Opens the window for the food, modally, and returns when it is closed.
    static void Open(const MainServices& services, const catalogue::FoodRef& food, QWidget* owner);

    bool changed() const { return m_changed; }
    QLineEdit* cell(int i) const { return txtGrd[static_cast<size_t>(i)]; }

    // "保存": saves; closes when the row was written.
    void SaveCommand();
    // "表示": shows the composition file in the text window.
    void ViewCommand();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void layoutGrid();
    bool save();
    bool cellKey(int index, QKeyEvent* event);
    void focusCell(int index);

    MainServices m_services;
    catalogue::FoodRef m_food;
    bool m_changed = false;
    bool m_loading = false;
    bool m_placed = false;
    bool m_saving = false;

    QWidget* Picture3 = nullptr;  // the command strip
    QLabel* lblSave = nullptr;
    QLabel* lblView = nullptr;
    QLabel* lblQuit = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* picIcon = nullptr;
    QWidget* picGrd = nullptr;
    std::array<QLabel*, catalogue::kRegistrationCellCount> lblHead{};
    std::array<QLineEdit*, catalogue::kRegistrationCellCount> txtGrd{};
    QLabel* lblSys = nullptr;
};

}  // namespace ui
