#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

#include "foundation/Helpers.h"
#include "analyzer/GlycemicClasses.h"
#include "analyzer/Timeline.h"
#include "gadgets/DayHeadCache.h"
#include "gadgets/Gadget.h"
#include "meals/ShownDay.h"
#include "nutrition/Portion.h"
#include "nutrition/Advice.h"
#include "ui/main/MainServices.h"

class QAction;
class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;

namespace platform {
class FileDialogs;
}

namespace ui {

class CloudBackupTimer;
class FoodFinder;
class FoodMenus;
class FoodPalette;
class frmDayFood;
class frmFoodWiz;
class frmRecipe;
class GadgetBox;
class GadgetPanels;
class NutrientStripView;
class frmGadget;

// The main window: the program's only entry point, alive for the whole run.
// It draws the shown day (MainServices::shownDay) on its 48 food slots on the
// breakfast, lunch and dinner sheets, with the palette of food groups under
// them, and turns the pointer and the keys into the shown day's rules; every
// other window is opened from it.
class frmMain final : public QMainWindow, public foundation::StatusLine {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmMain)

public:
    explicit frmMain(const MainServices& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: prepares folders and settings, builds the areas, the slots,
    // the palette and the tabs, restores the placement "Main" and starts the
    // back-load, which runs 10 ms after the window has become visible.
    void Load();

    // Enables or disables the Quit command; a disabled Quit blocks closing.
    void CloseButton(bool flag);
    bool QuitEnabled() const;

    void SetStatus(const std::string& text, int rgb) override;

    // ---- The shown day and its slots --------------------------------------
    // Each of these runs a rule of the shown day (meals::ShownDay) and draws
    // what it changed.

    // Frees slot n (0..47) and clears its picture and label.
    void WipeFood(int n);
    // Shows slot n's icon and label; a slot whose group is -1 is refused with
    // a message.
    void DrawFoodIcon(int n);
    // Reads the shown day's record (ShownDay::Load) and draws its slots; the
    // caption shows the day.
    void LoadDiet();
    // Writes the shown day when it has unsaved changes.
    void SaveDietEx();
    // A tap: places CurrentFood (ShownDay::PlaceTappedFood), redraws and
    // shows the advice.
    void MoveTapFood();
    // Recomputes the day's totals and saves the day when it has changes
    // (nothing before a profile has been read), redraws, and emits
    // DayEvents::dayChanged().
    void DispAllx();
    // Saves, then shows the previous day / the next day (not past today).
    void MoveYesterday();
    void MoveTomorrow();
    // Opens the shown day's record file in the text window, then reads it again.
    void EditDietTable();
    // Opens the portion cutter for slot icoNo (with the digit typed in the
    // main window, if any) and applies its answer to the slot
    // (ShownDay::ApplyCut).
    void CutPortion(const QString& keyInput = {});

    // ---- The palette -------------------------------------------------------

    void LoadGrpIcons(int group);
    void Markicon(int n);
    // Shows group g scrolled to `food` and marks it.
    void LoadMarkIcon(int group, const std::string& food);
    FoodPalette* foodPalette() const { return m_palette; }

    // ---- Food search, food maintenance and the cloud backup -------------------

    // The file dialogs the icon editor and the backup folder choice use; set
    // before Load to replace the platform's own (tests).
    void SetFileDialogs(platform::FileDialogs& files) { m_files = &files; }
    // The user's home folder, where the synchronised "OneDrive" folder is
    // looked for; set before Load to use another one.
    std::filesystem::path HomeFolder;
    // The search (検索, F3, the tool icon), the ranking, the food menus and
    // the backup; they exist from Load on.
    FoodFinder& Finder() const { return *m_finder; }
    FoodMenus& FoodMaintenance() const { return *m_foodMenus; }
    CloudBackupTimer& CloudBackup() const { return *m_cloud; }

    // The drag data type of a food dragged on this window. A drop takes
    // CurrentFood, which the drag's source set when it began.
    static const QString FoodDragMimeType;

    // The main window's own state. (The shown day's state is in ShownDay.)
    bool MainReady = true;
    bool EditorOpen = false;
    bool StopSpeaking = false;
    int CurrentGroup = 14;
    int DragIconOption = 0;
    int PixelSize = 15;  // twips per pixel

    // ---- Commands of the menus, the tool strip and the keys ------------------

    // "保存": writes the shown day now and answers "OK".
    void SaveCommand();
    // "システムを初期値に戻す": start day, layout, gadgets and drag icon back to defaults.
    void ResetToDefaults();
    // Lays the window out at its designed width and reads the shown day again.
    void SetMainScreen();
    // Speaks the advice piece by piece; a close attempt stops it after the
    // piece being spoken.
    void SpeakAdvice();
    // The food advice of the shown day as it stands (empty without food).
    const nutrition::AdviceResult& Advice() const { return m_advice; }
    // Space: books the pending food at the current minute. Backspace: removes
    // the last booking (after a question when it holds food or exercise).
    void RecordNowCommand();
    void RemoveLastPointCommand();
    // "体重" (F7): saves the day, shows the weight graph, then reads the
    // profile again (the graph may change the diet mode) and redraws.
    void WeightGraphCommand();
    // "運動" (F8; F10 opens it on the step exercise, mode "StepExw", F11 on
    // walking, "Walk"): the exercise entry of the shown day, refused aloud for
    // a day after today; then the day's totals in the status line.
    void ExerciseCommand(const QString& mode = {});
    // "ダイエットプラン" (F9): saves the day, shows the diet plan, then reads
    // the day again, redraws and shows the day's totals.
    void DietPlanCommand();
    // "起床", F2 and the first tool icon: saves the shown day, opens the
    // weigh-in window, then shows today again.
    void WakeupCommand();
    // The phrase that asks for the wake-up time before a booking or a save.
    static constexpr const char* kWakeTimeFirst = "起床時刻が記録されていません。先にF2で起床時刻と体重を入力してください。";

    // The glycemic classes read at start-up.
    const analyzer::GlycemicClasses& GlycemicClasses() const { return m_glycemic; }

    // ---- Whole meals and days -------------------------------------------------

    // The meal pop-up menu mnuPopRtButton (cut, copy, paste, 昨日と同じ,
    // レシピ登録ウィザード), opened by a right-button release on a free place
    // for the meal of icoNo.
    QMenu* MealMenu() const { return m_mnuPopRtButton; }
    // Copy puts the meal on the system clipboard as text; cut does so and
    // frees it; paste takes a meal's text from the clipboard (anything else is
    // refused with a message); same-as-yesterday takes the meal of the day
    // before. Each is one step to undo.
    void CutMeal(int meal);
    void CopyMeal(int meal);
    void PasteMeal(int meal);
    void SameAsYesterday(int meal);
    // "今日の食事記録を見る", "今日の食事成分を見る" (Meal.txt), "今日の食事記録を削除する".
    void ViewDayRecordCommand();
    void ViewMealReportCommand();
    void DeleteDayRecordCommand();
    // Ctrl+Z and Ctrl+Y: the last change of the sheets undone and redone, saved like any change.
    void UndoCommand();
    void RedoCommand();

    // ---- The other windows of the day --------------------------------------

    // The day-food tray for meal `meal` (TargetMeal := meal + 1); closed by a
    // tab, Esc, Space and the next release on a slot.
    void OpenDayFood(int meal);
    void CloseDayFood();
    frmDayFood* DayFoodTray() const;
    // The dish wizard for meal `meal`: from the meal menu modeless, with F5
    // modal (for the meal last chosen, at first breakfast).
    void OpenFoodWiz(int meal, bool modal);
    frmFoodWiz* FoodWizard() const;
    // The recipe editor of a dish (group 13 to 21); while it is open the
    // sheets and the preview start no drags. One at a time: asked again, it
    // comes to the front still showing its dish. Closing it shows the palette
    // of the group that was shown when it opened.
    void OpenRecipeEditor(const catalogue::FoodRef& dish);
    frmRecipe* RecipeEditor() const;
    bool RecipeOpen() const;
    // The composition registration of a standard food, modal.
    void OpenRegist100(const catalogue::FoodRef& food);

    // "デトロイト" (F6): the Detroit diary grid, modal; the shown day is read
    // again afterwards, since the grid may have written it.
    void DetroitCommand();
    // "ガゼット" (F12): the gadget list beside the main window.
    void GadgetListCommand();
    // The eight side panels (their kinds, drawing and commands).
    GadgetPanels* gadgetPanels() const { return m_gadgetPanels; }

    // The caption: "Nemlo" and the version digits.
    static QString ProgramCaption();

Q_SIGNALS:
    // Emitted when the back-load has finished (the status line shows "…ms").
    void backLoadFinished();
    // Emitted when a drag of a food begins, just before the window system's
    // drag loop takes over; the drag ends with a drop or a cancel.
    void dragStarted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class KeyPreview;

    // What a widget of the window is for the pointer.
    enum class Area {
        None, SlotPicture, SlotLabel, Sheet, PaletteCell, PaletteSheet, Tab, Preview, Strip, Client,
        ToolIcon, ToolStrip, StatusLine
    };
    struct Target {
        Area area = Area::None;
        int index = -1;
    };

    void buildMenus();
    // The search, ranking, food menus, backup and system check, and their menu entries.
    void buildCatalogueTools();
    void showFoundFood(const catalogue::FoodRef& food);
    void paletteMenu(int cell, QPoint globalPos);
    void dropOnTab(int group, QPoint globalPos);
    void buildAreas();
    void buildSlots();
    void layoutAreas();
    void layoutSlots();
    void backLoad();
    void setWorkAreasVisible(bool visible);
    void openHelp();
    void exportCsv();
    void openWakeup();
    void wakeupClosed();
    bool refusedWithoutWakeTime();
    void recordAt(foundation::OleDate t);
    void editTextFile(const std::filesystem::path& file);
    void runToolCommand(int index);
    analyzer::TimelineEnvironment timelineEnvironment();
    void drawSlots();
    void setMenuStates();
    void loadProfile();
    void moveDay(int days);
    void takeFocus();

    // Keys: the window sees every key before its controls.
    bool keyPreview(QKeyEvent* event);
    void removeLastSlot();
    void halveSelectedSlot();
    void clearSlotPicture(int n);

    // Pointer.
    Target targetOf(const QObject* watched) const;
    bool pointerEvent(const Target& target, QWidget* widget, QEvent* event);
    void mousePress(const Target& target, QWidget* widget, QMouseEvent* event);
    void mouseRelease(const Target& target, QWidget* widget, QMouseEvent* event);
    void mouseMove(const Target& target, QWidget* widget, QMouseEvent* event);
    void hover(const Target& target, QWidget* widget, QMouseEvent* event);
    void slotPress(int n);
    void slotRelease(int n, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void palettePress(int cell);
    void paletteRelease(int cell);
    void paletteHover(int cell);
    void selectTab(int group);
    int slotAtSheetPoint(int sheet, QPoint point) const;
    void showCurrentFood();

    // Drag and drop.
    void beginDrag(const Target& source, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void beginSlotDrag(int n, bool copy);
    void beginLabelDrag(int n);
    void beginPaletteDrag(int cell);
    void beginPreviewDrag();
    void runDrag(QWidget* source, const QPixmap& picture);
    bool dragReady() const;
    void dropOnSlot(int n);
    void dropOnPalette(int cell);

    // The food preview and the nutrient strip.
    nutrition::PortionDisplay showPortion(const std::string& name, int group, const std::string& amount);
    void clearPreview();

    // Places where later parts of the program join the redraw.
    void refreshAdvice();
    // Shows the advice in blue and plays "im" when all three are well taken.
    void announceAdvice();
    void showNutrientStrip(const nutrition::PortionDisplay& display);
    void buildGadgetPanels();
    void setCurves(gadgets::GadgetContext& context, const meals::DayRecord* other, foundation::OleDate date);
    gadgets::GadgetContext gatherGadgets();

    // The meal commands.
    void buildMealMenu();
    void showMealMenu(int slot);
    void dispIngredient(int slot);

    MainServices m_services;
    meals::ShownDay& m_shown;
    std::unique_ptr<platform::FileDialogs> m_ownFiles;
    platform::FileDialogs* m_files = nullptr;
    FoodFinder* m_finder = nullptr;
    FoodMenus* m_foodMenus = nullptr;
    CloudBackupTimer* m_cloud = nullptr;
    const catalogue::FoodGroups& m_groups;
    nutrition::ProfileState& m_profile;
    std::unique_ptr<QObject> m_keyPreview;
    foundation::Stopwatch m_stopwatch;
    QTimer m_timBackLoad;
    nutrition::AdviceResult m_advice;  // height 0 until the back-load has read it
    analyzer::GlycemicClasses m_glycemic;

    QWidget* m_central = nullptr;
    QWidget* m_picTool = nullptr;
    std::array<QLabel*, 8> m_imgTool{};
    QLabel* m_picTop = nullptr;
    NutrientStripView* m_picGrd = nullptr;
    std::array<QWidget*, 2> m_picSidebar{};
    std::array<GadgetBox*, 8> m_picGadget{};
    GadgetPanels* m_gadgetPanels = nullptr;
    std::unique_ptr<gadgets::DayHeadCache> m_headCache;
    QPointer<frmGadget> m_frmGadget;
    QWidget* m_picMBox = nullptr;
    std::array<QWidget*, 3> m_picSheet{};
    std::array<QLabel*, meals::kSlotCount> m_pic{};
    std::array<QLabel*, meals::kSlotCount> m_lblf{};
    QWidget* m_picTabStrip = nullptr;
    QWidget* m_picGrpSheet = nullptr;
    FoodPalette* m_palette = nullptr;
    QWidget* m_picStatus = nullptr;
    QLabel* m_lblSys = nullptr;
    QLineEdit* m_txtDumy = nullptr;
    QHash<const QObject*, Target> m_targets;

    QAction* m_mnuQuit = nullptr;
    QAction* m_mnuSysArrow = nullptr;
    QAction* m_mnuSysEditor = nullptr;
    QAction* m_mnuOptOnedrive = nullptr;
    QMenu* m_mnuOptions = nullptr;
    QMenu* m_mnuPopRtButton = nullptr;
    QAction* m_mnuUndo = nullptr;
    QAction* m_mnuRedo = nullptr;
    QPointer<frmDayFood> m_dayFood;
    QPointer<frmFoodWiz> m_foodWiz;
    QPointer<frmRecipe> m_recipe;
    int m_wizardMeal = 0;  // the meal F5 opens the wizard for
    int m_recipeTab = -1;  // the group shown when the recipe editor opened

    // A press that may become a drag.
    struct Press {
        QWidget* widget = nullptr;
        Target target;
        QPoint at;
        Qt::MouseButton button = Qt::NoButton;
    } m_press;
    bool m_copyMode = false;          // a slot drag leaves its source filled
    int m_paletteSource = -1;         // palette cell of the last palette press or drag
    bool m_dragFromPalette = false;   // the running (or last) drag began on the palette
    struct HoverCell {
        int group = -1, scroll = -1, cell = -1;
        bool operator==(const HoverCell&) const = default;
    } m_hoverCell;
};

}  // namespace ui
