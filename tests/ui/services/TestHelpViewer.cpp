/*
 * Tests ui::OpenHelp, which first hands the help archive to a desktop opener and shows the
 * program's own HelpViewer only when the opener's exit code says no program took the file. The
 * openers are scripts ending with a chosen exit code. The viewer is a direct child of the owner
 * widget, so tests find it through viewerOf. Failures reach the user as messages through the fake
 * dialogs.
 */
#include <QApplication>
#include <QtTest>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/QtText.h"
#include "ui/services/HelpViewer.h"

namespace {

// NEMLO_SHIP_DIR comes from the build and names the folder holding the shipped help archive.
const std::filesystem::path kShippedHelp = std::filesystem::path(NEMLO_SHIP_DIR) / "help.mht";

// An opener that ends with the given exit code, as xdg-open does (3: no
// program takes the document).
QString openerExiting(const testsupport::TempFolder& folder, int code)
{
    // The exit code is part of the script's name, so openers with different codes can share one
    // temporary folder.
    return platform::ToQt(testfiles::WriteScript(folder / ("opener" + std::to_string(code) + ".sh"),
                                                 "exit " + std::to_string(code)));
}

ui::HelpViewer* viewerOf(QWidget& owner)
{
    // Only direct children are searched, so a viewer found here must have been parented to owner
    // itself.
    return owner.findChild<ui::HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

class TestHelpViewer final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Opener code 3 makes OpenHelp show its own viewer, named frmHelp, with the archive's text and
    // no message.
    void testTheProgramShowsTheHelpWhenTheDesktopCannot()
    {
        testsupport::TempFolder folder;
        testsupport::FakeDialogs dialogs;
        QWidget owner;
        ui::OpenHelp(&owner, kShippedHelp, dialogs, openerExiting(folder, 3));
        ui::HelpViewer* viewer = viewerOf(owner);
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->objectName(), QStringLiteral("frmHelp"));
        QVERIFY(viewer->PlainText().contains(QStringLiteral("起床")));
        QVERIFY(dialogs.messages.empty());
        // When NEMLO_TEST_PICTURES names a folder, the window is kept there to be looked at.
        const QString pictures = qEnvironmentVariable("NEMLO_TEST_PICTURES");
        if (!pictures.isEmpty()) viewer->grab().save(pictures + QStringLiteral("/help-viewer.png"));

        // A second request brings the same window forward.
        ui::OpenHelp(&owner, kShippedHelp, dialogs, QStringLiteral("nemlo-no-such-opener"));
        // A second call, even with an opener that does not exist, reuses the open viewer instead
        // of adding another.
        QCOMPARE(owner.findChildren<ui::HelpViewer*>().size(), 1);
        QVERIFY(viewer->isVisible());

        // Esc closes it.
        QTest::keyClick(viewer, Qt::Key_Escape);
        // The check accepts a deleted or a hidden viewer, and QTRY waits up to 5 s in case the
        // close happens later.
        QTRY_VERIFY_WITH_TIMEOUT(!viewerOf(owner) || !viewerOf(owner)->isVisible(), 5000);
    }

    void testADesktopViewerThatTakesTheFileIsEnough()
    {
        testsupport::TempFolder folder;
        testsupport::FakeDialogs dialogs;
        QWidget owner;
        // Exit code 0 means the desktop took the file, so no viewer is made and nothing is said.
        ui::OpenHelp(&owner, kShippedHelp, dialogs, openerExiting(folder, 0));
        QVERIFY(!viewerOf(owner));
        QVERIFY(dialogs.messages.empty());
    }

    void testFailuresAreSaid()
    {
        testsupport::TempFolder folder;
        testsupport::FakeDialogs dialogs;
        QWidget owner;
        ui::OpenHelp(&owner, folder / "help.mht", dialogs, openerExiting(folder, 3));
        // A missing archive gives one "not found" message with the full path.
        QCOMPARE(dialogs.messages, (std::vector<std::string>{(folder / "help.mht").string() + " が見付かりません。"}));

        testfiles::WriteBytes(folder / "help.mht", "not an archive");
        // A file that is not an archive gives a "cannot show help" message and leaves no viewer
        // behind.
        ui::OpenHelp(&owner, folder / "help.mht", dialogs, openerExiting(folder, 3));
        QCOMPARE(dialogs.messages.back(), "ヘルプを表示できません: " + (folder / "help.mht").string());
        QVERIFY(!viewerOf(owner));
    }
};

QTEST_MAIN(TestHelpViewer)
#include "TestHelpViewer.moc"
