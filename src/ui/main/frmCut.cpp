/*
 * A modal tool window that turns one click or key into a meals::CutAction for one slot's food. The
 * caller sets Food and KeyInput, then calls Run. Run places the window near the pointer, lets
 * prepare reset the answer and fill the title, picture and text box, and blocks in exec. The text
 * box and the seven caption labels send their events through eventFilter, so keys reach keyDown
 * and left clicks reach choose. Each way out stores m_answer before accept or reject, and Run
 * returns that stored value.
 */
#include "ui/main/frmCut.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "nutrition/Portion.h"
#include "platform/Fonts.h"
#include "platform/InputModes.h"
#include "platform/QtText.h"
#include "ui/main/FoodPictures.h"

namespace ui {
namespace {

// Index i here matches lblc[i] and choose(i). Indexes 0 to 3 also index kFractions, 4 and 5 are
// fixed gram amounts, and 6 removes the food.
constexpr const char* kCaptions[frmCut::kLabelCount] = {"1/4", "1/2", "3/4", "1/1", "大匙", "小匙", "削除"};
constexpr double kFractions[4] = {0.25, 0.5, 0.75, 1.0};

}  // namespace

frmCut::frmCut(const catalogue::FoodGroups& groups, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_groups(groups)
{
    setObjectName(QStringLiteral("frmCut"));
    // Deleting on close is off, so the same object can run again and its answer can still be read
    // after exec returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(176, 104);

    const QFont display = platform::DisplayFont();
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(8, 8, 32, 32);
    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setGeometry(48, 12, 120, 24);
    QFont bold = display;
    bold.setBold(true);
    txtInput->setFont(bold);
    txtInput->setAlignment(Qt::AlignCenter);
    // Grams are typed as plain digits.
    platform::MarkNumberBox(txtInput);
    txtInput->installEventFilter(this);

    for (int i = 0; i < kLabelCount; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        label->setObjectName(QStringLiteral("lblc_%1").arg(i));
        label->setFont(display);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setCursor(Qt::PointingHandCursor);
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 224));
        label->setPalette(p);
        // Indexes 0 to 3 fill the top row and 4 to 6 the bottom one. For example, label 5 is at
        // column 1, row 1, so it lands at (48, 74) in the 176 x 104 window.
        const int row = i < 4 ? 0 : 1;
        const int column = i < 4 ? i : i - 4;
        label->setGeometry(8 + column * 40, 48 + row * 26, 38, 22);
        label->installEventFilter(this);
        lblc[static_cast<size_t>(i)] = label;
    }
}

QPoint frmCut::PlaceAtPointer(std::optional<QPoint> pointer, QSize window, QRect screen)
{
    // Example: a pointer at (500, 300), a 176 x 104 window and a 1024 x 768 screen at the origin
    // give (500, 316). Neither edge test moves it, because 676 <= 1024 and 316 + 104 + 32 = 452 <=
    // 768.
    QPoint at = pointer ? QPoint(pointer->x(), pointer->y() + 16)
                        : QPoint(screen.x() + (screen.width() - window.width()) / 2,
                                 screen.y() + (screen.height() - window.height()) / 2);
    // QRect's right and bottom edges are inclusive, so right() + 1 is the first column past the
    // screen. The window's right edge is pulled back to that column, and its bottom is kept 32
    // pixels short of the bottom edge.
    if (at.x() + window.width() > screen.right() + 1) at.setX(screen.right() + 1 - window.width());
    if (at.y() + window.height() + 32 > screen.bottom() + 1) at.setY(screen.bottom() + 1 - window.height() - 32);
    return at;
}

meals::CutAction frmCut::Run()
{
    std::optional<QPoint> pointer;
    const QPoint cursor = QCursor::pos();
    // The pointer is used only when some screen contains it. Otherwise the window is centred on
    // the primary screen, or on a fixed 1024 x 768 area when there is no screen at all.
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (screen) pointer = cursor;
    else screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(PlaceAtPointer(pointer, size(), area));
    setWindowState(Qt::WindowNoState);
    // prepare runs before exec, so an answer left from an earlier Run is cleared. A window closed
    // without a choice then returns that cleared value.
    prepare();
    exec();
    return m_answer;
}

void frmCut::prepare()
{
    m_answer = {};
    setWindowTitle(platform::ToQt(Food.name));
    const QPixmap icon = ReadFoodIcon(m_groups.IconPath(Food));
    // An icon that cannot be read leaves the picture empty instead of keeping the previous food's
    // picture.
    if (icon.isNull()) Picture1->clear();
    else Picture1->setPixmap(icon);
    txtInput->setText(KeyInput);
}

void frmCut::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the text box on every show, so the digit passed in through KeyInput can be
    // continued at once.
    txtInput->setFocus();
    caretToEnd();
}

void frmCut::caretToEnd()
{
    // Typing goes on after the digit the main window passed in: the text is
    // never left selected, where the next digit would replace it.
    txtInput->deselect();
    txtInput->setCursorPosition(static_cast<int>(txtInput->text().size()));
}

void frmCut::choose(int label)
{
    // An out-of-range index is ignored and the window stays open.
    if (label < 0 || label >= kLabelCount) return;
    // A quarter to a whole are turned into grams for this food by nutrition::CutterGrams. Labels 4
    // and 5 give 15 and 5 grams for any food.
    if (label < 4) m_answer = meals::CutGrams(nutrition::CutterGrams(m_groups, Food, kFractions[label]));
    else if (label == 4) m_answer = meals::CutGrams(15);
    else if (label == 5) m_answer = meals::CutGrams(5);
    else m_answer = {meals::CutAction::Remove, {}};
    accept();
}

// Returns true when the key is used up. Enter, Escape and Delete have their text-box meanings only
// when the event comes from txtInput. Anywhere else, Escape and F4 only reject and leave m_answer
// as prepare cleared it.
bool frmCut::keyDown(QKeyEvent* event, bool inTextBox)
{
    const int key = event->key();
    if (inTextBox) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Whatever meals::CutActionOf makes of the typed text is accepted. The window does not
            // stay open on text it cannot use.
            m_answer = meals::CutActionOf(platform::FromQt(txtInput->text()));
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_answer = {};
            reject();
            return true;
        }
        if (key == Qt::Key_Delete) {
            m_answer = {meals::CutAction::Remove, {}};
            accept();
            return true;
        }
    }
    if (key == Qt::Key_Escape || key == Qt::Key_F4) {
        reject();
        return true;
    }
    // F1 is swallowed, so it does nothing here.
    if (key == Qt::Key_F1) return true;
    // A plain or shifted H picks 1/2, the same as clicking label 1, even inside the text box,
    // which therefore never receives the letter.
    if (key == Qt::Key_H && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        choose(1);
        return true;
    }
    return false;
}

bool frmCut::eventFilter(QObject* watched, QEvent* event)
{
    // Both txtInput and every label send their keys here. watched tells keyDown whether the
    // text-box keys apply.
    if (event->type() == QEvent::KeyPress) return keyDown(static_cast<QKeyEvent*>(event), watched == txtInput);
    if (event->type() == QEvent::FocusIn && watched == txtInput) {
        // After the text box's own focus handling, which may select all.
        QTimer::singleShot(0, this, &frmCut::caretToEnd);
        // The immediate call handles the case where nothing selects the text. The deferred one
        // undoes a selection made afterwards.
        caretToEnd();
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on a label is the start of its click, not of a window move.
        for (QLabel* label : lblc)
            if (watched == label) return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < kLabelCount; ++i) {
            // A click counts only when the left button is released inside the same label it was
            // pressed on. Releasing after moving off the label chooses nothing.
            if (watched == lblc[static_cast<size_t>(i)] && mouse->button() == Qt::LeftButton &&
                lblc[static_cast<size_t>(i)]->rect().contains(mouse->position().toPoint())) {
                choose(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCut::keyPressEvent(QKeyEvent* event)
{
    // Keys that keyDown does not use fall through to QDialog's default handling.
    if (!keyDown(event, false)) QDialog::keyPressEvent(event);
}

void frmCut::mousePressEvent(QMouseEvent* event)
{
    // Dragging the background moves the window.
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}

}  // namespace ui
