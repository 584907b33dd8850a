/*
 * The main window and its start-up sequence. Load builds the menus, areas and catalogue tools with
 * the work areas hidden, installs the application-wide key filter and starts a 10 ms timer.
 * backLoad then stops that timer and, in the same call, loads today's day, the profile and the
 * palette, shows the work areas and may open the wake-up window. Each widget that takes mouse or
 * drop events is registered in m_targets with its area and index, and gets this window as event
 * filter. Keys of the whole window pass through KeyPreview to keyPreview, which handles undo,
 * navigation, function keys and the digit or H that follows a drag.
 */
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

#include "platform/FileDialogs.h"
#include "platform/Fonts.h"
#include "platform/InputModes.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/Windows.h"
#include "nutrition/NutrientTotals.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/export/frmCsvExport.h"
#include "ui/common/FoodDrag.h"
#include "ui/gadgets/GadgetBox.h"
#include "ui/gadgets/GadgetPanels.h"
#include "ui/gadgets/NutrientStripView.h"
#include "ui/main/FoodPalette.h"
#include "ui/main/ToolIcons.h"
#include "ui/services/CloudBackupTimer.h"
#include "weight/WeighIn.h"

namespace ui {
namespace {

// Pixel heights of the tool strip at the top and the status line at the bottom. layoutAreas fits
// every other area between them.
constexpr int kToolHeight = 48;
constexpr int kStatusHeight = 24;

// Makes a named child that paints its background in the given colour. autoFillBackground is
// needed, or the palette's Window colour would not be painted.
QWidget* makeArea(QWidget* parent, const char* name, const QColor& colour)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    return w;
}

}  // namespace

// The main window's key handling sees every key of the window before the
// control that has the focus (the hidden box txtDumy, most of the time).
class frmMain::KeyPreview final : public QObject {
public:
    explicit KeyPreview(frmMain* window) : m_window(window) {}

protected:
    // The filter is installed on the application, so it sees key presses for every object. Only
    // presses on widgets inside this main window go to keyPreview, and returning true swallows the
    // key before the focused control sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window) return false;
        return m_window->keyPreview(static_cast<QKeyEvent*>(event));
    }

private:
    frmMain* m_window;
};

const QString frmMain::FoodDragMimeType = kFoodDragMimeType;

frmMain::frmMain(const MainServices& services, QWidget* parent)
    : QMainWindow(parent),
      m_services(services),
      m_shown(services.shownDay),
      m_groups(services.groups),
      m_profile(services.profile),
      m_stopwatch(services.clock)
{
    setObjectName(QStringLiteral("frmMain"));
    // The log's entries show in this window's status line.
    m_services.log.setStatusLine(this);
    // Another window that changed the shown day asks for the redraw here.
    connect(&m_services.dayEvents, &DayEvents::dispAllxRequested, this, [this] {
        // Nothing to draw on before Load has laid out the sheets.
        if (!m_txtDumy) return;
        drawSlots();
        DispAllx();
    });
    // The timer is started in Load. backLoad runs from it once Load has returned to the event
    // loop, so the heavy loading follows the first show.
    m_timBackLoad.setObjectName(QStringLiteral("timBackLoad"));
    m_timBackLoad.setInterval(10);
    connect(&m_timBackLoad, &QTimer::timeout, this, &frmMain::backLoad);
    // The filter is created here but installed only in Load.
    m_keyPreview = std::make_unique<KeyPreview>(this);
}

frmMain::~frmMain()
{
    // The destructor removes the filter from the application before m_keyPreview frees it. qApp is
    // checked because the application object may already be gone.
    if (qApp) qApp->removeEventFilter(m_keyPreview.get());
    // Unhooks the status line, so log entries stop reaching this window once it is gone.
    m_services.log.setStatusLine(nullptr);
}

QString frmMain::ProgramCaption()
{
    return QStringLiteral("Nemlo%1%2%3").arg(NEMLO_VERSION_MAJOR).arg(NEMLO_VERSION_MINOR).arg(NEMLO_VERSION_PATCH);
}

void frmMain::Load()
{
    // The stopwatch is toggled here and again in backLoad, and the second result becomes the
    // status text.
    m_stopwatch.Toggle();
    setWindowState(Qt::WindowNoState);
    setWindowTitle(ProgramCaption());

    // Pixel size: twips per pixel of the screen.
    if (QScreen* s = screen()) PixelSize = std::max(1, static_cast<int>(std::lround(1440.0 / s->logicalDotsPerInchX())));
    m_services.folder.Prepare();
    // The stored numbers are narrowed to int. 14 and 0 apply when the settings hold no value.
    CurrentGroup = static_cast<int>(m_services.settings.GetSysNumber("Grp", 14));
    DragIconOption = static_cast<int>(m_services.settings.GetSysNumber("DragIcon", 0));

    buildMenus();
    buildAreas();
    buildCatalogueTools();
    // The work areas stay hidden until backLoad has loaded the day, so empty sheets are not shown
    // in the meantime.
    setWorkAreasVisible(false);
    m_glycemic = analyzer::LoadGlycemicClasses(m_services.folder.program, m_services.dialogs);

    // At 96 dpi, 844 pixels x 15 twips = 12660 twips.
    resize(844, 640);  // the designed size: 12660 twips wide

    // CurrentMeal and LastSlot start at -1, and the state is marked clean, before any day is
    // loaded.
    m_shown.CurrentMeal = -1;
    m_shown.LastSlot = -1;
    m_shown.ClearDirty();
    // MainReady gates closeEvent and the redraw in resizeEvent. It is set before show, so resizes
    // from then on redraw.
    MainReady = true;
    // Both the key filter and the timer start before show. backLoad still runs only after control
    // returns to the event loop.
    qApp->installEventFilter(m_keyPreview.get());
    m_timBackLoad.start();
    show();
    // The stored bounds include the window frame, which is known once the window is shown.
    platform::RestorePlacement(this, m_services.settings, "Main");
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Top-level entries made here are plain actions on the menu bar itself, not menus, so a click
    // runs them directly.
    auto leaf = [&](const char* name, const QString& caption, bool enabled) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        return a;
    };
    // Windows that are not part of the program yet stay present and disabled.
    connect(leaf("mnuSave", QStringLiteral("保存"), true), &QAction::triggered, this, &frmMain::SaveCommand);
    QMenu* edit = bar->addMenu(QStringLiteral("編集"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_mnuUndo = edit->addAction(QStringLiteral("元に戻す"), QKeySequence(Qt::CTRL | Qt::Key_Z), this, &frmMain::UndoCommand);
    m_mnuUndo->setObjectName(QStringLiteral("mnuEditUndo"));
    m_mnuRedo = edit->addAction(QStringLiteral("やり直す"), QKeySequence(Qt::CTRL | Qt::Key_Y), this, &frmMain::RedoCommand);
    m_mnuRedo->setObjectName(QStringLiteral("mnuEditRedo"));
    // Undo and redo are enabled afresh each time the menu opens, from the shown day's history at
    // that moment.
    connect(edit, &QMenu::aboutToShow, this, [this] {
        m_mnuUndo->setEnabled(m_shown.CanUndo());
        m_mnuRedo->setEnabled(m_shown.CanRedo());
    });
    connect(leaf("mnuT_wakeup", QStringLiteral("起床"), true), &QAction::triggered, this, &frmMain::WakeupCommand);
    leaf("mnuT_find", QStringLiteral("検索"), false);
    connect(leaf("mnuT_diary", QStringLiteral("デトロイト"), true), &QAction::triggered, this, &frmMain::DetroitCommand);
    connect(leaf("mnuT_wtgraph", QStringLiteral("体重"), true), &QAction::triggered, this,
            &frmMain::WeightGraphCommand);
    connect(leaf("mnuT_exw", QStringLiteral("運動"), true), &QAction::triggered, this, [this] { ExerciseCommand(); });
    connect(leaf("mnuT_gadget", QStringLiteral("ガゼット"), true), &QAction::triggered, this,
            &frmMain::GadgetListCommand);
    connect(leaf("mnuT_dietplan", QStringLiteral("ダイエットプラン"), true), &QAction::triggered, this,
            &frmMain::DietPlanCommand);

    m_mnuOptions = bar->addMenu(QStringLiteral("設定"));
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    m_mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptionsAction"));
    auto option = [&](const char* name, const QString& caption, const QKeySequence& key, bool visible, bool enabled) {
        QAction* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setVisible(visible);
        a->setEnabled(enabled);
        m_mnuOptions->addAction(a);
        // Hidden entries still answer their shortcut keys.
        if (!visible) addAction(a);
        return a;
    };
    QAction* help = option("mnuOptHelp", QStringLiteral("ヘルプ"), QKeySequence(Qt::Key_F1), false, true);
    connect(help, &QAction::triggered, this, &frmMain::openHelp);
    connect(option("mnuOptWakeup", QStringLiteral("起床"), QKeySequence(Qt::Key_F2), false, true), &QAction::triggered,
            this, &frmMain::WakeupCommand);
    // This entry is hidden and disabled, so it does not take F3. The key then reaches keyPreview,
    // which opens the finder.
    option("mnuOptFind", QStringLiteral("検索"), QKeySequence(Qt::Key_F3), false, false);
    option("mnuOptDiagnose", QStringLiteral("診断"), QKeySequence(Qt::Key_F4), false, true);  // does nothing
    connect(option("mnuOptDetroit", QStringLiteral("デトロイト"), QKeySequence(Qt::Key_F6), false, true),
            &QAction::triggered, this, &frmMain::DetroitCommand);
    connect(option("mnuOptWtgraph", QStringLiteral("体重グラフ"), QKeySequence(Qt::Key_F7), false, true),
            &QAction::triggered, this, &frmMain::WeightGraphCommand);
    connect(option("mnuOptExw", QStringLiteral("運動ボタン"), QKeySequence(Qt::Key_F8), false, true),
            &QAction::triggered, this, [this] { ExerciseCommand(); });
    connect(option("mnuOptDietplan", QStringLiteral("ダイエットプラン"), QKeySequence(Qt::Key_F9), false, true),
            &QAction::triggered, this, &frmMain::DietPlanCommand);
    connect(option("mnuOptGadget", QStringLiteral("ガゼット一覧"), QKeySequence(Qt::Key_F12), false, true),
            &QAction::triggered, this, &frmMain::GadgetListCommand);
    connect(option("mnuOptTodayData", QStringLiteral("今日の食事記録を見る"), QKeySequence(Qt::CTRL | Qt::Key_F), true, true),
            &QAction::triggered, this, &frmMain::ViewDayRecordCommand);
    connect(option("mnuOptCSVMeals", QStringLiteral("今日の食事成分を見る"), QKeySequence(Qt::CTRL | Qt::Key_P), true, true),
            &QAction::triggered, this, &frmMain::ViewMealReportCommand);
    connect(option("mnuOptKillFile", QStringLiteral("今日の食事記録を削除する"), {}, true, true), &QAction::triggered, this,
            &frmMain::DeleteDayRecordCommand);
    connect(option("mnuOptCsvExport", QStringLiteral("CSVで書き出す"), {}, true, true), &QAction::triggered, this,
            &frmMain::exportCsv);
    m_mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptSep3"));
    m_mnuSysArrow = option("mnuSysArrow", QStringLiteral("ドラッグアイコンを使用する"), {}, true, true);
    m_mnuSysArrow->setCheckable(true);
    // The check mark starts from DragIconOption as read in Load. Each change writes 1 or 0 back to
    // the settings.
    m_mnuSysArrow->setChecked(DragIconOption != 0);
    connect(m_mnuSysArrow, &QAction::triggered, this, [this](bool on) {
        DragIconOption = on ? 1 : 0;
        m_services.settings.PutSys("DragIcon", DragIconOption);
    });
    m_mnuSysEditor = option("mnuSysEditor", QStringLiteral("外部エディターを使用する"), {}, true, false);
    m_mnuSysEditor->setCheckable(true);
    // The editor entry is enabled only when the iedit file exists in the program folder. It is
    // checked only when the stored text is exactly "True". The entry below it is checked when its
    // stored number is not 0.
    m_mnuSysEditor->setEnabled(std::filesystem::exists(m_services.folder.File("iedit")));
    m_mnuSysEditor->setChecked(m_services.settings.GetSysText("Iedit") == "True");
    m_mnuOptOnedrive = option("mnuOptOnedrive", QStringLiteral("OneDriveを使用する"), {}, true, false);
    m_mnuOptOnedrive->setCheckable(true);
    m_mnuOptOnedrive->setChecked(m_services.settings.GetSysNumber("UseOnedrive", 0) != 0);
    m_mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptSep4"));
    option("mnuOptSystemCheck", QStringLiteral("システム診断"), {}, true, false);
    option("mnuOptLinkCheck", QStringLiteral("レシピのリンク切れチェック"), {}, true, false);
    connect(option("mnuOptResetSystem", QStringLiteral("システムを初期値に戻す"), {}, true, true), &QAction::triggered, this,
            &frmMain::ResetToDefaults);

    QAction* helpHelp = leaf("mnuHelpHelp", QStringLiteral("ヘルプ"), true);
    connect(helpHelp, &QAction::triggered, this, &frmMain::openHelp);
    m_mnuQuit = leaf("mnuQuit", QStringLiteral("終了(&X)"), true);
    // Quit goes through close, so closeEvent's refusals apply to it as well.
    connect(m_mnuQuit, &QAction::triggered, this, &QWidget::close);
    buildMealMenu();
}

void frmMain::buildAreas()
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(m_central);
    // m_targets maps each widget that takes mouse or drop events to its area and an index. The
    // index is the tool, sheet or slot number, and 0 where an area has only one widget.
    m_targets.insert(m_central, {Area::Client, 0});

    const QColor face = palette().color(QPalette::Button);
    m_picTool = makeArea(m_central, "picTool", Qt::white);
    m_targets.insert(m_picTool, {Area::ToolStrip, 0});
    // Tool tips in the same order as ToolIcon's indexes, each with its key where one exists.
    static const char* const kToolTips[8] = {"F2 起床時刻", "F3 検索",   "F6 デトロイト",       "F7 体重グラフ",
                                             "F8 運動入力", "F12 ガゼット", "F9 ダイエットプラン", "オプション"};
    for (int i = 0; i < 8; ++i) {
        auto* tool = new QLabel(m_picTool);
        tool->setObjectName(QStringLiteral("imgTool_%1").arg(i));
        tool->resize(32, 32);
        tool->setPixmap(ToolIcon(i));
        tool->setToolTip(QString::fromUtf8(kToolTips[i]));
        m_imgTool[static_cast<size_t>(i)] = tool;
        m_targets.insert(tool, {Area::ToolIcon, i});
    }
    m_picTop = new QLabel(m_picTool);
    m_picTop->setObjectName(QStringLiteral("picTop"));
    m_picTop->setAlignment(Qt::AlignCenter);
    m_targets.insert(m_picTop, {Area::Preview, 0});
    m_picGrd = new NutrientStripView(m_picTool);
    m_targets.insert(m_picGrd, {Area::Strip, 0});
    // Eight gadget boxes: 0 to 3 on the left sidebar and 4 to 7 on the right, with n = b * 4 + i.
    // For example, box 5 is the second box on the right.
    for (int b = 0; b < 2; ++b) {
        m_picSidebar[static_cast<size_t>(b)] = makeArea(m_central, b == 0 ? "picSidebar_0" : "picSidebar_1", face);
        for (int i = 0; i < 4; ++i) {
            int n = b * 4 + i;
            auto* g = new GadgetBox(m_picSidebar[static_cast<size_t>(b)]);
            g->setObjectName(QStringLiteral("picGadget_%1").arg(n));
            m_picGadget[static_cast<size_t>(n)] = g;
        }
    }
    m_picMBox = makeArea(m_central, "picMBox", face);
    // One sheet per meal, indexes 0 to 2. They must exist before buildSlots, which parents each
    // slot to its meal's sheet.
    for (int k = 0; k < 3; ++k) {
        QWidget* s = makeArea(m_picMBox, "picSheet", Qt::white);
        s->setObjectName(QStringLiteral("picSheet_%1").arg(k));
        m_picSheet[static_cast<size_t>(k)] = s;
        m_targets.insert(s, {Area::Sheet, k});
    }
    buildSlots();
    m_picTabStrip = makeArea(m_central, "picTabStrip", face);
    m_picGrpSheet = makeArea(m_central, "picGrpSheet", Qt::white);
    m_targets.insert(m_picGrpSheet, {Area::PaletteSheet, 0});
    m_picStatus = makeArea(m_central, "picStatus", face);
    m_lblSys = new QLabel(m_picStatus);
    m_lblSys->setObjectName(QStringLiteral("lblSys"));
    m_targets.insert(m_lblSys, {Area::StatusLine, 0});
    m_lblSys->setFont(platform::DisplayFont());
    // Keys reach the main window's own handling through this hidden box, never
    // an input method: digits and letters are commands here.
    m_txtDumy = new QLineEdit(m_central);
    m_txtDumy->setObjectName(QStringLiteral("txtDumy"));
    platform::MarkNumberBox(m_txtDumy);

    buildGadgetPanels();
    // The mark is hidden until a food is picked.
    m_palette = new FoodPalette(m_groups, m_services.log, m_picTabStrip, m_picGrpSheet, this);
    m_palette->Markicon(-1);

    // Each widget registered so far gets mouse tracking, so moves arrive without a pressed button,
    // and gets this window as event filter. Only slot pictures, slot labels, sheets and the
    // palette sheet accept drops.
    for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
        // The map's keys are const pointers, hence the casts back to a modifiable QWidget.
        auto* w = const_cast<QWidget*>(static_cast<const QWidget*>(it.key()));
        w->setMouseTracking(true);
        w->installEventFilter(this);
        const Area a = it.value().area;
        if (a == Area::SlotPicture || a == Area::SlotLabel || a == Area::Sheet || a == Area::PaletteSheet)
            w->setAcceptDrops(true);
    }
    layoutAreas();
}

void frmMain::buildSlots()
{
    const QFont font = platform::DisplayFont();
    const int labelHeight = QFontMetrics(font).height();
    // Slots are numbered across all meals. MealOfSlot picks each slot's sheet, and a label is one
    // line of the display font high.
    for (int n = 0; n < meals::kSlotCount; ++n) {
        QWidget* sheet = m_picSheet[static_cast<size_t>(meals::MealOfSlot(n))];
        auto* pic = new QLabel(sheet);
        pic->setObjectName(QStringLiteral("pic_%1").arg(n));
        pic->resize(32, 32);
        auto* label = new QLabel(sheet);
        label->setObjectName(QStringLiteral("lblf_%1").arg(n));
        label->setFont(font);
        label->resize(label->width(), labelHeight);
        m_pic[static_cast<size_t>(n)] = pic;
        m_lblf[static_cast<size_t>(n)] = label;
        m_targets.insert(pic, {Area::SlotPicture, n});
        m_targets.insert(label, {Area::SlotLabel, n});
    }
}

void frmMain::setWorkAreasVisible(bool visible)
{
    for (QWidget* w : {m_picSidebar[0], m_picSidebar[1], m_picMBox, m_picGrpSheet, m_picTabStrip})
        if (w) w->setVisible(visible);
}

void frmMain::layoutAreas()
{
    // Before buildAreas there is nothing to place, and a minimised window has no usable size.
    if (!m_central || isMinimized()) return;
    const int W = m_central->width();
    const int H = m_central->height();
    m_picTool->setGeometry(0, 0, W, kToolHeight);
    // The nutrient strip takes the right half of the tool strip, starting 18 pixels left of
    // centre. It is redrawn at every layout with ScreenAspectOf(this).
    m_picGrd->setGeometry(W / 2 - 18, 4, W / 2 + 4, 40);
    m_picGrd->DrawNutrientStrip(ScreenAspectOf(this));
    m_picTop->setGeometry(W / 2 - 60, 4, 40, 40);
    for (int i = 0; i < 8; ++i) m_imgTool[static_cast<size_t>(i)]->move(6 + 36 * i, 8);
    m_picStatus->setGeometry(2, H - kStatusHeight, W - 4, kStatusHeight);
    m_lblSys->setGeometry(8, 2, W - 20, kStatusHeight - 4);
    m_txtDumy->setGeometry(W + 100, 0, 10, 10);  // out of sight

    // Example for a central area of 844 x 616: sw = 828 / 4.5 = 184 and sh = 616 - 48 - 24 + 4 =
    // 548. Each gadget box then gets ph = (548 - 4) / 4 = 136 pixels of height.
    const int sw = static_cast<int>((W - 16) / 4.5);
    const int sh = H - kToolHeight - kStatusHeight + 4;
    m_picSidebar[0]->setGeometry(4, kToolHeight, sw, sh);
    m_picSidebar[1]->setGeometry(W - sw, kToolHeight, sw + 4, sh);
    const int ph = (sh - 4) / 4;
    for (int i = 0; i < 8; ++i) {
        int width = i < 4 ? sw - 12 : sw - 14;
        m_picGadget[static_cast<size_t>(i)]->setGeometry(4, (i % 4) * ph, width, ph - 4);
    }
    // With the same sizes, sheetWidth = (844 - 368 - 6) / 3 = 156 and mh = (616 - 48 - 88) / 2 =
    // 240. The meal box is then 468 wide and 248 high.
    const int sheetWidth = (W - 2 * sw - 6) / 3;
    const int mh = (H - kToolHeight - 88) / 2;
    const int boxX = sw + 4;
    m_picMBox->setGeometry(boxX, kToolHeight - 4, 3 * sheetWidth, mh + 8);
    for (int k = 0; k < 3; ++k) m_picSheet[static_cast<size_t>(k)]->setGeometry(k * sheetWidth, 4, sheetWidth - 2, mh + 2);
    // layoutSlots must run after the sheets are sized, because slot places come from sheet width
    // and height. The tab strip and the palette sheet then stack directly below the meal box.
    layoutSlots();
    m_picTabStrip->setGeometry(boxX, m_picMBox->geometry().bottom() + 1, m_picMBox->width(), 56);
    m_picGrpSheet->setGeometry(boxX, m_picTabStrip->geometry().bottom() + 1, m_picMBox->width() - 2, mh);
    if (m_palette) m_palette->Layout();
}

void frmMain::layoutSlots()
{
    // A sheet is a grid of 4 x 4 places: the icon, and its label under it.
    for (int n = 0; n < meals::kSlotCount; ++n) {
        const QWidget* sheet = m_picSheet[static_cast<size_t>(meals::MealOfSlot(n))];
        // Example: place 6 is row 1, column 2. On a 156 x 242 sheet the icon goes to x = 39 * 2 +
        // 4 = 82 and y = 58 * 1 + 2 = 60, and its label to (80, 94).
        const int place = n % meals::kSlotsPerMeal;
        const int row = place / 4;
        const int column = place % 4;
        const int x = sheet->width() / 4 * column + 4;
        const int y = (sheet->height() - 8) / 4 * row + 2;
        m_pic[static_cast<size_t>(n)]->move(x, y);
        QLabel* label = m_lblf[static_cast<size_t>(n)];
        label->setGeometry(x - 2, y + 34, std::max(1, (sheet->width() - 8) / 4), label->height());
    }
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // PixelSize is recomputed on every resize from the current screen's density.
    if (QScreen* s = screen()) PixelSize = std::max(1, static_cast<int>(std::lround(1440.0 / s->logicalDotsPerInchY())));
    if (isMinimized()) return;
    layoutAreas();
    // Before Load has finished there is no day to draw, so only the layout is redone.
    if (MainReady) DispAllx();
}

void frmMain::loadProfile() { nutrition::LoadProfile(m_profile, m_services.settings); }

void frmMain::backLoad()
{
    // The timer is stopped first. SetStatus calls processEvents during the work below, and a
    // running timer could fire backLoad again.
    m_timBackLoad.stop();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
    m_shown.SetShownDate(m_services.clock.Today());
    loadProfile();
    // Newer day records of the other computer come in before the day is read.
    m_cloud->Start();
    LoadDiet();
    DispAllx();
    LoadGrpIcons(CurrentGroup);
    setWorkAreasVisible(true);
    SetStatus(m_stopwatch.Toggle(), 0);
    show();
    // A body weight still at 0 after the first read gets one more read from the settings.
    if (m_profile.profile.BodyWeight == 0) loadProfile();
    // Once a day, while today has no weight. The first start of a new program
    // folder opens it too, so that the first day's meals can be saved.
    if (weight::OpensAtStart(m_shown.Day(), m_shown.ShownDate(), m_services.clock.Today()) &&
        m_services.showWakeup) {
        openWakeup();
        wakeupClosed();
    }
    meals::DayRecord& day = m_shown.Day();
    // Fills gaps in the loaded day: a missing latest time takes the wake time, and a missing
    // weight takes the profile's body weight.
    if (day.LatestTime == 0) day.LatestTime = day.WakeTime;
    if (day.DayWeight == 0) day.DayWeight = m_profile.profile.BodyWeight;
    Markicon(-1);
    m_txtDumy->setFocus();
    // Those fills and the loading leave the day marked clean, so they alone never count as unsaved
    // changes.
    m_shown.ClearDirty();
    Q_EMIT backLoadFinished();
}

void frmMain::SetStatus(const std::string& text, int rgb)
{
    if (!m_lblSys) return;
    const QString shown = platform::ToQt(text);
    const QColor colour = platform::ColorOf(rgb);
    // The same text and colour again return early and skip the processEvents call below.
    if (m_lblSys->text() == shown && m_lblSys->palette().color(QPalette::WindowText) == colour) return;
    QPalette p = m_lblSys->palette();
    p.setColor(QPalette::WindowText, colour);
    m_lblSys->setPalette(p);
    m_lblSys->setText(shown);
    // Draw the line at once, even in the middle of long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::CloseButton(bool flag)
{
    if (m_mnuQuit) m_mnuQuit->setEnabled(flag);
}

// Before the quit entry exists, quitting counts as enabled.
bool frmMain::QuitEnabled() const { return !m_mnuQuit || m_mnuQuit->isEnabled(); }

void frmMain::closeEvent(QCloseEvent* event)
{
    // A phrase is being spoken: stop a running announcement and refuse.
    if (!QuitEnabled()) {
        StopSpeaking = true;
        m_services.sound.SoundBeep(2000);
        event->ignore();
        return;
    }
    if (EditorOpen) {
        m_services.speech.SpeakText("エディターを終了してください");
        event->ignore();
        return;
    }
    if (!MainReady) {
        event->ignore();
        return;
    }
    // Placement is stored while the window still has its bounds, and the other windows close
    // before the day is saved. The cloud push comes last, after SaveDietEx has written the day.
    platform::StorePlacement(this, m_services.settings, "Main");
    // Every other window runs its own closing steps.
    platform::CloseAllWindows(this);
    SaveDietEx();
    m_cloud->Push();
    event->accept();
}

void frmMain::openHelp()
{
    const std::filesystem::path help = m_services.folder.File("help.mht");
    // The help file goes to the help opener when one is set, otherwise to the document opener.
    // With neither set, nothing happens.
    if (m_services.openHelp)
        m_services.openHelp(this, help);
    else if (m_services.openDocument)
        m_services.openDocument(this, help);
}

void frmMain::WakeupCommand()
{
    // The day-food tray closes here once it exists.
    SaveDietEx();
    openWakeup();
    // After openWakeup returns, the shown date is set to today, then loaded and drawn.
    m_shown.SetShownDate(m_services.clock.Today());
    LoadDiet();
    DispAllx();
    wakeupClosed();
}

void frmMain::openWakeup()
{
    if (!m_services.showWakeup) return;
    // The callback loads and draws whatever date it is given.
    m_services.showWakeup(this, [this](foundation::OleDate date) {
        m_shown.SetShownDate(date);
        LoadDiet();
        DispAllx();
    });
}

void frmMain::wakeupClosed()
{
    nutrition::ShowTotals(m_shown.Day(), 3, *this);
    // The red hint shows only for today with no wake time. An earlier day without one shows
    // nothing.
    if (m_shown.Day().WakeTime == 0 && foundation::SameDay(m_shown.ShownDate(), m_services.clock.Today()))
        SetStatus(kWakeTimeFirst, foundation::kRgbRed);
}

void frmMain::exportCsv()
{
    if (!m_files) return;
    // The shown day's latest changes belong in the table.
    m_services.shownDay.SaveIfDirty();
    frmCsvExport window(m_services, *m_files, this);
    window.exec();
}

void frmMain::editTextFile(const std::filesystem::path& file)
{
    if (!m_services.showTextFile) return;
    // EditorOpen is true only while showTextFile runs, and closeEvent refuses to close during that
    // time.
    EditorOpen = true;
    m_services.showTextFile(this, file);
    EditorOpen = false;
}

void frmMain::takeFocus()
{
    activateWindow();
    if (m_txtDumy) m_txtDumy->setFocus();
}

bool frmMain::keyPreview(QKeyEvent* event)
{
    // Undo and redo also when the focused text box would take them as its own.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) {
        if (event->key() == Qt::Key_Z) UndoCommand();
        else RedoCommand();
        return true;
    }
    // Menu shortcuts (Ctrl+F, Ctrl+P …) are the menus' own.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape ends the post-drag state, so a following digit or H no longer acts on a slot. It
        // also clears the search word, closes the day-food tray, clears the status line and
        // redraws.
        m_shown.AfterDrag = false;
        m_finder->SearchWord.clear();
        CloseDayFood();
        SetStatus({}, 0);
        DispAllx();
        return true;
    case Qt::Key_Left:
        MoveYesterday();
        return true;
    case Qt::Key_Right:
        MoveTomorrow();
        return true;
    case Qt::Key_Up:
        // Up and Down scroll the food palette by one step.
        if (m_palette) m_palette->SetScroll(m_palette->Scroll() - 1);
        return true;
    case Qt::Key_Down:
        if (m_palette) m_palette->SetScroll(m_palette->Scroll() + 1);
        return true;
    case Qt::Key_Delete:
        removeLastSlot();
        return true;
    case Qt::Key_Backspace:
        RemoveLastPointCommand();
        return true;
    case Qt::Key_F1:
        // Also the hidden menu entry's shortcut; a key that reaches us here
        // was not taken by it.
        openHelp();
        return true;
    case Qt::Key_F3:
        // As F1: the menu entry's shortcut when it takes the key.
        m_finder->SearchCommand();
        return true;
    // F6 to F12 are also the hidden menu entries' shortcuts; a key that
    // reaches us here was not taken by them.
    case Qt::Key_F6:
        DetroitCommand();
        return true;
    case Qt::Key_F12:
        GadgetListCommand();
        return true;
    case Qt::Key_F7:
        WeightGraphCommand();
        return true;
    case Qt::Key_F8:
        ExerciseCommand();
        return true;
    case Qt::Key_F9:
        DietPlanCommand();
        return true;
    case Qt::Key_F10:
        // F10 and F11 have no menu entries. They pass a name to ExerciseCommand, which F8 and the
        // menu entries call without one.
        ExerciseCommand(QStringLiteral("StepExw"));
        return true;
    case Qt::Key_F11:
        ExerciseCommand(QStringLiteral("Walk"));
        return true;
    case Qt::Key_F2:
        WakeupCommand();
        return true;
    case Qt::Key_Space:
        // The day-food tray is closed before the current time is recorded.
        CloseDayFood();
        RecordNowCommand();
        return true;
    case Qt::Key_F5:
        OpenFoodWiz(m_wizardMeal, true);
        return true;
    case Qt::Key_L:
        // L and S, plain or with Shift, open the log and the settings file in the text editor.
        // They are taken here even from a text box of this window.
        editTextFile(m_services.folder.logFile);
        return true;
    case Qt::Key_S:
        editTextFile(m_services.folder.settingsFile);
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Only a single typed character gets past this point. A digit or H means something only right
    // after a drag; otherwise the key goes on to the focused control.
    if (text.size() != 1) return false;
    const QChar c = text.front();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        if (!m_shown.AfterDrag) return false;
        // The selected slot becomes icoNo, and the drag state ends before CutPortion opens the
        // cutter with the digit.
        m_shown.icoNo = m_shown.SelectedSlot;
        m_shown.AfterDrag = false;
        CutPortion(text);
        return true;
    }
    if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
        if (!m_shown.AfterDrag) return false;
        // Unlike the digit case, AfterDrag is not cleared here.
        halveSelectedSlot();
        return true;
    }
    return false;
}

}  // namespace ui
