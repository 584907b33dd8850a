/*
 * Implements the frameless keyword dialog that asks for one search word. Run clears the last
 * keyword, restores the saved placement, prefills the box with the stored "Grep" setting and runs
 * the dialog modally. Only run() sets m_keyword and stores it back; Esc, the close picture and a
 * click on the free area clear it before closing. An event filter on the line edit and both
 * picture labels sends Enter, Esc and F1 typed in the box to keyPressEvent, and turns left-button
 * releases on the labels into commands. Every close stores the placement in closeEvent.
 */
#include "ui/catalogue/frmFind.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "platform/Fonts.h"
#include "platform/InputModes.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/Windows.h"

namespace ui {
namespace {

QPixmap magnifier()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 2.5));
    p.setBrush(QColor(224, 240, 255));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.setPen(QPen(QColor(0, 0, 160), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(21, 21));
    return pixmap;
}

QPixmap cross()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
    return pixmap;
}

}  // namespace

// Tool window with no frame, so there is no title bar to drag by; mouseMoveEvent provides the
// dragging instead.
frmFind::frmFind(const MainServices& services, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("検索"));
    setFixedSize(260, 40);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(255, 255, 224));
    setPalette(back);

    txtKwd = new QLineEdit(this);
    txtKwd->setObjectName(QStringLiteral("txtKwd"));
    txtKwd->setGeometry(8, 8, 184, 24);
    txtKwd->setFont(platform::DisplayFont());
    platform::MarkTextBox(txtKwd);
    txtKwd->installEventFilter(this);

    imgExec = new QLabel(this);
    imgExec->setObjectName(QStringLiteral("imgExec"));
    imgExec->setGeometry(198, 8, 24, 24);
    imgExec->setPixmap(magnifier());
    imgExec->setToolTip(QStringLiteral("検索"));
    imgExec->setCursor(Qt::PointingHandCursor);
    imgExec->installEventFilter(this);

    imgQuit = new QLabel(this);
    imgQuit->setObjectName(QStringLiteral("imgQuit"));
    imgQuit->setGeometry(228, 8, 24, 24);
    imgQuit->setPixmap(cross());
    imgQuit->setToolTip(QStringLiteral("閉じる"));
    imgQuit->setCursor(Qt::PointingHandCursor);
    imgQuit->installEventFilter(this);
}

QString frmFind::Run()
{
    m_keyword.clear();
    platform::RestorePlacement(this, m_services.settings, "wFind");
    // The stored word is selected so typing replaces it; showEvent selects it again once the box
    // has focus.
    txtKwd->setText(platform::ToQt(m_services.settings.GetSysText("Grep")));
    txtKwd->selectAll();
    // exec blocks until close(); the caller then gets m_keyword, which is empty unless run() was
    // reached.
    exec();
    return m_keyword;
}

void frmFind::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtKwd->setFocus();
    txtKwd->selectAll();
}

void frmFind::run()
{
    m_keyword = txtKwd->text();
    m_services.settings.PutSys("Grep", platform::FromQt(m_keyword));
    close();
}

void frmFind::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: run(); return;
    case Qt::Key_Escape:
        m_keyword.clear();
        close();
        return;
    case Qt::Key_F1: return;
    default: QDialog::keyPressEvent(event);
    }
}

bool frmFind::eventFilter(QObject* watched, QEvent* event)
{
    // These four keys are taken before the box handles them and go to keyPressEvent, so they act
    // the same whether the box or the dialog has focus.
    if (watched == txtKwd && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
            key->key() == Qt::Key_F1) {
            keyPressEvent(key);
            return true;
        }
    }
    // Commands fire on the release of the left button over a picture, not on the press.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgExec) {
            run();
            return true;
        }
        if (watched == imgQuit) {
            m_keyword.clear();
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmFind::mousePressEvent(QMouseEvent* event)
{
    // m_press holds the point of a left press received by the dialog; the move and release
    // handlers act only while it is set.
    if (event->button() == Qt::LeftButton) m_press = event->position().toPoint();
}

void frmFind::mouseMoveEvent(QMouseEvent* event)
{
    // Pressing on the free area and moving drags the window.
    if (m_press && (event->position().toPoint() - *m_press).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing m_press before dragging means the release that ends the drag does not also
        // close the window.
        m_press.reset();
        platform::DragWindow(this);
    }
}

void frmFind::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the free area closes the window without a word.
    if (m_press && event->button() == Qt::LeftButton) {
        m_press.reset();
        m_keyword.clear();
        close();
    }
}

void frmFind::closeEvent(QCloseEvent* event)
{
    // Every close() path ends here, so the placement is stored however the window was dismissed.
    platform::StorePlacement(this, m_services.settings, "wFind");
    QDialog::closeEvent(event);
}

}  // namespace ui
