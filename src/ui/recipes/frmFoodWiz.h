#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "ui/main/MainServices.h"

class QLabel;
class QLineEdit;

namespace ui {

// The dish wizard: makes one meal of the shown day into a new food. The user
// types the dish's name, clicks one of the sample icons (the personal
// collection "FoodWiz.txt", which foods dropped on it join and which is
// rearranged by dragging), clicks the group the food shall belong to, and
// saves: the meal's foods become the dish's recipe lines and their summed
// values its composition, the sample its icon.
class frmFoodWiz final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmFoodWiz)

public:
    static constexpr const char* kPlacementName = "FoodWz";
    static constexpr int kSampleColumns = 12;

    // For meal `meal` (0..2) of the shown day; owned by `owner` (the main
    // window), deleted when closed.
    frmFoodWiz(const MainServices& services, int meal, QWidget* owner);

    int meal() const { return m_meal; }
    const std::vector<catalogue::FoodRef>& samples() const { return m_samples; }
    bool ready() const { return m_ready; }

    // Reads "FoodWiz.txt" again and shows its samples.
    void LoadSamples();
    // A left click on sample i: its picture becomes the dish's icon.
    void ChooseSample(int i);
    // A right click on sample i: asks, then removes it from the collection.
    void RemoveSampleAt(int i);
    // A click on group label g: the dish's group.
    void ChooseGroup(int g);
    // The shown day's CurrentFood dropped on sample i (-1: after the last).
    void DropFood(int i);
    // Sample `dragged` dropped on sample `target` (-1: after the last).
    void DropSampleOn(int dragged, int target);
    // "保存": writes the new food when name, icon and group are complete.
    void SaveCommand();

Q_SIGNALS:
    // A new food was written: the palette of its group shows it next time.
    void dishSaved(const catalogue::FoodRef& food);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void updatePrompt();
    // The caption strip names the meal, its number of foods and its energy.
    void showMeal();
    void takeOver();
    bool writeSamples();
    int sampleOfWidget(const QObject* widget) const;
    int groupOfWidget(const QObject* widget) const;
    bool handleDrop(QObject* watched, QEvent* event);

    MainServices m_services;
    int m_meal;
    std::vector<catalogue::FoodRef> m_samples;
    std::filesystem::path m_iconFile;  // the chosen sample's icon
    int m_chosenGroup = -1;            // the group label clicked
    // Taken over for saving once name, icon and group were complete.
    std::string m_dishName;
    int m_dishGroup = -1;
    bool m_ready = false;
    bool m_placed = false;
    struct Press {
        int sample = -1;
        QPoint at;
    } m_press;

    QWidget* Picture2 = nullptr;  // caption strip
    QLabel* lblSave = nullptr;
    QLabel* lblQuit = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtFoodName = nullptr;
    QLabel* picTarget = nullptr;
    QLabel* lblGrp = nullptr;
    QWidget* picSamples = nullptr;
    std::vector<QLabel*> img;
    std::array<QLabel*, catalogue::kGroupCount> lblTab{};
    QLabel* lblPrompt = nullptr;
};

}  // namespace ui
