#pragma once

#include <filesystem>

#include <QDialog>
#include <QString>

#include "foundation/UserInterface.h"

class QTextBrowser;

namespace ui {

// The program's own help window ("Nemlo ヘルプ"): shows the HTML page of the
// help archive (help.mht) in a text browser, for desktops that have no viewer
// for web archives. Links inside the page move within it; links to the web
// open in the desktop's browser. Modeless, so that the help can stay open
// beside the program; it closes with Esc.
class HelpViewer final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpViewer)

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the archive's page; false (and nothing shown) when the file
    // cannot be read or holds no HTML page.
    bool Load(const std::filesystem::path& archive);

    // The text of the page as shown (for tests and copying).
    QString PlainText() const;

private:
    QTextBrowser* m_browser = nullptr;
};

// F1 and "ヘルプ": opens the help file with the desktop's viewer (`opener`,
// "xdg-open" by default) and waits while it runs; when there is no opener or
// it finds no program for the file, shows the file in the program's own
// HelpViewer (one window per owner, brought to the front when open). A
// missing file and a file that cannot be shown are said in a message box:
// "<file> が見付かりません。" and "ヘルプを表示できません: <file>".
void OpenHelp(QWidget* owner, const std::filesystem::path& file, foundation::Dialogs& dialogs,
              const QString& opener = QStringLiteral("xdg-open"));

}  // namespace ui
