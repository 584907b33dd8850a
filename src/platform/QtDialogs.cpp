#include "platform/QtDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/InputModes.h"
#include "platform/QtText.h"

namespace platform {
namespace {

QString captionOr(const std::string& caption) { return caption.empty() ? QStringLiteral("Nemlo") : ToQt(caption); }

}  // namespace

void QtDialogs::Message(const std::string& text, const std::string& caption)
{
    QMessageBox::information(m_parent, captionOr(caption), ToQt(text));
}

bool QtDialogs::AskYesNo(const std::string& text, const std::string& caption)
{
    return QMessageBox::question(m_parent, captionOr(caption), ToQt(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

foundation::Dialogs::Answer QtDialogs::AskYesNoCancel(const std::string& text, const std::string& caption)
{
    switch (QMessageBox::question(m_parent, captionOr(caption), ToQt(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<std::string> QtDialogs::Input(const std::string& prompt, const std::string& caption,
                                            const std::string& initial)
{
    return ask(prompt, caption, initial, false);
}

std::optional<std::string> QtDialogs::InputNumber(const std::string& prompt, const std::string& caption,
                                                  const std::string& initial)
{
    return ask(prompt, caption, initial, true);
}

std::optional<std::string> QtDialogs::ask(const std::string& prompt, const std::string& caption,
                                          const std::string& initial, bool number)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(ToQt(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(ToQt(initial));
    // The dialog's box reads its input hints from the dialog.
    dialog.setInputMethodHints(number ? Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText : Qt::ImhNone);
    if (QLineEdit* box = dialog.findChild<QLineEdit*>()) {
        box->setObjectName(QStringLiteral("txtInput"));
        if (number)
            MarkNumberBox(box);
        else
            MarkTextBox(box);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQt(dialog.textValue());
}

}  // namespace platform
