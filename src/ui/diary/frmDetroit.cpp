/*
 * Shows the Detroit diary grid. GridArea paints the header band and the cell lines. layoutGrid
 * creates or deletes row labels (columns 0..4) and line edits (columns 5..7) to fit the height;
 * both are addressed by a flat index. fillGrid reads each shown day through ReadDetroitRow,
 * starting at the day the scroll value selects, and computeSummary fills the second-to-last row
 * from the rows above it. Edits set m_rowChanged, and writeCurrentRow hands the current row to
 * WriteDiaryRow before any step that would clear it: scrolling, Up or Down, Enter, focus out,
 * resize, a menu command or closing.
 */
#include "ui/diary/frmDetroit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <system_error>

#include "diary/NutrientList.h"
#include "foundation/Numbers.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/Windows.h"
#include "platform/InputModes.h"

namespace ui {
namespace {

using namespace diary;

// label() and box() turn a column and a row into an index into m_lblGrd or m_txtGrd using these
// widths.
constexpr int kLabelColumns = 5;  // columns 0..4
constexpr int kBoxColumns = 3;    // columns 5..7
const QColor kGridLine(160, 160, 192);
const QColor kDiaryFocus(255, 220, 192);
const QColor kSummaryBlue(0, 0, 255);

QFont gridFont()
{
    QFont font(QString::fromUtf8(foundation::kDisplayFontName));
    font.setPointSizeF(9);
    return font;
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

// Reads the number at the start of a shown cell back into a value so the summary can be computed
// from what the grid displays.
double numberIn(const QString& text) { return foundation::LeadingNumber(platform::FromQt(text)); }

}  // namespace

// The grid's background: the header band and the cell lines.
class frmDetroit::GridArea final : public QWidget {
public:
    explicit GridArea(frmDetroit* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("picGrd"));
        setAutoFillBackground(true);
        setBackground(this, Qt::white);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The band is one row high and uses the same m_rowHeight as the cells, so its lines match
        // the widgets layoutGrid places.
        const int h = m_owner->m_rowHeight;
        const QColor face = palette().color(QPalette::Button);
        p.fillRect(0, 0, width(), h, face);
        // Each column boundary in the band gets a dark line at x − 1 and a white one at x, giving
        // a raised edge between titles.
        for (int c = 1; c < kColumnCount; ++c) {
            const int x = ColumnLeft(c);
            p.setPen(Qt::white);
            p.drawLine(x, 1, x, h - 2);
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(x - 1, 1, x - 1, h - 2);
        }
        p.setPen(kGridLine);
        // Row lines are drawn every h pixels below the band, and column lines at each column's
        // left edge; layoutGrid places the cell widgets one pixel inside these lines.
        for (int y = h; y < height(); y += h) p.drawLine(0, y, width(), y);
        for (int c = 0; c < kColumnCount; ++c) p.drawLine(ColumnLeft(c), h, ColumnLeft(c), height());
    }

private:
    frmDetroit* m_owner;
};

frmDetroit::frmDetroit(const MainServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmDetroit"));
    setWindowTitle(QStringLiteral("デトロイト"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAutoFillBackground(true);
    setBackground(this, Qt::white);
    setFont(gridFont());
    // The row height is one line of the 9-point grid font, which sets both the band height and the
    // height of every cell.
    m_rowHeight = QFontMetrics(font()).height();

    buildMenus();
    m_picGrd = new GridArea(this);
    for (int c = 0; c < kColumnCount; ++c) {
        auto* title = new QLabel(platform::ToQt(std::string(kColumnTitles[static_cast<size_t>(c)])), m_picGrd);
        title->setObjectName(QStringLiteral("lblFix_%1").arg(c));
        title->setAlignment(Qt::AlignCenter);
        // The filter lets a left press on a title drag the window.
        title->installEventFilter(this);
        m_lblFix.push_back(title);
    }
    m_vScroll = new QScrollBar(Qt::Vertical, m_picGrd);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll->setRange(kScrollMinimum, kScrollMaximum);
    m_vScroll->setPageStep(kScrollLargeStep);
    m_vScroll->setSingleStep(1);
    m_vScroll->setValue(0);
    // Any scroll change (arrow, page or thumb) reloads every row, and fillGrid clears all boxes,
    // so the pending edit is written first.
    connect(m_vScroll, &QScrollBar::valueChanged, this, [this] {
        // An edit is written before its row shows another day.
        writeCurrentRow(false);
        fillGrid();
    });

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_lblPrompt = new QLabel(m_picture1);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));

    // Single-shot, so today's diary box gets the focus once, a tenth of a second after
    // construction, by which time layoutGrid has built the rows.
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &frmDetroit::focusTodayDiary);

    resize(760, 560);
    // The restored placement may change the size before the first layoutGrid, so the row count
    // follows the restored size.
    platform::RestorePlacement(this, m_services.settings, kPlacementName);
    layoutGrid();
    m_timer1.start();
}

frmDetroit::~frmDetroit() = default;

void frmDetroit::buildMenus()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("mnuDetroit"));
    struct Item {
        const char* name;
        const char* caption;
    };
    static const Item kLists[] = {
        {"mnuKarium", "カリウム"}, {"mnuPrine", "プリン体"}, {"mnuChoresterol", "コレステロール"}, {"mnuSalt", "食塩"}};
    for (const Item& item : kLists) {
        QAction* a = m_menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        // The lambda captures the caption, not the object name, because ShowNutrientList takes the
        // caption.
        const std::string name = item.caption;
        connect(a, &QAction::triggered, this, [this, name] { ShowNutrientList(name); });
    }
    QAction* quit = m_menu->addAction(QStringLiteral("終了"));
    quit->setObjectName(QStringLiteral("mnuQuit"));
    connect(quit, &QAction::triggered, this, &QDialog::reject);
}

DetroitPlan frmDetroit::plan() const
{
    const nutrition::ProfileState& p = m_services.profile;
    return {p.profile.Body(), p.profile.BodyWeight, p.energy.DailyActivityKcal};
}

foundation::OleDate frmDetroit::FirstShownDay() const
{
    // The row count is passed in, so the day shown in row 0 can change after a resize even when
    // the scroll value stays the same.
    return diary::FirstShownDay(m_services.clock.Today(), m_vScroll->value(), m_rowCount);
}

QLabel* frmDetroit::label(int column, int row) const
{
    // An out-of-range index gives nullptr; e.g. column 2 of row 3 is 2 + 5·3 = 17.
    const size_t i = static_cast<size_t>(column + kLabelColumns * row);
    return i < m_lblGrd.size() ? m_lblGrd[i] : nullptr;
}

QLineEdit* frmDetroit::box(int column, int row) const
{
    // Columns 5..7 map to 0..2, so column 7 of row 3 is (7 − 5) + 3·3 = 11.
    const size_t i = static_cast<size_t>(column - kFirstTextColumn + kBoxColumns * row);
    return i < m_txtGrd.size() ? m_txtGrd[i] : nullptr;
}

void frmDetroit::layoutGrid()
{
    // The dialog height is split between the menu, a 24-pixel prompt strip at the bottom, and the
    // grid between them.
    const int menuHeight = m_menu->sizeHint().height();
    m_menu->setGeometry(0, 0, width(), menuHeight);
    m_picture1->setGeometry(0, height() - 24, width(), 24);
    m_lblPrompt->setGeometry(8, 2, width() - 16, 20);
    m_picGrd->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight - 24));

    const int h = m_rowHeight;
    const int count = GridRowCountOf(m_picGrd->height(), h);
    // Widgets are added or removed only at the end of each vector, so the ones kept keep their
    // index, name and connection.
    while (static_cast<int>(m_lblGrd.size()) < kLabelColumns * count) {
        const int i = static_cast<int>(m_lblGrd.size());
        auto* l = new QLabel(m_picGrd);
        l->setObjectName(QStringLiteral("lblGrd_%1").arg(i));
        l->setAlignment(i % kLabelColumns == kDate ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
        l->setAutoFillBackground(true);
        setBackground(l, Qt::white);
        l->installEventFilter(this);
        l->show();
        m_lblGrd.push_back(l);
    }
    while (static_cast<int>(m_txtGrd.size()) < kBoxColumns * count) {
        const int i = static_cast<int>(m_txtGrd.size());
        auto* t = new QLineEdit(m_picGrd);
        t->setObjectName(QStringLiteral("txtGrd_%1").arg(i));
        t->setFrame(false);
        t->setTextMargins(2, 0, 2, 0);
        // Remainder 2 is the diary column, as in boxFocused and focusTodayDiary.
        t->setAlignment(i % kBoxColumns == 2 ? Qt::AlignLeft : Qt::AlignRight);
        // Japanese input for the diary; the weight and the mark take plain keys.
        if (i % kBoxColumns == 2)
            platform::MarkTextBox(t);
        else
            platform::MarkNumberBox(t);
        t->installEventFilter(this);
        // textEdited fires only for typing, not for setText, so filling the grid never marks a row
        // as changed.
        connect(t, &QLineEdit::textEdited, this, [this] { m_rowChanged = true; });
        t->show();
        m_txtGrd.push_back(t);
    }
    while (static_cast<int>(m_lblGrd.size()) > kLabelColumns * count) {
        delete m_lblGrd.back();
        m_lblGrd.pop_back();
    }
    while (static_cast<int>(m_txtGrd.size()) > kBoxColumns * count) {
        delete m_txtGrd.back();
        m_txtGrd.pop_back();
    }
    // A current row that no longer exists is dropped so writeCurrentRow cannot read past the grid.
    if (m_currentRow >= count) m_currentRow = -1;
    m_rowCount = count;
    m_rowStates.assign(static_cast<size_t>(count), FileState::Missing);

    const int W = m_picGrd->width();
    for (int c = 0; c < kColumnCount; ++c)
        m_lblFix[static_cast<size_t>(c)]->setGeometry(ColumnLeft(c) + 1, 0, std::max(0, ColumnWidth(c, W) - 2), h);
    for (int r = 0; r < count; ++r) {
        // Row r sits below the band at y = (r + 1)·h + 1; e.g. with h = 15, row 0 is at y 16 and
        // row 2 at y 46.
        const int y = (r + 1) * h + 1;
        for (int c = 0; c < kColumnCount; ++c) {
            QWidget* w = c < kFirstTextColumn ? static_cast<QWidget*>(label(c, r)) : box(c, r);
            w->setGeometry(ColumnLeft(c) + 1, y, std::max(0, ColumnWidth(c, W) - 1), h - 1);
        }
    }
    const int sb = m_vScroll->sizeHint().width();
    m_vScroll->setGeometry(W - 4 - sb, h, sb, std::max(0, m_picGrd->height() - 24 - h));
    m_vScroll->raise();
    // The days shown can change with the row count, so every layout ends by reloading.
    fillGrid();
}

void frmDetroit::fillGrid()
{
    for (QLabel* l : m_lblGrd) {
        l->clear();
        setTextColour(l, Qt::black);
    }
    for (QLineEdit* t : m_txtGrd) {
        t->clear();
        t->setReadOnly(false);
        setTextColour(t, Qt::black);
        setBackground(t, Qt::white);
    }
    const foundation::OleDate today = m_services.clock.Today();
    const foundation::OleDate first = FirstShownDay();
    const DetroitPlan rowPlan = plan();
    std::fill(m_rowStates.begin(), m_rowStates.end(), FileState::Missing);
    // The condition r + 2 < m_rowCount leaves out the summary row and the spare row; e.g. with 20
    // rows, days fill rows 0..17.
    for (int r = 0; r + 2 < m_rowCount; ++r) {
        const foundation::OleDate day = first + r;
        // Rows that would show a day after today stay blank, with no date.
        if (day > today) break;
        QLabel* date = label(kDate, r);
        date->setText(platform::ToQt(DateCellText(day)));
        setTextColour(date, platform::ColorOf(DateCellColour(day)));
        const DetroitRow row = ReadDetroitRow(m_services.folder.data, day, rowPlan);
        m_rowStates[static_cast<size_t>(r)] = row.State;
        // A day with no file shows only its date, and its boxes stay editable.
        if (row.State == FileState::Missing) continue;
        if (row.State != FileState::Read) {
            // A damaged file is shown, never edited: its bytes stay as they are.
            for (int c = kFirstTextColumn; c < kColumnCount; ++c) box(c, r)->setReadOnly(true);
            // The state's text appears in the diary box, in grey, in place of the diary.
            box(kDiary, r)->setText(platform::ToQt(std::string(FileStateText(row.State))));
            setTextColour(box(kDiary, r), Qt::gray);
            continue;
        }
        label(kIntake, r)->setText(platform::ToQt(row.IntakeText()));
        label(kExercise, r)->setText(platform::ToQt(row.ExerciseText()));
        label(kDaily, r)->setText(platform::ToQt(row.DailyText()));
        label(kBalance, r)->setText(platform::ToQt(row.BalanceText()));
        box(kWeight, r)->setText(platform::ToQt(row.WeightText()));
        box(kMark, r)->setText(platform::ToQt(row.Mark));
        box(kDiary, r)->setText(platform::ToQt(row.Diary));
        // Puts the caret at the start so a long diary shows its beginning.
        box(kDiary, r)->setCursorPosition(0);
    }
    // The summary row and the spare row under it are not edited.
    for (int r = std::max(0, m_rowCount - 2); r < m_rowCount; ++r)
        for (int c = kFirstTextColumn; c < kColumnCount; ++c) box(c, r)->setReadOnly(true);
    computeSummary();
    // Cleared last, so a row reloaded after an edit no longer counts as changed.
    m_rowChanged = false;
}

void frmDetroit::computeSummary()
{
    // At least one day row, plus the summary row and the spare row, is needed.
    if (m_rowCount < 3) return;
    std::vector<SummaryInput> rows;
    for (int r = 0; r + 2 < m_rowCount; ++r) {
        SummaryInput in;
        in.Intake = numberIn(label(kIntake, r)->text());
        in.Exercise = numberIn(label(kExercise, r)->text());
        in.Daily = numberIn(label(kDaily, r)->text());
        in.Balance = numberIn(label(kBalance, r)->text());
        // Only rows read in full contribute a weight and a mark; other rows keep SummaryInput's
        // defaults for those fields.
        if (m_rowStates[static_cast<size_t>(r)] == FileState::Read) {
            in.Weight = numberIn(box(kWeight, r)->text());
            in.Mark = numberIn(box(kMark, r)->text());
        }
        rows.push_back(in);
    }
    const SummaryRow s = ComputeSummary(rows);
    const int r = m_rowCount - 2;
    auto put = [&](int column, const std::string& text) {
        QLabel* l = label(column, r);
        // An empty text leaves the cell blank as fillGrid left it, but the cell still turns blue.
        if (!text.empty()) l->setText(platform::ToQt(text));
        setTextColour(l, kSummaryBlue);
    };
    put(kIntake, s.Intake);
    put(kExercise, s.Exercise);
    put(kDaily, s.Daily);
    put(kBalance, s.Balance);
    box(kWeight, r)->setText(platform::ToQt(s.Weight));
    box(kMark, r)->setText(platform::ToQt(s.Mark));
    setTextColour(box(kWeight, r), kSummaryBlue);
    setTextColour(box(kMark, r), kSummaryBlue);
}

void frmDetroit::writeCurrentRow(bool onEnter)
{
    if (!m_rowChanged || m_currentRow < 0 || m_currentRow >= m_rowCount) return;
    // The flag is cleared before the write, so each edit is tried once whatever the outcome.
    m_rowChanged = false;
    const int r = m_currentRow;
    RowEdit edit;
    // The day is passed as the date label's shown text, not as a date value.
    edit.DateCell = platform::FromQt(label(kDate, r)->text());
    edit.Weight = platform::FromQt(box(kWeight, r)->text());
    edit.Mark = platform::FromQt(box(kMark, r)->text());
    edit.Diary = platform::FromQt(box(kDiary, r)->text());
    // Only the exact text "True" turns the NHK setting on.
    const bool nhk = m_services.settings.GetSysText("NHK") == "True";
    const WriteResult result = WriteDiaryRow(m_services.folder.data, m_services.clock.Today(), edit, nhk);
    // NoDate and FutureDay raise a message only on Enter, so focus moves stay quiet; every other
    // outcome except Written shows its message.
    switch (result.Outcome) {
    case WriteOutcome::Written: m_lblPrompt->setText(platform::ToQt(result.Prompt)); break;
    case WriteOutcome::NoDate:
    case WriteOutcome::FutureDay:
        if (onEnter) m_services.dialogs.Message(result.Message);
        break;
    default: m_services.dialogs.Message(result.Message); break;
    }
}

void frmDetroit::focusBox(int index)
{
    if (index < 0 || index >= static_cast<int>(m_txtGrd.size())) return;
    m_txtGrd[static_cast<size_t>(index)]->setFocus(Qt::OtherFocusReason);
    boxFocused(index);
}

void frmDetroit::boxFocused(int index)
{
    m_currentRow = index / kBoxColumns;
    // All boxes are reset to white, then only a diary box is tinted, so at most one box is
    // highlighted at a time.
    for (QLineEdit* t : m_txtGrd) setBackground(t, Qt::white);
    QLineEdit* t = m_txtGrd[static_cast<size_t>(index)];
    const bool diaryBox = index % kBoxColumns == 2;
    if (diaryBox) setBackground(t, kDiaryFocus);
}

bool frmDetroit::boxKey(int index, QKeyEvent* event)
{
    QLineEdit* t = m_txtGrd[static_cast<size_t>(index)];
    // With n rows, last = 3n − 4 is the diary box of row n − 2; e.g. 20 rows give 56 = 3·18 + 2.
    const int last = kBoxColumns * m_rowCount - 4;
    const int row = index / kBoxColumns;
    switch (event->key()) {
    case Qt::Key_Left:
        // Inside the text the arrows move the caret; at its start they move on.
        if (t->cursorPosition() > 0 || t->hasSelectedText() || index == 0) return false;
        focusBox(index - 1);
        return true;
    case Qt::Key_Right:
        if (t->cursorPosition() < t->text().size() || t->hasSelectedText() || index >= last) return false;
        focusBox(index + 1);
        return true;
    case Qt::Key_Up:
        // Up and Down are always consumed, even at the edges, so they never move the caret inside
        // the text.
        writeCurrentRow(false);
        if (row > 0) focusBox(index - kBoxColumns);
        return true;
    case Qt::Key_Down:
        writeCurrentRow(false);
        if (row < m_rowCount - 2) focusBox(index + kBoxColumns);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter writes with its messages, moves to the next box, and recomputes the summary so a
        // new weight shows in the averages at once.
        writeCurrentRow(true);
        if (index < last) focusBox(index + 1);
        computeSummary();
        return true;
    default: return false;
    }
}

bool frmDetroit::eventFilter(QObject* watched, QEvent* event)
{
    // Only boxes still in m_txtGrd are handled, and their position gives the flat index.
    if (auto* t = qobject_cast<QLineEdit*>(watched)) {
        const auto it = std::find(m_txtGrd.begin(), m_txtGrd.end(), t);
        if (it != m_txtGrd.end()) {
            const int index = static_cast<int>(it - m_txtGrd.begin());
            if (event->type() == QEvent::FocusIn) boxFocused(index);
            else if (event->type() == QEvent::FocusOut && !m_closing) writeCurrentRow(false);
            else if (event->type() == QEvent::KeyPress && boxKey(index, static_cast<QKeyEvent*>(event))) return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               qobject_cast<QLabel*>(watched)) {
        // The read-only cells and the titles move the window.
        platform::DragWindow(this);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDetroit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // F1 is swallowed and does nothing here.
    case Qt::Key_F1: event->accept(); return;
    case Qt::Key_F6:
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    // Accepting Enter keeps QDialog's default-button handling from closing the window.
    case Qt::Key_Enter: event->accept(); return;  // never closes the window
    default: QDialog::keyPressEvent(event);
    }
}

void frmDetroit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resize events that arrive before the grid exists are ignored.
    if (!m_picGrd) return;
    // layoutGrid refills every row, so the pending edit is written first.
    writeCurrentRow(false);
    layoutGrid();
}

void frmDetroit::focusTodayDiary()
{
    // Targets the last day row, m_rowCount − 3; e.g. 20 rows give box 3·17 + 2 = 53.
    const int r = m_rowCount - 3;
    if (r < 0) return;
    focusBox(kBoxColumns * r + 2);
    m_rowChanged = false;
}

void frmDetroit::ShowNutrientList(const std::string& name)
{
    writeCurrentRow(false);
    // Writes the pending edit first so the list includes it.
    const auto file = WriteNutrientList(m_services.folder.program, m_services.folder.data, name, FirstShownDay(), m_services.log);
    if (!file) return;
    if (m_services.showTextFile) m_services.showTextFile(this, *file);
    std::error_code ec;
    // The file is removed once the text window returns; the error_code overload keeps a failed
    // delete from throwing.
    std::filesystem::remove(*file, ec);
}

void frmDetroit::done(int result)
{
    // m_closing ensures the last write and the placement store happen once, however the window is
    // closed.
    if (!m_closing) {
        writeCurrentRow(false);
        m_closing = true;
        platform::StorePlacement(this, m_services.settings, kPlacementName);
    }
    QDialog::done(result);
}

void frmDetroit::closeEvent(QCloseEvent* event)
{
    // The close picture and system close go through done() so the row is written and the placement
    // stored.
    if (!m_closing) done(QDialog::Rejected);
    event->accept();
}

}  // namespace ui
