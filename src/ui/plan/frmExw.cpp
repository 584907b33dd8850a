/*
 * Records exercises into the shown day. The constructor only builds the widgets, and
 * layoutControls places them again on each resize. On the first show, showEvent restores the
 * placement, loads the profile to set the hourly basal metabolism and reads the exercise table,
 * then lists the day's entries and starts Timer1. Clicking a picture calls ChooseExercise, which
 * sets m_selected and m_selectedName and shows the minutes box; each edit previews the energy in
 * m_pending, and Enter sends a BookingRequest to plan::PlanExerciseBooking. buildList refills
 * m_list from the day's points, and each entry's index is also its slot in the label arrays.
 */
#include "ui/plan/frmExw.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <cmath>

#include "foundation/Numbers.h"
#include "platform/InputModes.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/Windows.h"
#include "plan/BasalMetabolism.h"
#include "ui/plan/PlanPictures.h"

namespace ui {
namespace {

// Settings key under which the window's position and size are restored on the first show and
// stored on the first close.
constexpr const char* kPlacement = "wExw";
// Table indices chosen by timerFired for the "StepExw" and "Walk" modes, and by F10 and F11 in
// keyPressEvent.
constexpr int kStepExercise = 6;
constexpr int kWalkExercise = 8;
// Pixel heights of the title strip and the picture toolbar. The sheet starts at their sum (72),
// and layoutControls derives the rest of the window from it.
constexpr int kTitleHeight = 28;
constexpr int kToolHeight = 44;

// Every label and box of the window uses this face; only the size differs.
QFont displayFont(int size = 9) { return QFont(QStringLiteral("ＭＳ Ｐゴシック"), size); }

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {}, int size = 9)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(displayFont(size));
    return l;
}

// A plain QWidget paints no background, so auto-fill must be on before the palette's Window colour
// shows.
void fill(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

}  // namespace

// Builds each child once and leaves geometry to layoutControls. The table, list and profile are
// loaded in showEvent, not here, so nothing reads the day before the window is shown.
frmExw::frmExw(const MainServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmExw"));
    setWindowTitle(QStringLiteral("運動の記録"));
    resize(kDesignedWidth, kDesignedHeight);
    setMinimumSize(560, kDesignedHeight);

    picTitle = new QWidget(this);
    picTitle->setObjectName(QStringLiteral("picTitle"));
    fill(picTitle, QColor(64, 128, 64));
    // Watched so that a left press on the strip drags the window (see eventFilter).
    picTitle->installEventFilter(this);
    lblTitle = makeLabel(picTitle, QStringLiteral("lblTitle"), {}, 10);
    lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    // Clicks pass through the title text to picTitle, so pressing on the text still drags the
    // window.
    lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblQuit = makeLabel(picTitle, QStringLiteral("lblQuit"), QStringLiteral("終了"), 10);
    lblQuit->setStyleSheet(QStringLiteral("color: white;"));
    lblQuit->setCursor(Qt::PointingHandCursor);
    lblQuit->installEventFilter(this);
    imgQuit = makeLabel(picTitle, QStringLiteral("imgQuit"), QStringLiteral("×"), 12);
    imgQuit->setAlignment(Qt::AlignCenter);
    imgQuit->setStyleSheet(QStringLiteral("QLabel { color: white; } QLabel:hover { background: #c04040; }"));
    imgQuit->setCursor(Qt::PointingHandCursor);
    imgQuit->installEventFilter(this);

    picTool = new QWidget(this);
    picTool->setObjectName(QStringLiteral("picTool"));
    fill(picTool, QColor(232, 240, 232));
    // Picture i is the table index that ChooseExercise receives when the picture is clicked.
    for (int i = 0; i < plan::kExercisePictures; ++i) {
        QLabel* picture = makeLabel(picTool, QStringLiteral("imgTab1_%1").arg(i));
        picture->setPixmap(ExercisePicture(i));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        imgTab1[static_cast<size_t>(i)] = picture;
    }

    picSheet = new QWidget(this);
    picSheet->setObjectName(QStringLiteral("picSheet"));
    fill(picSheet, Qt::white);
    picSheet->installEventFilter(this);
    // Each slot has a picture and three centred lines (minutes, energy, time); buildList fills one
    // slot per listed entry.
    for (int i = 0; i < plan::kExerciseSlots; ++i) {
        const auto n = static_cast<size_t>(i);
        img[n] = makeLabel(picSheet, QStringLiteral("img_%1").arg(i));
        img[n]->installEventFilter(this);
        lblc[n] = makeLabel(picSheet, QStringLiteral("lblc_%1").arg(i));
        lblKcal[n] = makeLabel(picSheet, QStringLiteral("lblKcal_%1").arg(i));
        lblHrs[n] = makeLabel(picSheet, QStringLiteral("lblHrs_%1").arg(i));
        for (QLabel* l : {lblc[n], lblKcal[n], lblHrs[n]}) l->setAlignment(Qt::AlignCenter);
    }
    lblTotal = makeLabel(picSheet, QStringLiteral("lblTotal"), {}, 14);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;"));
    lblHint = makeLabel(picSheet, QStringLiteral("lblHint"),
                        QStringLiteral("上の絵で運動を選び、運動時間を入力して Enter を押してください。"));
    lblHint->setStyleSheet(QStringLiteral("color: gray;"));
    lblHint->setAlignment(Qt::AlignCenter);

    lblStart = makeLabel(this, QStringLiteral("lblStart"), QStringLiteral("運動開始時刻"));
    txtClock = new QLineEdit(this);
    txtClock->setObjectName(QStringLiteral("txtClock"));
    txtClock->setFont(displayFont(10));
    platform::MarkNumberBox(txtClock);
    lblTime = makeLabel(this, QStringLiteral("lblTime"), QStringLiteral("運動時間(分)"));
    txtMinutes = new QLineEdit(this);
    txtMinutes->setObjectName(QStringLiteral("txtMinutes"));
    txtMinutes->setFont(displayFont(10));
    platform::MarkNumberBox(txtMinutes);
    // Keys typed here go through minutesKey, which books on Enter and drops characters that are
    // not part of a duration.
    txtMinutes->installEventFilter(this);
    connect(txtMinutes, &QLineEdit::textChanged, this, &frmExw::minutesEdited);
    // The duration row stays hidden until an exercise is chosen, and clearSelection hides it
    // again.
    lblTime->hide();
    txtMinutes->hide();
    lblRmr = makeLabel(this, QStringLiteral("lblRmr"), QStringLiteral("代謝亢進率"));
    lblRmr->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblRmr->setCursor(Qt::PointingHandCursor);
    lblRmr->setToolTip(QStringLiteral("代謝亢進率の目安 (rmr-table.txt)"));
    lblRmr->installEventFilter(this);

    // Fires once, 100 ms after the first show. It fills the clock box and, when the opener set
    // eMode, chooses that exercise once the window is up.
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &frmExw::timerFired);

    layoutControls();
}

frmExw::~frmExw() = default;

void frmExw::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rest runs once per window, so showing the window again keeps the table and list already
    // loaded.
    if (m_opened) return;
    m_opened = true;
    platform::RestorePlacement(this, m_services.settings, kPlacement);
    analyzer::ComputeExerciseTotal(m_services.shownDay.Day());
    lblTitle->setText(QStringLiteral("運動の記録  %1")
                          .arg(platform::ToQt(foundation::FormatDate(m_services.shownDay.ShownDate(), "yyyy/MM/dd"))));
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    const nutrition::Profile& p = m_services.profile.profile;
    // Every energy preview, tooltip and booking uses this hourly value. It must therefore be set
    // from the freshly loaded profile before the table or list is used.
    m_services.profile.energy.UserHourlyBmr = plan::HourlyBmrOf(p.BodyWeight, p.Body());

    const std::filesystem::path file = m_services.folder.File(plan::kExerciseFile);
    // A missing file only gives a message, and m_table stays empty, so ChooseExercise refuses
    // every picture. A file with unusable lines still loads, and all its problem lines are shown
    // in one message.
    if (std::optional<plan::ExerciseTable> table = plan::LoadExerciseTable(file)) {
        m_table = std::move(*table);
        if (!m_table.Problems.empty()) {
            std::string text = "運動の一覧に使えない行があります。";
            for (const std::string& problem : m_table.Problems) text += "\n" + problem;
            m_services.dialogs.Message(text);
        }
    } else {
        m_services.dialogs.Message(plan::MissingExerciseFileMessage(file));
    }
    buildList();
    Timer1.start();
}

// Places every child from the current size. Pictures are spread over width minus 8 using integer
// division: for example, 16 pictures at 720 wide are 712/16 = 44 px apart, starting at x = 8.
// Slots step by w/11 (65 px at 720), starting at x = 32.
void frmExw::layoutControls()
{
    const int w = width();
    picTitle->setGeometry(0, 0, w, kTitleHeight);
    lblTitle->setGeometry(8, 4, w - 120, 20);
    lblQuit->setGeometry(w - 80, 4, 40, 20);
    imgQuit->setGeometry(w - 32, 2, 24, 24);
    picTool->setGeometry(0, kTitleHeight, w, kToolHeight);
    for (int i = 0; i < plan::kExercisePictures; ++i)
        imgTab1[static_cast<size_t>(i)]->setGeometry((w - 8) / plan::kExercisePictures * i + 8, 4, 32, 32);
    const int sheetTop = kTitleHeight + kToolHeight;
    // The sheet takes the height left above the 44 px input row, for example 320 − 72 − 44 = 204
    // at the designed height.
    const int sheetHeight = height() - sheetTop - 44;
    picSheet->setGeometry(0, sheetTop, w, sheetHeight);
    const int spacing = w / 11;
    for (int i = 0; i < plan::kExerciseSlots; ++i) {
        const auto n = static_cast<size_t>(i);
        const int x = spacing * i + 32, y = 32;
        img[n]->setGeometry(x, y, 32, 32);
        lblc[n]->setGeometry(x - 16, y + 40, 64, 20);
        lblKcal[n]->setGeometry(x - 16, y + 60, 64, 20);
        lblHrs[n]->setGeometry(x - 16, y + 80, 64, 20);
    }
    lblTotal->setGeometry(w - 168, 4, 160, 24);
    lblHint->setGeometry(8, sheetHeight - 28, w - 16, 20);
    const int y = height() - 36;
    lblStart->setGeometry(12, y + 4, 84, 20);
    txtClock->setGeometry(100, y, 72, 26);
    lblTime->setGeometry(196, y + 4, 84, 20);
    txtMinutes->setGeometry(284, y, 72, 26);
    lblRmr->setGeometry(w - 96, y + 4, 84, 20);
}

void frmExw::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

// Clears every slot first so that entries deleted since the last build leave no stale text. It
// then rebuilds m_list from the day's points and fills at most as many slots as there are labels.
void frmExw::buildList()
{
    for (int i = 0; i < plan::kExerciseSlots; ++i) {
        const auto n = static_cast<size_t>(i);
        img[n]->clear();
        img[n]->setToolTip({});
        lblc[n]->clear();
        lblKcal[n]->clear();
        lblHrs[n]->clear();
    }
    m_list = plan::BuildExerciseList(m_services.shownDay.Day().Points, m_table);
    for (std::size_t n = 0; n < m_list.Entries.size() && n < img.size(); ++n) {
        const plan::ExerciseEntry& e = m_list.Entries[n];
        img[n]->setPixmap(ExercisePicture(e.Picture));
        // An entry with a negative picture index shows the first two characters of its name
        // instead of a picture.
        if (e.Picture < 0) img[n]->setText(platform::ToQt(e.Name).left(2));
        lblHrs[n]->setText(platform::ToQt(foundation::FormatDate(e.Time, "h:mm")));
        lblc[n]->setText(platform::ToQt(foundation::FormatNumber(e.Minutes, "0")) + QStringLiteral("分"));
        lblKcal[n]->setText(platform::ToQt(foundation::FormatNumber(e.Kcal, "0")) + QStringLiteral("kcal"));
    }
    showTotal(m_list.Total);
}

void frmExw::showTotal(double kcal)
{
    // A total of zero or below shows nothing rather than "0 kcal".
    lblTotal->setText(kcal > 0 ? platform::ToQt(foundation::FormatNumber(kcal, "0")) + QStringLiteral(" kcal")
                               : QString());
}

void frmExw::timerFired()
{
    txtClock->setText(platform::ToQt(foundation::FormatDate(m_services.clock.Now(), "hh:mm")));
    if (eMode == QStringLiteral("StepExw")) ChooseExercise(kStepExercise);
    else if (eMode == QStringLiteral("Walk")) ChooseExercise(kWalkExercise);
}

void frmExw::ChooseExercise(int i)
{
    // A full list holds kExerciseSlots entries. The duration row is hidden so that no half-made
    // entry stays open.
    if (static_cast<int>(m_list.Entries.size()) >= plan::kExerciseSlots) {
        m_services.dialogs.Message("10回以上は記録できません。");
        txtMinutes->hide();
        lblTime->hide();
        return;
    }
    const auto index = static_cast<std::size_t>(i);
    // Refuses negative indices, indices past a short or missing table, and rows marked unusable.
    if (i < 0 || index >= m_table.Exercises.size() || !m_table.Exercises[index].Usable) {
        m_services.dialogs.Message("この絵の運動は「" + std::string(plan::kExerciseFile) +
                                   "」にないため記録できません。");
        return;
    }
    // The full case has already returned, so NextFreeSlot is below kExerciseSlots here. The
    // picture goes into that slot as a preview.
    const auto slot = static_cast<std::size_t>(m_list.NextFreeSlot());
    img[slot]->clear();
    lblc[slot]->clear();
    txtMinutes->clear();
    // m_selected and m_selectedName together mark an entry in progress; clearSelection resets
    // both.
    m_selected = i;
    m_selectedName = m_table.Exercises[index].Name;
    img[slot]->setPixmap(ExercisePicture(i));
    txtMinutes->show();
    lblTime->show();
    lblHint->setText(QStringLiteral("運動時間を入力して Enter を押してください。「1.5」は1時間半、「1:30」は1時間30分です。"));
    txtMinutes->setFocus();
}

// Previews the energy while typing. The slot is clamped to the last one, so a full list cannot
// index past the arrays.
void frmExw::minutesEdited()
{
    const std::string text = platform::FromQt(txtMinutes->text());
    const auto slot = static_cast<std::size_t>(std::min(m_list.NextFreeSlot(), plan::kExerciseSlots - 1));
    // Text whose leading number is zero (empty, "0" or letters) clears the preview. Otherwise the
    // duration becomes positive minutes, and ExerciseEnergy turns the factor, the hourly basal
    // metabolism and those minutes into m_pending, which is added to the listed total.
    if (!m_selectedName.empty() && foundation::LeadingNumber(text) != 0) {
        const double minutes = std::fabs(plan::DurationMinutes(text));
        m_pending = plan::ExerciseEnergy(plan::ExerciseFactor(m_table, m_selectedName),
                                         m_services.profile.energy.UserHourlyBmr, minutes);
        lblc[slot]->setText(txtMinutes->text());
        showTotal(m_list.Total + m_pending);
    } else {
        m_pending = 0;
        lblc[slot]->clear();
    }
}

// Passes the shown date, wake time, typed clock and duration, name, factor and hourly basal
// metabolism as one request. PlanExerciseBooking alone decides whether the booking is accepted and
// what text and end time it gets.
void frmExw::BookExercise()
{
    meals::ShownDay& shown = m_services.shownDay;
    plan::BookingRequest request;
    request.ShownDate = shown.ShownDate();
    request.WakeTime = shown.Day().WakeTime;
    request.ClockText = platform::FromQt(txtClock->text().trimmed());
    request.MinutesText = platform::FromQt(txtMinutes->text().trimmed());
    request.Name = m_selectedName;
    request.Factor = plan::ExerciseFactor(m_table, m_selectedName);
    request.HourlyBmr = m_services.profile.energy.UserHourlyBmr;
    const plan::BookingResult result = plan::PlanExerciseBooking(request);
    if (!result.Plan) {
        // Refused: the entry stays as typed, to be put right.
        m_services.dialogs.Message(result.Message);
        return;
    }
    // When the plan returns a clock text, it replaces what was typed in the start box.
    if (!result.Plan->ClockShown.empty()) txtClock->setText(platform::ToQt(result.Plan->ClockShown));
    analyzer::TimelineEnvironment environment = shown.TimelineEnvironment();
    // The insertion asks the main window to redraw through dayEvents when it needs to.
    environment.dispAllx = [this] { m_services.dayEvents.RequestDispAllx(); };
    analyzer::InsertExw(shown.Day(), result.Plan->End, result.Plan->Text, environment);
    m_services.speech.SpeakText("OK");
    // The list is rebuilt before clearSelection, so NextFreeSlot there already counts the new
    // entry.
    buildList();
    clearSelection();
}

// Returns to the idle state: hides the duration row, forgets the selection and pending energy, and
// clears the preview in the next free slot if one exists. When the list is full there is no free
// slot to clear.
void frmExw::clearSelection()
{
    txtMinutes->clear();
    txtMinutes->hide();
    lblTime->hide();
    m_selected = -1;
    m_selectedName.clear();
    m_pending = 0;
    lblHint->setText(QStringLiteral("上の絵で運動を選び、運動時間を入力して Enter を押してください。"));
    const int slot = m_list.NextFreeSlot();
    if (slot < plan::kExerciseSlots) {
        img[static_cast<size_t>(slot)]->clear();
        lblc[static_cast<size_t>(slot)]->clear();
    }
    showTotal(m_list.Total);
}

void frmExw::DeleteEntry(int s, bool ask)
{
    // Ignores indices outside the listed entries or the slot arrays.
    if (s < 0 || s >= static_cast<int>(m_list.Entries.size()) || s >= plan::kExerciseSlots) return;
    if (ask && !m_services.dialogs.AskYesNo("削除します。よろしいですか？")) return;
    const plan::ExerciseEntry entry = m_list.Entries[static_cast<size_t>(s)];
    meals::ShownDay& shown = m_services.shownDay;
    // Only a successful deletion recomputes, marks the day dirty, rebuilds the list, saves and
    // redraws; the list is rebuilt before Save. The selection is cleared either way.
    if (plan::DeleteExerciseEntry(shown.Day(), entry)) {
        analyzer::ComputeExerciseTotal(shown.Day());
        shown.MarkDirty();
        buildList();
        shown.Save();
        m_services.dayEvents.RequestDispAllx();
        // Spoken only on the double-click path, which deletes without asking.
        if (!ask) m_services.speech.SpeakText("削除しました");
    }
    clearSelection();
}

// Follows eventFilter's convention: true swallows the key. Enter books the exercise. Editing and
// navigation keys, Tab, Escape and F1–F12 reach the box or the window, as do keys with no text,
// such as Shift.
bool frmExw::minutesKey(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        BookExercise();
        return true;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left ||
        key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Tab ||
        (key >= Qt::Key_F1 && key <= Qt::Key_F12))
        return false;
    // Durations are typed as digits, "." for hours, or ":" and "+" between hours and minutes.
    const QString text = event->text();
    // Of the printable keys, only ASCII digits, ".", ":" and "+" pass. The unicode() < 128 test
    // drops full-width digits, which isDigit would accept.
    if (text.size() == 1 && ((text[0].isDigit() && text[0].unicode() < 128) || text == u"." || text == u":" ||
                             text == u"+"))
        return false;
    return !text.isEmpty();
}

void frmExw::keyPressEvent(QKeyEvent* event)
{
    // Enter books from anywhere in the window, not only from the minutes box.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: BookExercise(); return;
    // Escape first cancels an entry in progress. Only with nothing selected does it discard the
    // pending energy and the day's pending exercise text, then close.
    case Qt::Key_Escape:
        if (m_selected >= 0) {
            clearSelection();
        } else {
            m_pending = 0;
            m_services.shownDay.Day().PendingExerciseText.clear();
            close();
        }
        return;
    case Qt::Key_F4:
    case Qt::Key_F8: close(); return;
    case Qt::Key_F1: return;
    case Qt::Key_F10: ChooseExercise(kStepExercise); return;
    case Qt::Key_F11: ChooseExercise(kWalkExercise); return;
    default: QDialog::keyPressEvent(event);
    }
}

// Order matters: minutes keys first, then the close controls, the table link, the window drag, the
// pictures and the slots. Each branch returns as soon as it matches.
bool frmExw::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == txtMinutes && type == QEvent::KeyPress) return minutesKey(static_cast<QKeyEvent*>(event));
    if ((watched == lblQuit || watched == imgQuit) && type == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    if (watched == lblRmr && type == QEvent::MouseButtonRelease) {
        // showTextFile may be unset in the services; the click is still consumed.
        if (m_services.showTextFile) m_services.showTextFile(this, m_services.folder.File("rmr-table.txt"));
        return true;
    }
    if ((watched == picTitle || watched == picSheet) && type == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        platform::DragWindow(this);
        return true;
    }
    // Only the matching picture is handled. Its other events return false, so they reach the label
    // unchanged.
    for (int i = 0; i < plan::kExercisePictures; ++i) {
        const auto n = static_cast<size_t>(i);
        if (watched != imgTab1[n]) continue;
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ChooseExercise(i);
            return true;
        }
        if (type == QEvent::ToolTip) {
            // A picture beyond the loaded table shows no tooltip, but the event is still consumed.
            if (n < m_table.Exercises.size())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                   platform::ToQt(plan::ExerciseTooltip(m_table.Exercises[n],
                                                                        m_services.profile.energy.UserHourlyBmr)),
                                   imgTab1[n]);
            return true;
        }
        return false;
    }
    for (int s = 0; s < plan::kExerciseSlots; ++s) {
        const auto n = static_cast<size_t>(s);
        // Slots without an entry are skipped, so clicking an empty slot neither deletes nor shows
        // a tooltip.
        if (watched != img[n] || s >= static_cast<int>(m_list.Entries.size())) continue;
        if (type == QEvent::MouseButtonDblClick) {
            DeleteEntry(s, false);
            return true;
        }
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            DeleteEntry(s, true);
            return true;
        }
        if (type == QEvent::ToolTip) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               platform::ToQt(plan::EntryTooltip(m_list.Entries[n])), img[n]);
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmExw::closeEvent(QCloseEvent* event)
{
    // A typed but unbooked duration asks before closing. Answering No ignores the event and keeps
    // the window open.
    if (!txtMinutes->text().isEmpty() &&
        !m_services.dialogs.AskYesNo("Enterキーが押されていません。このまま終了してよろしいですか？")) {
        event->ignore();
        return;
    }
    // Placement is stored and eMode cleared only on the first accepted close; later closes skip
    // both.
    if (!m_unloaded) {
        m_unloaded = true;
        platform::StorePlacement(this, m_services.settings, kPlacement);
        eMode.clear();
    }
    QDialog::closeEvent(event);
}

}  // namespace ui
