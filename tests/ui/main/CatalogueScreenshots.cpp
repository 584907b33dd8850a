// Draws the search results, the ranking and the icon editor into PNGs, for
// the documentation:
//
//   QT_QPA_PLATFORM=offscreen ./tests/ui/main/catalogue_screenshots docs/
//
// writes search.png, ranking.png, icon-editor.png and system-check.png into
// the folder given.
// The windows run on a temporary program folder holding the whole shipped
// catalogue and composition table, opened from the main window as a user
// opens them.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "FakeFileDialogs.h"
#include "MainWindowFixture.h"
#include "iconeditor/IconDocument.h"
#include "platform/Fonts.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/FoodMenus.h"
#include "ui/catalogue/frmFound.h"
#include "ui/catalogue/frmRanking.h"
#include "ui/iconeditor/frmIedit.h"
#include "ui/services/frmEditor.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    auto out = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    testsupport::MainWindowFixture f({});
    for (int g = 0; g < 18; ++g) testsupport::CopyShippedGroup(f.iconRoot(), g);
    std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "FoodTable.txt", f.tmp / "FoodTable.txt");
    testsupport::FakeFileDialogs files;
    bool reported = false;
    // The report in the text window as the user sees it, grabbed before it closes.
    f.services.showTextFile = [&](QWidget* owner, const std::filesystem::path& path) {
        ui::frmEditor viewer(f.settings, path, owner);
        viewer.show();
        QCoreApplication::processEvents();
        reported = viewer.grab().save(out("system-check.png"));
    };
    std::filesystem::create_directories(f.tmp / "home" / "OneDrive" / "BU" / "Nemlo" / "data");
    f.window = std::make_unique<ui::frmMain>(f.services);
    f.window->SetFileDialogs(files);
    f.window->HomeFolder = f.tmp / "home";
    f.load();
    bool saved = true;

    // The results of "ﾄﾏﾄ": the catalogue's foods and dishes, and the table's.
    ui::FoodFinder& finder = f.window->Finder();
    finder.SearchWord = QStringLiteral("ﾄﾏﾄ");
    finder.SearchCommand();
    QCoreApplication::processEvents();
    saved = finder.Found()->grab().save(out("search.png")) && saved;
    finder.Found()->close();

    // The foods richest in protein, the pointer over the third.
    finder.OpenRanking(1);
    ui::frmRanking* ranking = finder.Ranking();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(ranking->findChild<QLabel*>(QStringLiteral("img_2")), &enter);
    QCoreApplication::processEvents();
    saved = ranking->grab().save(out("ranking.png")) && saved;
    ranking->close();

    // The editor on トマト with a leaf redrawn in dark green.
    ui::FoodMenus& menus = f.window->FoodMaintenance();
    menus.SelectedFood = catalogue::FoodRef{6, "トマト"};
    bool shot = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        auto* editor = qobject_cast<ui::frmIedit*>(QApplication::activeModalWidget());
        if (!editor) return;
        timer->stop();
        QWidget* palette = editor->findChild<QWidget*>(QStringLiteral("picPalet"));
        const int column = (palette->width() - 10) / 15;
        testsupport::MainWindowFixture::release(palette, Qt::LeftButton, {4 * column + 2, 25});  // dark green
        testsupport::MainWindowFixture::release(editor->findChild<QWidget*>(QStringLiteral("imgTab1_7")));
        QWidget* grid = editor->findChild<QWidget*>(QStringLiteral("picEdit"));
        testsupport::MainWindowFixture::press(grid, Qt::LeftButton, {13 * 12 + 6, 2 * 12 + 6});
        testsupport::MainWindowFixture::move(grid, {18 * 12 + 6, 5 * 12 + 6}, Qt::LeftButton);
        testsupport::MainWindowFixture::release(grid, Qt::LeftButton, {18 * 12 + 6, 5 * 12 + 6});
        QCoreApplication::processEvents();
        shot = editor->grab().save(out("icon-editor.png"));
        f.dialogs.threeWayAnswers = {foundation::Dialogs::Answer::No};
        editor->close();
    });
    timer->start(20);
    menus.EditIconCommand();
    delete timer;

    // The system check of this program folder after waking at 06:30.
    if (QAction* check = f.window->findChild<QAction*>(QStringLiteral("mnuOptSystemCheck"))) check->trigger();
    return saved && shot && reported ? 0 : 1;
}
