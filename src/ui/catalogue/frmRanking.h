#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRanking.h"
#include "ui/main/MainServices.h"

class QLabel;
class QTimer;

namespace ui {

class FoodIconGrid;

// The ranking window: the 120 standard foods richest in one nutrient
// (`eNo`, 0 to 10) as icons, 12 a row in 10 rows, best first, with the status
// line `lblSys`. Moving over a food tells its rank and score; pressing and
// dragging it places it on a sheet, a release places it on the current
// sheet; a right click searches the dishes that contain it and closes the
// window. Placement "Ranking".
class frmRanking final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmRanking)

public:
    explicit frmRanking(const MainServices& services, QWidget* parent = nullptr);
    ~frmRanking() override;

    // The nutrient ranked, set before Load.
    int eNo = 0;

    // Ranks the foods, shows the first 120 and opens the window; the caption
    // ("<nutrient>が多い食品です") is spoken 100 ms later.
    void Load();

    const std::vector<catalogue::RankingEntry>& Entries() const { return m_entries; }
    FoodIconGrid& Grid() const { return *m_grid; }
    // The text of the tooltip and status line for rank i (0-based).
    QString RankText(int i) const;

    static constexpr const char* kInitialStatus = "右クリックするとダイエット料理を検索します。";

Q_SIGNALS:
    void foodPressed(const catalogue::FoodRef& food);
    void dragStarting(const catalogue::FoodRef& food);
    void foodChosen(const catalogue::FoodRef& food);
    // A right click on a food: search the dishes that contain it.
    void ingredientSearch(const catalogue::FoodRef& food);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainServices m_services;
    const catalogue::FoodGroups& m_groups;
    FoodIconGrid* m_grid = nullptr;
    QLabel* lblSys = nullptr;
    QTimer* m_speakTimer = nullptr;
    std::vector<catalogue::RankingEntry> m_entries;
};

}  // namespace ui
