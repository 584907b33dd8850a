#include "platform/InputModes.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QWidget>

namespace platform {
namespace {

constexpr Qt::InputMethodHints kNumberHints = Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
// Hints that keep a virtual keyboard or an input method away from kana.
constexpr Qt::InputMethodHints kRestrictingHints =
    kNumberHints | Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly | Qt::ImhDate |
    Qt::ImhTime | Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhEmailCharactersOnly | Qt::ImhUrlCharactersOnly;

// Answers "no" when the input method asks whether the box takes its text.
// Qt 6's QLineEdit (and the spin boxes forwarding to it) answer the ImEnabled
// query from isEnabled() and isReadOnly() alone, ignoring
// WA_InputMethodEnabled, so the attribute by itself leaves fcitx5 and IBus on.
class InputMethodOff final : public QObject {
public:
    static constexpr const char* kName = "nemloInputMethodOff";
    explicit InputMethodOff(QWidget* box) : QObject(box) { setObjectName(QLatin1String(kName)); }
    static QObject* Of(QWidget* box)
    {
        return box->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery || m_asking) return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        // The box answers the other queries (cursor, surrounding text) itself.
        m_asking = true;
        QCoreApplication::sendEvent(watched, query);
        m_asking = false;
        if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, false);
        return true;
    }

private:
    bool m_asking = false;
};

// The boxes the input method may meet: the box, and the line edit inside a
// spin box or an editable combo box.
QList<QWidget*> parts(QWidget* box)
{
    QList<QWidget*> all{box};
    if (qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QComboBox*>(box))
        for (QLineEdit* edit : box->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) all.append(edit);
    return all;
}

void tellInputMethod(QWidget* box)
{
    if (QGuiApplication::focusObject() == box) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

}  // namespace

void MarkNumberBox(QWidget* box)
{
    if (!box) return;
    for (QWidget* part : parts(box)) {
        part->setAttribute(Qt::WA_InputMethodEnabled, false);
        part->setInputMethodHints(part->inputMethodHints() | kNumberHints);
        if (!InputMethodOff::Of(part)) part->installEventFilter(new InputMethodOff(part));
        tellInputMethod(part);
    }
}

void MarkTextBox(QWidget* box)
{
    if (!box) return;
    for (QWidget* part : parts(box)) {
        delete InputMethodOff::Of(part);
        part->setAttribute(Qt::WA_InputMethodEnabled, true);
        part->setInputMethodHints(part->inputMethodHints() & ~kRestrictingHints);
        tellInputMethod(part);
    }
}

}  // namespace platform
