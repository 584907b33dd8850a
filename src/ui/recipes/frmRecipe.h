#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "catalogue/FoodRef.h"
#include "recipes/Recipe.h"
#include "ui/main/MainServices.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {

// The recipe editor: the dish's icon, 18 ingredient slots (3 columns of 6,
// each a picture and a quantity box), the row of the recipe's 17 totals and
// the free recipe text. Standard foods are dropped into the slots from the
// main window's palette (or moved between slots); a quantity is typed for
// each; the totals follow. Closing saves the dish file (unless the dish could
// not be read, when the window is only for looking).
class frmRecipe final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmRecipe)

public:
    static constexpr const char* kPlacementName = "Recipe";

    // For the dish `dish` (group 13 to 21). Modeless, owned by `owner` (the
    // main window), deleted when closed.
    frmRecipe(const MainServices& services, catalogue::FoodRef dish, QWidget* owner);
    ~frmRecipe() override;

    const catalogue::FoodRef& dish() const { return m_dish; }
    const recipes::Recipe& recipe() const { return m_recipe; }
    // The dish could not be read: nothing is saved.
    bool readOnly() const { return m_readOnly; }

    // Enter outside the recipe text: the main window's search with its held
    // search word, when it has one. The hook returns false when it has none.
    void setSearchHook(std::function<bool()> hook) { m_searchHook = std::move(hook); }

    // The catalogue on disk is about to change (a food renamed, moved,
    // duplicated or deleted): the recipe as it stands is saved first, so that
    // the rewriting of the recipes that follows works on its lines.
    void SaveBeforeCatalogueChange();
    // The catalogue on disk has changed: the recipe is read again, as its
    // ingredient lines may have been rewritten. When the dish itself is gone
    // (renamed, moved or deleted) the editor says so and closes without
    // saving, so that no file of the old name is written again.
    void CatalogueChanged();

    // "保存": saves, answers "OK" and closes.
    void SaveCommand();
    // "表示": saves, writes the printable table and shows it; the table file
    // is deleted when the text window has closed.
    void ViewCommand();

    // A food dropped on slot k (0..17): the shown day's CurrentFood, with the
    // quantity a drag from another slot carried.
    void DropOnSlot(int k, const QString& carried = {});
    // The slot under a point of the ingredient sheet.
    int SlotAtSheetPoint(QPoint point) const;
    // Right-button release on slot k: asks, then frees it.
    void RemoveSlot(int k);
    // The quantity box of slot k was left or Enter pressed in it.
    void QuantityEntered(int k);

Q_SIGNALS:
    // The window has closed (the dish saved): the main window shows its
    // palette again as it was.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void layoutControls();
    void load();
    void drawSlot(int k);
    void showTotals();
    void recompute();
    bool save();
    void beginSlotDrag(int k);
    void beginDishDrag();
    int slotOfWidget(const QObject* widget) const;
    bool dropEvent(QObject* watched, QEvent* event);
    void setStatus(const QString& text, const QColor& colour = Qt::black);

    MainServices m_services;
    catalogue::FoodRef m_dish;
    recipes::Recipe m_recipe;
    bool m_readOnly = false;
    bool m_opened = false;   // opening has finished: typing shows in the status line
    bool m_closing = false;
    bool m_placed = false;
    std::function<bool()> m_searchHook;
    struct Press {
        QObject* widget = nullptr;
        QPoint at;
    } m_press;

    QWidget* Picture1 = nullptr;  // caption strip
    QLabel* lblSave = nullptr;
    QLabel* lblView = nullptr;
    QLabel* lblQuit = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* picFood = nullptr;
    QWidget* picGrd = nullptr;
    std::array<QLabel*, 17> lblHead{};
    std::array<QLabel*, 17> lblGrd{};
    QWidget* picSheet = nullptr;
    std::array<QLabel*, recipes::kIngredientCount> picf{};
    std::array<QLineEdit*, recipes::kIngredientCount> txtf{};
    std::array<QLabel*, recipes::kIngredientCount> lblName{};
    QPlainTextEdit* txtRecipe = nullptr;
    QLabel* lblSys = nullptr;
};

}  // namespace ui
