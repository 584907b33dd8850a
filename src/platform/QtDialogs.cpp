#include "platform/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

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
    bool ok = false;
    QString text = QInputDialog::getText(m_parent, captionOr(caption), ToQt(prompt), QLineEdit::Normal, ToQt(initial), &ok);
    if (!ok) return std::nullopt;
    return FromQt(text);
}

}  // namespace platform
