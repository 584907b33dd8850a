/*
 * Edits one text file in a dialog. The constructor builds the text box and a hidden error label,
 * then calls load, which converts the CP932 bytes to UTF-8 lines. done runs on every close: it
 * stores the placement and, when the text was edited and the file was readable, saves it. Saving
 * converts the text back to CP932 with CR LF breaks and replaces the file atomically. ShowTextFile
 * runs the dialog modally on the stack.
 */
#include "ui/services/frmEditor.h"

#include <string>
#include <vector>

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"
#include "foundation/Settings.h"
#include "platform/InputModes.h"
#include "platform/Placement.h"
#include "platform/QtText.h"

namespace ui {

frmEditor::frmEditor(const foundation::Settings& settings, std::filesystem::path path, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_path(std::move(path))
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(QStringLiteral("エディター"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    platform::MarkTextBox(Text1);
    // The family list falls back to another Gothic name and then to any monospace font, so the
    // columns stay fixed-pitch where the first font is missing.
    QFont font(QStringLiteral("ＭＳ ゴシック"), 10);
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    Text1->setFont(font);

    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    QPalette red = lblError->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblError->setPalette(red);
    lblError->setWordWrap(true);
    lblError->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Text1);
    layout->addWidget(lblError);

    resize(640, 480);
    load();
    // Connected only after load, so the text that load puts in the box does not count as an edit.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
}

void frmEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The placement is restored once, on the first show, because the frame's size is known only
    // then.
    if (m_placed) return;
    m_placed = true;
    platform::RestorePlacement(this, m_settings, kPlacementName);
}

void frmEditor::showError(const QString& text)
{
    lblError->setText(text);
    lblError->show();
}

void frmEditor::load()
{
    QString text;
    const foundation::FileBytes file = foundation::ReadWholeFile(m_path);
    if (file) {
        // Each line gets its own '\n', so the last line also ends with a break.
        for (const std::string& line : foundation::SplitLines(foundation::Cp932ToUtf8(file.bytes))) {
            text += platform::ToQt(line);
            text += QLatin1Char('\n');
        }
    } else if (file.status == foundation::ReadStatus::Failed) {
        m_unreadable = true;
        Text1->setReadOnly(true);
        showError(QStringLiteral("読めないファイルなので編集できません: ") + platform::ToQt(file.ErrorText(m_path)));
    }
    Text1->setPlainText(text);
    // Also cleared here, so reloading leaves the dialog unchanged.
    m_changed = false;
}

bool frmEditor::save()
{
    // The widget holds lines separated by "\n"; the trailing break of the last
    // line does not make an extra empty line, and every line gets CR LF.
    std::vector<std::string> lines = foundation::SplitLines(platform::FromQt(Text1->toPlainText()));
    const foundation::FileWrite written =
        foundation::WriteFileAtomically(m_path, foundation::Utf8ToCp932(foundation::JoinLinesCrLf(lines)));
    // On failure the error label shows the reason and false is returned; the old file stays as it
    // was.
    if (!written) showError(QStringLiteral("保存できません: ") + platform::ToQt(written.ErrorText(m_path)));
    return written;
}

void frmEditor::done(int result)
{
    // The placement is stored on every close attempt, including one that is kept open.
    platform::StorePlacement(this, m_settings, kPlacementName);
    if (m_changed && !m_unreadable) {
        // Cleared before saving, so a failed save keeps the dialog open once. The next close finds
        // m_changed false and closes without trying again.
        m_changed = false;
        // Kept open once, so that the failure is seen before the text is gone.
        if (!save()) return;
    }
    m_changed = false;
    QDialog::done(result);
}

void ShowTextFile(QWidget* parent, const foundation::Settings& settings, const std::filesystem::path& path)
{
    // The dialog lives on the stack; exec blocks until the user closes it, so its edits are on
    // disk when this returns.
    frmEditor editor(settings, path, parent);
    editor.exec();
}

}  // namespace ui
