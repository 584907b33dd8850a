#include "ui/services/frmEditor.h"

#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/Cp932.h"
#include "foundation/Settings.h"
#include "platform/InputModes.h"
#include "platform/Placement.h"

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
    QFont font(QStringLiteral("ＭＳ ゴシック"), 10);
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    Text1->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Text1);

    resize(640, 480);
    platform::RestorePlacement(this, m_settings, kPlacementName);
    load();
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
}

void frmEditor::load()
{
    QString text;
    if (auto lines = foundation::ReadTextLines(m_path)) {
        for (const std::string& line : *lines) {
            text += QString::fromStdString(line);
            text += QLatin1Char('\n');
        }
    }
    Text1->setPlainText(text);
    m_changed = false;
}

void frmEditor::save()
{
    // The widget holds lines separated by "\n"; the trailing break of the last
    // line does not make an extra empty line, and every line gets CR LF.
    std::vector<std::string> lines = foundation::SplitLines(Text1->toPlainText().toStdString());
    foundation::WriteTextLines(m_path, lines);
}

void frmEditor::done(int result)
{
    platform::StorePlacement(this, m_settings, kPlacementName);
    if (m_changed) save();
    m_changed = false;
    QDialog::done(result);
}

void ShowTextFile(QWidget* parent, const foundation::Settings& settings, const std::filesystem::path& path)
{
    frmEditor editor(settings, path, parent);
    editor.exec();
}

}  // namespace ui
