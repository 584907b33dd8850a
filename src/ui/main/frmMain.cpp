#include "ui/main/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

#include "platform/Placement.h"
#include "platform/QtText.h"

namespace ui {
namespace {

constexpr int kToolHeight = 48;
constexpr int kStatusHeight = 24;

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

frmMain::frmMain(const MainServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_stopwatch(services.clock)
{
    setObjectName(QStringLiteral("frmMain"));
    m_log = std::make_unique<foundation::Log>(m_services.folder.logFile, m_services.settings, m_services.clock,
                                              m_services.dialogs, this);
    m_timBackLoad.setObjectName(QStringLiteral("timBackLoad"));
    m_timBackLoad.setInterval(10);
    connect(&m_timBackLoad, &QTimer::timeout, this, &frmMain::backLoad);
}

frmMain::~frmMain() = default;

QString frmMain::ProgramCaption()
{
    return QStringLiteral("Nemlo%1%2%3").arg(NEMLO_VERSION_MAJOR).arg(NEMLO_VERSION_MINOR).arg(NEMLO_VERSION_PATCH);
}

void frmMain::Load()
{
    m_stopwatch.Toggle();
    setWindowState(Qt::WindowNoState);
    setWindowTitle(ProgramCaption());

    // Pixel size: twips per pixel of the screen.
    if (QScreen* s = screen()) PixelSize = std::max(1, static_cast<int>(std::lround(1440.0 / s->logicalDotsPerInchX())));
    m_services.folder.Prepare();
    CurrentGroup = static_cast<int>(m_services.settings.GetSysNumber("Grp", 14));
    DragIconOption = static_cast<int>(m_services.settings.GetSysNumber("DragIcon", 0));

    buildMenus();
    buildAreas();
    setWorkAreasVisible(false);

    resize(844, 640);  // the designed size: 12660 twips wide

    CurrentMeal = -1;
    LastSlot = -1;
    DayDirty = false;
    MainReady = true;
    m_timBackLoad.start();
    show();
    // The stored bounds include the window frame, which is known once the window is shown.
    platform::RestorePlacement(this, m_services.settings, "Main");
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto leaf = [&](const char* name, const QString& caption, bool enabled) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        return a;
    };
    // Windows that are not part of the program yet stay present and disabled.
    leaf("mnuSave", QStringLiteral("保存"), false);
    leaf("mnuT_wakeup", QStringLiteral("起床"), false);
    leaf("mnuT_find", QStringLiteral("検索"), false);
    leaf("mnuT_diary", QStringLiteral("デトロイト"), false);
    leaf("mnuT_wtgraph", QStringLiteral("体重"), false);
    leaf("mnuT_exw", QStringLiteral("運動"), false);
    leaf("mnuT_gadget", QStringLiteral("ガゼット"), false);
    leaf("mnuT_dietplan", QStringLiteral("ダイエットプラン"), false);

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
    option("mnuOptWakeup", QStringLiteral("起床"), QKeySequence(Qt::Key_F2), false, false);
    option("mnuOptFind", QStringLiteral("検索"), QKeySequence(Qt::Key_F3), false, false);
    option("mnuOptDiagnose", QStringLiteral("診断"), QKeySequence(Qt::Key_F4), false, true);  // does nothing
    option("mnuOptDetroit", QStringLiteral("デトロイト"), QKeySequence(Qt::Key_F6), false, false);
    option("mnuOptWtgraph", QStringLiteral("体重グラフ"), QKeySequence(Qt::Key_F7), false, false);
    option("mnuOptExw", QStringLiteral("運動ボタン"), QKeySequence(Qt::Key_F8), false, false);
    option("mnuOptDietplan", QStringLiteral("ダイエットプラン"), QKeySequence(Qt::Key_F9), false, false);
    option("mnuOptGadget", QStringLiteral("ガゼット一覧"), QKeySequence(Qt::Key_F12), false, false);
    option("mnuOptTodayData", QStringLiteral("今日の食事記録を見る"), QKeySequence(Qt::CTRL | Qt::Key_F), true, false);
    option("mnuOptCSVMeals", QStringLiteral("今日の食事成分を見る"), QKeySequence(Qt::CTRL | Qt::Key_P), true, false);
    option("mnuOptKillFile", QStringLiteral("今日の食事記録を削除する"), {}, true, false);
    m_mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptSep3"));
    m_mnuSysArrow = option("mnuSysArrow", QStringLiteral("ドラッグアイコンを使用する"), {}, true, true);
    m_mnuSysArrow->setCheckable(true);
    m_mnuSysArrow->setChecked(DragIconOption != 0);
    connect(m_mnuSysArrow, &QAction::triggered, this, [this](bool on) {
        DragIconOption = on ? 1 : 0;
        m_services.settings.PutSys("DragIcon", DragIconOption);
    });
    m_mnuSysEditor = option("mnuSysEditor", QStringLiteral("外部エディターを使用する"), {}, true, false);
    m_mnuSysEditor->setCheckable(true);
    m_mnuSysEditor->setEnabled(std::filesystem::exists(m_services.folder.File("iedit.exe")));
    m_mnuSysEditor->setChecked(m_services.settings.GetSysText("Iedit") == "True");
    m_mnuOptOnedrive = option("mnuOptOnedrive", QStringLiteral("OneDriveを使用する"), {}, true, false);
    m_mnuOptOnedrive->setCheckable(true);
    m_mnuOptOnedrive->setChecked(m_services.settings.GetSysNumber("UseOnedrive", 0) != 0);
    m_mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptSep4"));
    option("mnuOptSystemCheck", QStringLiteral("システム診断"), {}, true, false);
    option("mnuOptLinkCheck", QStringLiteral("レシピのリンク切れチェック"), {}, true, false);
    option("mnuOptResetSystem", QStringLiteral("システムを初期値に戻す"), {}, true, false);

    QAction* helpHelp = leaf("mnuHelpHelp", QStringLiteral("ヘルプ"), true);
    connect(helpHelp, &QAction::triggered, this, &frmMain::openHelp);
    m_mnuQuit = leaf("mnuQuit", QStringLiteral("終了(&X)"), true);
    connect(m_mnuQuit, &QAction::triggered, this, &QWidget::close);
}

void frmMain::buildAreas()
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(m_central);

    const QColor face = palette().color(QPalette::Button);
    m_picTool = makeArea(m_central, "picTool", Qt::white);
    for (int i = 0; i < 8; ++i) {
        m_imgTool[static_cast<size_t>(i)] = new QLabel(m_picTool);
        m_imgTool[static_cast<size_t>(i)]->setObjectName(QStringLiteral("imgTool_%1").arg(i));
        m_imgTool[static_cast<size_t>(i)]->resize(32, 32);
    }
    m_picTop = makeArea(m_picTool, "picTop", Qt::white);
    m_picGrd = makeArea(m_picTool, "picGrd", Qt::white);
    for (int b = 0; b < 2; ++b) {
        m_picSidebar[static_cast<size_t>(b)] = makeArea(m_central, b == 0 ? "picSidebar_0" : "picSidebar_1", face);
        for (int i = 0; i < 4; ++i) {
            int n = b * 4 + i;
            QWidget* g = makeArea(m_picSidebar[static_cast<size_t>(b)], "picGadget", Qt::white);
            g->setObjectName(QStringLiteral("picGadget_%1").arg(n));
            m_picGadget[static_cast<size_t>(n)] = g;
        }
    }
    m_picMBox = makeArea(m_central, "picMBox", face);
    for (int k = 0; k < 3; ++k) {
        QWidget* s = makeArea(m_picMBox, "picSheet", Qt::white);
        s->setObjectName(QStringLiteral("picSheet_%1").arg(k));
        m_picSheet[static_cast<size_t>(k)] = s;
    }
    m_picTabStrip = makeArea(m_central, "picTabStrip", face);
    m_picGrpSheet = makeArea(m_central, "picGrpSheet", Qt::white);
    m_picStatus = makeArea(m_central, "picStatus", face);
    m_lblSys = new QLabel(m_picStatus);
    m_lblSys->setObjectName(QStringLiteral("lblSys"));
    m_lblSys->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // Keys reach the main window's own handling through this hidden box.
    m_txtDumy = new QLineEdit(m_central);
    m_txtDumy->setObjectName(QStringLiteral("txtDumy"));
    m_txtDumy->setAttribute(Qt::WA_InputMethodEnabled, false);
    layoutAreas();
}

void frmMain::setWorkAreasVisible(bool visible)
{
    for (QWidget* w : {m_picSidebar[0], m_picSidebar[1], m_picMBox, m_picGrpSheet, m_picTabStrip})
        if (w) w->setVisible(visible);
}

void frmMain::layoutAreas()
{
    if (!m_central || isMinimized()) return;
    const int W = m_central->width();
    const int H = m_central->height();
    m_picTool->setGeometry(0, 0, W, kToolHeight);
    m_picGrd->setGeometry(W / 2 - 18, 4, W / 2 + 4, 40);
    m_picTop->setGeometry(W / 2 - 60, 4, 40, 40);
    for (int i = 0; i < 8; ++i) m_imgTool[static_cast<size_t>(i)]->move(6 + 36 * i, 8);
    m_picStatus->setGeometry(2, H - kStatusHeight, W - 4, kStatusHeight);
    m_lblSys->setGeometry(8, 2, W - 20, kStatusHeight - 4);
    m_txtDumy->setGeometry(W + 100, 0, 10, 10);  // out of sight

    const int sw = static_cast<int>((W - 16) / 4.5);
    const int sh = H - kToolHeight - kStatusHeight + 4;
    m_picSidebar[0]->setGeometry(4, kToolHeight, sw, sh);
    m_picSidebar[1]->setGeometry(W - sw, kToolHeight, sw + 4, sh);
    const int ph = (sh - 4) / 4;
    for (int i = 0; i < 8; ++i) {
        int width = i < 4 ? sw - 12 : sw - 14;
        m_picGadget[static_cast<size_t>(i)]->setGeometry(4, (i % 4) * ph, width, ph - 4);
    }
    const int sheetWidth = (W - 2 * sw - 6) / 3;
    const int mh = (H - kToolHeight - 88) / 2;
    const int boxX = sw + 4;
    m_picMBox->setGeometry(boxX, kToolHeight - 4, 3 * sheetWidth, mh + 8);
    for (int k = 0; k < 3; ++k) m_picSheet[static_cast<size_t>(k)]->setGeometry(k * sheetWidth, 4, sheetWidth - 2, mh + 2);
    m_picTabStrip->setGeometry(boxX, m_picMBox->geometry().bottom() + 1, m_picMBox->width(), 56);
    m_picGrpSheet->setGeometry(boxX, m_picTabStrip->geometry().bottom() + 1, m_picMBox->width() - 2, mh);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (QScreen* s = screen()) PixelSize = std::max(1, static_cast<int>(std::lround(1440.0 / s->logicalDotsPerInchY())));
    layoutAreas();
}

void frmMain::backLoad()
{
    m_timBackLoad.stop();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
    ShownDate = m_services.clock.Today();
    setWorkAreasVisible(true);
    SetStatus(m_stopwatch.Toggle(), 0);
    show();
    m_txtDumy->setFocus();
    DayDirty = false;
    Q_EMIT backLoadFinished();
}

void frmMain::SetStatus(const std::string& text, int rgb)
{
    if (!m_lblSys) return;
    QPalette p = m_lblSys->palette();
    p.setColor(QPalette::WindowText, platform::ColorOf(rgb));
    m_lblSys->setPalette(p);
    m_lblSys->setText(platform::ToQt(text));
    // Draw the line at once, even in the middle of long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::CloseButton(bool flag)
{
    if (m_mnuQuit) m_mnuQuit->setEnabled(flag);
}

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
    platform::StorePlacement(this, m_services.settings, "Main");
    // Every other window runs its own closing steps.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    event->accept();
}

void frmMain::openHelp()
{
    if (m_services.openDocument) m_services.openDocument(this, m_services.folder.File("help.mht"));
}

void frmMain::editTextFile(const std::filesystem::path& file)
{
    if (!m_services.showTextFile) return;
    EditorOpen = true;
    m_services.showTextFile(this, file);
    EditorOpen = false;
}

}  // namespace ui
