/*
 * Attaches pointer behaviour to the tool windows' caption strips. Each CommandLabel, CloseImage or
 * MoveWindowByStrip call creates a PointerHelper parented to the widget it watches, so the helper
 * is deleted with that widget. The helper filters only that widget's events. For the click and
 * close kinds, a left press followed by a left release inside the widget becomes one onClick call.
 * For the strip kind, a left press is handed to platform::DragWindow. For the close kind,
 * ClosePicture is swapped between plain and lit as the pointer enters and leaves.
 */
#include "ui/common/ToolWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Fonts.h"
#include "platform/Windows.h"

namespace ui {
namespace {

// Runs `onClick` for a left press and release on the same widget, lights a
// close picture while the pointer is over it, and moves the window from its
// strip.
class PointerHelper final : public QObject {
public:
    enum class Kind { Click, Close, Strip };

    PointerHelper(QWidget* widget, Kind kind, std::function<void()> onClick)
        : QObject(widget), m_widget(widget), m_kind(kind), m_onClick(std::move(onClick))
    {
        widget->installEventFilter(this);
        if (kind == Kind::Close) widget->setAttribute(Qt::WA_Hover);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            if (m_kind == Kind::Strip) {
                platform::DragWindow(m_widget->window());
                return true;
            }
            // The press is swallowed and remembered, so a release with no matching press on this
            // widget runs nothing.
            m_pressed = true;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A strip never clicks; a release of another button, or one with no press before it,
            // is left to the widget.
            if (m_kind == Kind::Strip || mouse->button() != Qt::LeftButton || !m_pressed) return false;
            m_pressed = false;
            // The click counts only when the release lands inside the widget's own rect, so
            // pressing and sliding off cancels it; the press flag is cleared either way.
            if (m_widget->rect().contains(mouse->position().toPoint()) && m_onClick) m_onClick();
            return true;
        }
        case QEvent::Enter:
        case QEvent::HoverEnter:
            // Both plain and hover enter events are caught because WA_Hover is set for this kind;
            // the cast to QLabel holds because only CloseImage creates the close kind.
            if (m_kind == Kind::Close) static_cast<QLabel*>(m_widget)->setPixmap(ClosePicture(true));
            return false;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            if (m_kind == Kind::Close) static_cast<QLabel*>(m_widget)->setPixmap(ClosePicture(false));
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* m_widget;
    Kind m_kind;
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

}  // namespace

QLabel* CommandLabel(QWidget* strip, const QString& caption, const char* objectName, std::function<void()> onClick)
{
    auto* label = new QLabel(caption, strip);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(platform::DisplayFont());
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    new PointerHelper(label, PointerHelper::Kind::Click, std::move(onClick));
    return label;
}

QPixmap ClosePicture(bool lit)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(lit ? QColor(255, 255, 255) : QColor(64, 64, 64), 1));
    p.setBrush(lit ? QColor(220, 40, 40) : QColor(224, 224, 224));
    // The 0.5 offsets put the 1-pixel outline on pixel centres, keeping it sharp at 16 x 16.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(lit ? Qt::white : QColor(64, 64, 64), 2));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return picture;
}

QLabel* CloseImage(QWidget* strip, std::function<void()> onClick)
{
    auto* image = new QLabel(strip);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(ClosePicture(false));
    image->setFixedSize(16, 16);
    image->setCursor(Qt::PointingHandCursor);
    new PointerHelper(image, PointerHelper::Kind::Close, std::move(onClick));
    return image;
}

void MoveWindowByStrip(QWidget* strip)
{
    new PointerHelper(strip, PointerHelper::Kind::Strip, {});
}

}  // namespace ui
