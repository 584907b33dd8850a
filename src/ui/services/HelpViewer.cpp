/*
 * Shows the help file. OpenHelp first hands it to the desktop opener and waits for it, and uses
 * the program's own window only when that does not open it. Load reads the file's bytes, parses
 * them as a web archive, takes its HTML part and decodes it by the charset the part declares
 * before giving it to the text browser.
 */
#include "ui/services/HelpViewer.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "foundation/Cp932.h"
#include "platform/Opener.h"
#include "platform/QtText.h"
#include "services/MhtArchive.h"

namespace ui {

namespace {

// Shift_JIS names go through the CP932 conversion, and an empty or UTF-8 charset passes unchanged.
// Any other charset is read byte for byte as Latin-1, so no page is refused for its charset.
QString decoded(const services::MhtEntry& page)
{
    if (page.Charset == "shift_jis" || page.Charset == "cp932" || page.Charset == "windows-31j")
        return platform::ToQt(foundation::Cp932ToUtf8(page.Body));
    if (page.Charset.empty() || page.Charset == "utf-8" || page.Charset == "utf8") return platform::ToQt(page.Body);
    return QString::fromLatin1(page.Body.data(), static_cast<qsizetype>(page.Body.size()));
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Nemlo ヘルプ"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(false);
    resize(900, 680);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

bool HelpViewer::Load(const std::filesystem::path& archive)
{
    const auto bytes = foundation::ReadFileBytes(archive);
    // An unreadable file, or an archive without an HTML part, returns false and leaves the
    // browser's earlier content as it was.
    if (!bytes) return false;
    const auto parsed = services::ParseMht(*bytes);
    const services::MhtEntry* page = parsed ? parsed->Html() : nullptr;
    if (!page) return false;
    m_browser->setHtml(decoded(*page));
    return true;
}

QString HelpViewer::PlainText() const { return m_browser->toPlainText(); }

void OpenHelp(QWidget* owner, const std::filesystem::path& file, foundation::Dialogs& dialogs, const QString& opener)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        dialogs.Message(file.string() + " が見付かりません。");
        return;
    }
    const platform::OpenOutcome outcome = platform::OpenDocumentAndWait(owner, platform::ToQt(file), opener);
    if (outcome == platform::OpenOutcome::Opened) return;

    // Only a direct child of the owner is reused, so a second request reloads the open window.
    // With no owner, a new window is made each time.
    HelpViewer* viewer = owner ? owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const bool fresh = viewer == nullptr;
    if (fresh) {
        viewer = new HelpViewer(owner);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!viewer->Load(file)) {
        // Only a window made by this call is deleted; a reused window stays open with its earlier
        // page.
        if (fresh) delete viewer;
        dialogs.Message("ヘルプを表示できません: " + file.string());
        return;
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace ui
