/*
 * Runs the wake-up weigh-in dialog. A month calendar sits on the left, and three number boxes
 * (wake time, weight, body fat) on the right. The calendar is drawn into a pixmap that CalendarBox
 * paints, and CalendarBox hands its clicks back. Picking a day moves the shared shown day through
 * the showDay hook and refills the boxes from the weight module's view. The boxes' keys, focus,
 * mouse and drag events all arrive through eventFilter, which steps values, moves on or saves.
 * SaveEntry closes only on a Saved outcome, and closing with unsaved edits asks first.
 */
#include "ui/weight/frmWakeup.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/WaveSound.h"
#include "platform/InputModes.h"
#include "ui/weight/WeighInPictures.h"

namespace ui {

using foundation::OleDate;

namespace {

// Only drags that carry this format are taken by the boxes, so text dragged in from elsewhere is
// left to the box's usual handling.
const QString kStepMimeType = QStringLiteral("application/x-nemlo-weighin-step");
constexpr int kCalendarWidth = 210;
constexpr int kCalendarHeight = 168;
const QColor kFocusColour(224, 224, 255);

void setBoxColour(QLineEdit* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

}  // namespace

// The calendar's picture box: shows the drawn month and passes clicks on.
class frmWakeup::CalendarBox final : public QWidget {
public:
    // Its fixed size matches the canvas the calendar is drawn on, so click points map straight
    // onto the drawn days.
    explicit CalendarBox(frmWakeup* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("picCalender"));
        setFixedSize(kCalendarWidth, kCalendarHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_owner->m_calendarPicture);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_owner->calendarClick(event->position().toPoint(), event->button());
    }

private:
    frmWakeup* m_owner;
};

frmWakeup::frmWakeup(const MainServices& services, WakeupHooks hooks, QWidget* parent)
    : QDialog(parent), m_services(services), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmWakeup"));
    setWindowTitle(QStringLiteral("起床時刻"));
    setModal(true);
    // Hooks that were not given fall back to the real pause and to moving the main window's shown
    // day, followed by a full redraw request.
    if (!m_hooks.busyPause) m_hooks.busyPause = platform::BusyPause;
    if (!m_hooks.showDay) {
        m_hooks.showDay = [this](OleDate date) {
            m_services.shownDay.GoToDay(date);
            m_services.dayEvents.RequestDispAllx();
        };
    }
    imgUp = LadyArmsUp();
    imgDn = LadyArmsDown();
    imgSizeWE = SizeWEPicture();
    buildWindow();

    // Opening: placement, white background, the calendar, the boxes, then the
    // weight box takes the focus a moment later.
    platform::RestorePlacement(this, m_services.settings, kPlacementName);
    drawCalendar();
    fillOnOpen();
    // Enter moves by this count, not by the box that has the focus: from 1 it goes to 2, and Enter
    // at 2 saves.
    m_inputPosition = 1;
    timDelay.setObjectName(QStringLiteral("timDelay"));
    timDelay.setSingleShot(true);
    // The focus is set from the event loop after construction, once exec has shown the window.
    timDelay.setInterval(3);
    connect(&timDelay, &QTimer::timeout, this, [this] {
        txtInput[weight::kWeightBox]->setFocus(Qt::OtherFocusReason);
    });
    timDelay.start();
}

frmWakeup::~frmWakeup() = default;

void frmWakeup::buildWindow()
{
    setFixedSize(476, 220);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    picCalender = new CalendarBox(this);
    picCalender->move(8, 8);

    const char* const captions[] = {"起床", "体重", "体脂肪率"};
    const char* const units[] = {"", "kg", "%"};
    // Row i sits 42 pixels below the one before it, so the boxes' tops are at y 16, 58 and 100.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setObjectName(QStringLiteral("lblInput_%1").arg(i));
        label->setFont(platform::DisplayFont(10));
        label->setGeometry(230, 18 + i * 42, 66, 28);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtInput_%1").arg(i));
        box->setFont(platform::DisplayFont(13));
        box->setGeometry(300, 16 + i * 42, 78, 32);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::MarkNumberBox(box);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setAcceptDrops(true);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] {
            // showView sets m_filling while it fills the boxes, so only the user's typing marks
            // the entry unsaved.
            if (!m_filling) m_unsaved = true;
            // The Go picture follows the body fat as it is typed, not only when a box is entered.
            if (i == weight::kFatBox && imgGo) imgGo->setVisible(goShown());
        });
        txtInput[static_cast<std::size_t>(i)] = box;
        auto* unit = new QLabel(QString::fromUtf8(units[i]), this);
        unit->setFont(platform::DisplayFont(10));
        unit->setGeometry(382, 18 + i * 42, 24, 28);
    }
    setTabOrder(txtInput[0], txtInput[1]);
    setTabOrder(txtInput[1], txtInput[2]);

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setFont(platform::DisplayFont(10));
    lblPrompt->setGeometry(8, 184, 460, 28);

    imgGo = new QLabel(this);
    imgGo->setObjectName(QStringLiteral("imgGo"));
    imgGo->setPixmap(GoPicture());
    imgGo->setGeometry(410, 98, 40, 40);
    imgGo->setCursor(Qt::PointingHandCursor);
    imgGo->setToolTip(QStringLiteral("保存して閉じる (Enter)"));
    imgGo->installEventFilter(this);
    imgGo->hide();

    imgLady = new QLabel(this);
    imgLady->setObjectName(QStringLiteral("imgLady"));
    imgLady->setGeometry(416, 8, 48, 72);
    imgLady->hide();

    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    // Previous and next month are counted from the shown date, not from the day last clicked.
    connect(mnuPop->addAction(QStringLiteral("前月")), &QAction::triggered, this,
            [this] { PickDay(foundation::AddMonths(m_services.shownDay.ShownDate(), -1)); });
    connect(mnuPop->addAction(QStringLiteral("次月")), &QAction::triggered, this,
            [this] { PickDay(foundation::AddMonths(m_services.shownDay.ShownDate(), 1)); });
    connect(mnuPop->addAction(QStringLiteral("今日に戻す")), &QAction::triggered, this,
            [this] { PickDay(m_services.clock.Today()); });
    mnuPop->actions()[0]->setObjectName(QStringLiteral("mnuPrevMonth"));
    mnuPop->actions()[1]->setObjectName(QStringLiteral("mnuNextMonth"));
    mnuPop->actions()[2]->setObjectName(QStringLiteral("mnuToday"));
}

std::array<QString, 3> frmWakeup::BoxTexts() const
{
    return {txtInput[0]->text(), txtInput[1]->text(), txtInput[2]->text()};
}

QString frmWakeup::PromptText() const { return lblPrompt->text(); }

void frmWakeup::showView(const weight::WeighInView& view)
{
    // m_filling is held for the whole refill, and m_unsaved is cleared afterwards, so a freshly
    // shown day never asks before closing.
    m_filling = true;
    for (std::size_t i = 0; i < txtInput.size(); ++i) txtInput[i]->setText(platform::ToQt(view.Boxes[i]));
    lblPrompt->setText(platform::ToQt(view.Prompt));
    QPalette palette = lblPrompt->palette();
    palette.setColor(QPalette::WindowText, platform::ColorOf(view.PromptColour));
    lblPrompt->setPalette(palette);
    m_filling = false;
    m_unsaved = false;
}

void frmWakeup::fillOnOpen()
{
    // The opening view also gets the current time and the data folder; the view after a pick gets
    // only today's date.
    showView(weight::OpeningView(m_services.shownDay.Day(), m_services.shownDay.ShownDate(), m_services.clock.Now(),
                                 m_services.folder.data));
}

void frmWakeup::fillAfterPick()
{
    showView(weight::PickedDayView(m_services.shownDay.Day(), m_services.shownDay.ShownDate(), m_services.clock.Today()));
}

void frmWakeup::drawCalendar()
{
    platform::QtCanvas canvas(kCalendarWidth, kCalendarHeight);
    // The returned layout is kept for calendarClick's hit test.
    m_calendar = gadgets::DrawCalendar(canvas, m_services.shownDay.ShownDate(), m_services.clock.Today());
    m_calendarPicture = canvas.pixmap();
    picCalender->update();
}

void frmWakeup::calendarClick(QPoint at, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        mnuPop->popup(picCalender->mapToGlobal(at));
        return;
    }
    if (button != Qt::LeftButton) return;
    // CalendarDayAt draws onto a fresh canvas, and that drawing replaces the picture only when a
    // day was hit.
    platform::QtCanvas canvas(kCalendarWidth, kCalendarHeight);
    const auto chosen = gadgets::CalendarDayAt(canvas, m_calendar, at.x(), at.y(), m_services.clock.Today());
    // A click outside every day changes nothing.
    if (!chosen) return;
    m_calendarPicture = canvas.pixmap();
    picCalender->update();
    m_hooks.showDay(*chosen);
    fillAfterPick();
}

void frmWakeup::PickDay(OleDate date)
{
    // DayOf drops the time of day. The calendar is redrawn because the month may have changed.
    m_hooks.showDay(foundation::DayOf(date));
    drawCalendar();
    fillAfterPick();
}

void frmWakeup::step(int box, int direction)
{
    QLineEdit* edit = txtInput[static_cast<std::size_t>(box)];
    const auto next = weight::StepBox(box, platform::FromQt(edit->text()), direction);
    // When StepBox gives nothing, the text is left as typed.
    if (!next) return;
    edit->setText(platform::ToQt(*next));
}

void frmWakeup::boxFocused(int box)
{
    for (std::size_t i = 0; i < txtInput.size(); ++i)
        setBoxColour(txtInput[i], static_cast<int>(i) == box ? kFocusColour : QColor(Qt::white));
    QLineEdit* edit = txtInput[static_cast<std::size_t>(box)];
    // Queued until after the focus event, so the cursor ends at the end of the text after the box
    // has handled the click.
    QTimer::singleShot(0, edit, [edit] { edit->end(false); });
    imgGo->setVisible(goShown());
}

bool frmWakeup::goShown() const
{
    // The Go picture shows only when the body-fat box starts with a number above 5; for example,
    // "22.5" shows it and "5" hides it.
    return foundation::LeadingNumber(platform::FromQt(txtInput[weight::kFatBox]->text())) > 5;
}

int frmWakeup::boxOf(const QObject* watched) const
{
    for (std::size_t i = 0; i < txtInput.size(); ++i)
        if (txtInput[i] == watched) return static_cast<int>(i);
    return -1;
}

bool frmWakeup::windowKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // F1 is swallowed in this window.
    if (event->key() == Qt::Key_F1) return true;
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::ControlModifier) {
        Celebrate();
        return true;
    }
    return false;
}

bool frmWakeup::boxKey(int box, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        step(box, 1);
        return true;
    case Qt::Key_Down:
        step(box, -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_inputPosition == 2) {
            SaveEntry();
        } else {
            m_inputPosition = std::min(m_inputPosition + 1, 2);
            txtInput[static_cast<std::size_t>(m_inputPosition)]->setFocus(Qt::OtherFocusReason);
        }
        return true;
    // Backspace always reaches the box.
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    // Keys that print nothing pass through. Printable text with any character the weight module
    // refuses is swallowed (true), so it never reaches the box.
    if (text.isEmpty() || !text.at(0).isPrint()) return false;  // arrows, Delete, Tab …
    for (const QChar c : text)
        if (!weight::AcceptsBoxCharacter(c.unicode())) return true;
    return false;
}

void frmWakeup::keyPressEvent(QKeyEvent* event)
{
    // Keys not used by windowKey go to QDialog's own handling.
    if (windowKey(event)) return;
    QDialog::keyPressEvent(event);
}

bool frmWakeup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgGo && event->type() == QEvent::MouseButtonRelease) {
        // Every release on the Go picture is swallowed, but only the left button saves.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) SaveEntry();
        return true;
    }
    const int box = boxOf(watched);
    if (box < 0) return QDialog::eventFilter(watched, event);
    QLineEdit* edit = txtInput[static_cast<std::size_t>(box)];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (windowKey(key)) return true;
        return boxKey(box, key);
    }
    case QEvent::ShortcutOverride: {
        // Keep the arrow keys and Enter for the box rather than the dialog.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Escape and Ctrl+R arrive as key presses. These reach
        // windowKey through the box instead of being taken as shortcuts, and returning false lets
        // the event go on.
        if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_R && key->modifiers() == Qt::ControlModifier))
            key->accept();
        return false;
    }
    case QEvent::FocusIn:
        boxFocused(box);
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The press x is kept for both the drag threshold and the drop's direction.
            m_pressed = true;
            m_dragBox = box;
            m_dragStartX = mouse->position().toPoint().x();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only horizontal movement counts, and it must reach the platform's drag distance;
        // vertical movement never starts a drag.
        if (m_pressed && (mouse->buttons() & Qt::LeftButton) &&
            std::abs(mouse->position().toPoint().x() - m_dragStartX) >= QApplication::startDragDistance()) {
            m_pressed = false;
            startBoxDrag(box);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasFormat(kStepMimeType)) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(kStepMimeType)) return false;
        drop->acceptProposedAction();
        // The drop's x is compared with the press x. For example, a press at x 20 and a drop at x
        // 35 steps up by one, and a drop at x 10 steps down.
        step(box, drop->position().toPoint().x() >= m_dragStartX ? 1 : -1);
        edit->setFocus(Qt::MouseFocusReason);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void frmWakeup::startBoxDrag(int box)
{
    // The mime data carries the source box's number, but the drop steps the box it lands on.
    auto* drag = new QDrag(txtInput[static_cast<std::size_t>(box)]);
    auto* data = new QMimeData;
    data->setData(kStepMimeType, QByteArray::number(box));
    drag->setMimeData(data);
    drag->setPixmap(imgSizeWE);
    drag->setHotSpot(QPoint(imgSizeWE.width() / 2, imgSizeWE.height() / 2));
    // exec runs its own event loop until the drop or cancel, so Drop handling has already run when
    // it returns.
    drag->exec(Qt::MoveAction);
}

void frmWakeup::SaveEntry()
{
    // The timeline's redraw is sent through dayEvents. The environment also gives SaveWeighIn the
    // target weight, a callback that saves the shown day, and a callback that clears the prompt
    // and celebrates.
    analyzer::TimelineEnvironment timeline = m_services.shownDay.TimelineEnvironment();
    timeline.dispAllx = [this] { m_services.dayEvents.RequestDispAllx(); };
    const std::array<std::string, 3> boxes = {platform::FromQt(txtInput[0]->text()),
                                              platform::FromQt(txtInput[1]->text()),
                                              platform::FromQt(txtInput[2]->text())};
    const weight::WeighInEnvironment env{m_services.settings, timeline, m_services.profile.profile.TargetWeight,
                                         [this] { return m_services.shownDay.Save(); },
                                         [this] {
                                             lblPrompt->clear();
                                             Celebrate();
                                         }};
    const weight::WeighInResult result = weight::SaveWeighIn(m_services.shownDay.Day(), boxes, env);
    // Any other outcome leaves the window open with the boxes as typed.
    if (result.outcome != weight::WeighInOutcome::Saved) return;
    // The profile's weight changed with the setting "Profile".
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    lblPrompt->clear();
    m_unsaved = false;
    // m_unsaved is cleared first, so done closes without asking.
    accept();
}

void frmWakeup::Celebrate()
{
    imgLady->setPixmap(imgDn);
    imgLady->show();
    // Events are processed once so that the figure with arms down is painted before the sound
    // plays.
    QCoreApplication::processEvents();
    m_services.sound.PlayWaveList("sound");
    imgLady->setPixmap(imgUp);
    m_services.speech.SpeakText(std::string(weight::kCelebrationPhrase));
    imgLady->setPixmap(imgDn);
    // The figure stays shown for busyPause(10000) before it is hidden.
    m_hooks.busyPause(10000);
    imgLady->hide();
}

void frmWakeup::done(int result)
{
    // Answering no keeps the window open with its boxes, timer and placement untouched.
    if (m_unsaved && !m_services.dialogs.AskYesNo(std::string(weight::kCloseQuestion))) return;
    timDelay.stop();
    platform::StorePlacement(this, m_services.settings, kPlacementName);
    QDialog::done(result);
}

void ShowWakeup(const MainServices& services, const WakeupHooks& hooks, QWidget* parent)
{
    // The dialog lives on the stack, and exec blocks until it closes.
    frmWakeup window(services, hooks, parent);
    window.exec();
}

}  // namespace ui
