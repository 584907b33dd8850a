#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "catalogue/CompositionTable.h"
#include "catalogue/FoodRef.h"
#include "ui/main/MainServices.h"

class QWidget;

namespace ui {

class frmFound;
class frmRanking;

// The food search of the main window: the search command with its keyword
// window, the result window and the ranking window. The main window sets the
// search word (a right click on a standard food), runs SearchCommand (検索,
// F3, the tool icon, the recipe editor's Enter) and OpenRanking (the nutrient
// chart), and answers the signals: a food pressed becomes the current food,
// a food chosen is placed on the current meal sheet.
class FoodFinder final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodFinder)

public:
    FoodFinder(const MainServices& services, QWidget* mainWindow);
    ~FoodFinder() override;

    // The word the next search looks for; asked for in the keyword window
    // when empty. Cleared after every search.
    QString SearchWord;
    // The word as given, for the result window's caption.
    QString SearchText;
    // Searching the dishes that contain a food (from the ranking): the
    // caption says so. Back to a name search when the result window closes.
    bool IngredientMode = false;

    // The main window's current group, remembered at the start of a search
    // so that Esc in the result window can go back to it.
    std::function<int()> currentGroup;
    // Runs before the keyword window opens (the day-food tray closes).
    std::function<void()> beforeKeyword;

    // The search command. True when a result window was shown.
    bool SearchCommand();
    // Opens the ranking of nutrient eNo (0 to 10).
    void OpenRanking(int eNo);

    frmFound* Found();
    frmRanking* Ranking();

Q_SIGNALS:
    void foodPressed(const catalogue::FoodRef& food);
    void dragStarting(const catalogue::FoodRef& food);
    void foodChosen(const catalogue::FoodRef& food);
    // The search has read the catalogue: the palette of the current group is shown again.
    void searched();
    // Esc in the result window: show this group again.
    void restoreGroup(int group);
    // The result window closed: the main window takes the focus back.
    void foundClosed();
    void tableFoodAdded(const catalogue::FoodRef& food);

private:
    MainServices m_services;
    QWidget* m_main;
    QPointer<frmFound> m_found;
    QPointer<frmRanking> m_ranking;
    int m_rememberedGroup = -1;
    // The whole composition table, read at the first search and kept.
    catalogue::CompositionTableCache m_table;
};

}  // namespace ui
