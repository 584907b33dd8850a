/*
 * Implements the modal, frameless editor for one food's registration row. A coloured command strip
 * (save, view, quit and a close picture) sits above the food's icon, a prompt and a one-row grid
 * of header labels over line edits. The constructor builds the cells and calls load, which fills
 * them from the food's composition file while m_loading keeps the change flag clear. save collects
 * every cell and passes them to SaveRegistration, and done offers to save unsaved edits before
 * closing. An event filter on each box moves focus with Enter and the arrow keys and evaluates a
 * value cell as the cursor leaves it.
 */
#include "ui/catalogue/frmRegist100.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "catalogue/CompositionFile.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/InputModes.h"
#include "ui/common/ToolWindow.h"
#include "ui/main/FoodPictures.h"

namespace ui {
namespace {

// The strip is 24 pixels high, the icon and prompt take the next 44, then comes the 48-pixel grid,
// so the window is 24 + 44 + 48 + 8 = 124 pixels high.
constexpr int kStripHeight = 24;
constexpr int kGridTop = kStripHeight + 44;
constexpr int kGridHeight = 48;

}  // namespace

frmRegist100::frmRegist100(const MainServices& services, catalogue::FoodRef food, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_services(services), m_food(std::move(food))
{
    setObjectName(QStringLiteral("frmRegist100"));
    setWindowTitle(platform::ToQt(m_food.name));
    setModal(true);
    resize(920, kGridTop + kGridHeight + 8);

    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setAutoFillBackground(true);
    QPalette strip = Picture3->palette();
    strip.setColor(QPalette::Window, QColor(64, 96, 160));
    strip.setColor(QPalette::WindowText, Qt::white);
    Picture3->setPalette(strip);
    MoveWindowByStrip(Picture3);
    lblSave = CommandLabel(Picture3, QStringLiteral("保存"), "lblSave", [this] { SaveCommand(); });
    lblView = CommandLabel(Picture3, QStringLiteral("表示"), "lblView", [this] { ViewCommand(); });
    lblQuit = CommandLabel(Picture3, QStringLiteral("終了"), "lblQuit", [this] { close(); });
    Image1 = CloseImage(Picture3, [this] { close(); });

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(8, kStripHeight + 6, 32, 32);
    lblSys = new QLabel(this);
    lblSys->setObjectName(QStringLiteral("lblSys"));
    lblSys->setFont(platform::DisplayFont());
    lblSys->setWordWrap(true);

    picGrd = new QWidget(this);
    picGrd->setObjectName(QStringLiteral("picGrd"));
    for (int i = 0; i < catalogue::kRegistrationCellCount; ++i) {
        auto* head = new QLabel(platform::ToQt(std::string(catalogue::RegistrationHeader(i))), picGrd);
        head->setObjectName(QStringLiteral("lblHead_%1").arg(i));
        head->setFont(platform::DisplayFont());
        head->setAlignment(Qt::AlignCenter);
        head->setFrameShape(QFrame::Box);
        lblHead[static_cast<size_t>(i)] = head;
        auto* box = new QLineEdit(picGrd);
        box->setObjectName(QStringLiteral("txtGrd_%1").arg(i));
        box->setFont(platform::DisplayFont());
        // Cell 0 is the name and aligns left; the value cells align right.
        box->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        // Names are typed in Japanese, numbers in plain digits.
        if (i == 0)
            platform::MarkTextBox(box);
        else
            platform::MarkNumberBox(box);
        box->installEventFilter(this);
        // Loads and saves set m_loading around setText, so only typing marks the row as changed.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_loading) m_changed = true;
        });
        txtGrd[static_cast<size_t>(i)] = box;
    }
    layoutGrid();
    load();
}

void frmRegist100::Open(const MainServices& services, const catalogue::FoodRef& food, QWidget* owner)
{
    // The window lives on the stack: exec blocks until it closes, and the window is destroyed on
    // return.
    frmRegist100 window(services, food, owner);
    window.exec();
}

void frmRegist100::load()
{
    m_loading = true;
    catalogue::RegistrationCells cells =
        catalogue::LoadRegistrationCells(m_services.groups.CompositionPath(m_food), m_food.name);
    for (int i = 0; i < catalogue::kRegistrationCellCount; ++i)
        txtGrd[static_cast<size_t>(i)]->setText(platform::ToQt(cells[static_cast<size_t>(i)]));
    const QPixmap icon = ReadFoodIcon(m_services.groups.IconPath(m_food));
    // A missing or unreadable icon clears the picture rather than leaving a stale pixmap.
    if (icon.isNull()) picIcon->clear();
    else picIcon->setPixmap(icon);
    lblSys->setText(platform::ToQt(catalogue::RegistrationPrompt(m_food.name, m_food.group)));
    m_loading = false;
    // Cleared after loading, so a window that has just opened closes without the save prompt.
    m_changed = false;
}

void frmRegist100::layoutGrid()
{
    const int w = width();
    Picture3->setGeometry(0, 0, w, kStripHeight);
    lblSave->setGeometry(8, 2, 48, kStripHeight - 4);
    lblView->setGeometry(60, 2, 48, kStripHeight - 4);
    lblQuit->setGeometry(112, 2, 48, kStripHeight - 4);
    Image1->move(w - 22, (kStripHeight - 16) / 2);
    lblSys->setGeometry(48, kStripHeight + 4, w - 56, 36);
    picGrd->setGeometry(8, kGridTop, w - 16, kGridHeight);
    // 21 equal units: the name takes two, every other cell one.
    const double unit = picGrd->width() / 21.0;
    // Headers fill the top half and boxes the bottom half, 24 pixels each.
    const int half = kGridHeight / 2;
    for (int i = 0; i < catalogue::kRegistrationCellCount; ++i) {
        // With the 904-pixel grid of a 920-wide window, the unit is about 43.05. Cell 0 spans 0 to
        // 86, cell 1 spans 86 to 129, and cell i spans units i + 1 to i + 2.
        const int left = static_cast<int>(i == 0 ? 0 : (i + 1) * unit);
        const int right = static_cast<int>((i == 0 ? 2 : i + 2) * unit);
        lblHead[static_cast<size_t>(i)]->setGeometry(left, 0, right - left, half);
        txtGrd[static_cast<size_t>(i)]->setGeometry(left, half, right - left, half);
    }
}

void frmRegist100::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Cells are placed in pixels from the current width, so each resize lays them out again.
    layoutGrid();
}

void frmRegist100::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        // After showing: only then is the frame's size known.
        m_placed = true;
        platform::RestorePlacement(this, m_services.settings, kPlacementName);
    }
    // Delaying by 100 ms lets the show finish before focus and selection are set, and this repeats
    // on every show.
    QTimer::singleShot(100, this, [this] { focusCell(catalogue::kFirstValueCell); });
}

void frmRegist100::focusCell(int index)
{
    // Indexes past either end are ignored, so Enter in the last cell leaves focus where it is.
    if (index < 0 || index >= catalogue::kRegistrationCellCount) return;
    QLineEdit* box = txtGrd[static_cast<size_t>(index)];
    box->setFocus();
    box->selectAll();
}

bool frmRegist100::save()
{
    catalogue::RegistrationCells cells;
    for (int i = 0; i < catalogue::kRegistrationCellCount; ++i)
        cells[static_cast<size_t>(i)] = platform::FromQt(txtGrd[static_cast<size_t>(i)]->text());
    // errno is cleared before the save and read right after it, so the log can name the system
    // error; 0 falls back to a fixed text.
    errno = 0;
    catalogue::RegistrationSaveResult result =
        catalogue::SaveRegistration(m_services.groups.Folder(m_food.group), cells, m_services.dialogs);
    const int error = errno;
    // The weight cell's text is written back to its box under m_loading, so the row still counts
    // as saved afterwards.
    if (result.outcome == catalogue::RegistrationSave::Written) {
        m_loading = true;
        txtGrd[catalogue::kFieldWeight]->setText(platform::ToQt(cells[catalogue::kFieldWeight]));
        m_loading = false;
        m_changed = false;
        return true;
    }
    // Only Failed is logged and reported; any other outcome returns false quietly, which keeps the
    // window open when called from SaveCommand.
    if (result.outcome == catalogue::RegistrationSave::Failed) {
        m_services.log.WriteLog(std::string(error ? std::strerror(error) : "書き込みエラー") + ":" + result.file.string());
        m_services.dialogs.Message(result.file.string() + " が書けません。");
    }
    return false;
}

void frmRegist100::SaveCommand()
{
    if (save()) close();
}

void frmRegist100::ViewCommand()
{
    // showTextFile is optional; without it the view command does nothing.
    if (m_services.showTextFile) m_services.showTextFile(this, m_services.groups.CompositionPath(m_food));
}

void frmRegist100::done(int result)
{
    // A done reached while m_saving is set skips the prompt and closes.
    if (m_changed && !m_saving) {
        if (!m_services.dialogs.AskYesNo("データに変更があります。保存しますか？")) {
            platform::StorePlacement(this, m_services.settings, kPlacementName);
            return;
        }
        // The window closes even when the save stops at a missing name.
        m_saving = true;
        save();
        m_saving = false;
    }
    platform::StorePlacement(this, m_services.settings, kPlacementName);
    QDialog::done(result);
}

bool frmRegist100::cellKey(int index, QKeyEvent* event)
{
    const int key = event->key();
    // With Shift, Ctrl or Alt held, the arrow keys fall through to the box as normal cursor moves.
    const bool modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Right && !modifiers)) {
        // The name cell is left as typed; a value cell's text is replaced by EvaluateCellText's
        // result before moving on, so Right evaluates too.
        if (index > 0) {
            QLineEdit* box = txtGrd[static_cast<size_t>(index)];
            box->setText(platform::ToQt(catalogue::EvaluateCellText(platform::FromQt(box->text()))));
        }
        focusCell(index + 1);
        return true;
    }
    if (key == Qt::Key_Left && !modifiers) {
        // Left stops at the group's leftmost editable cell but is consumed either way, so without
        // modifiers it never moves the text cursor.
        if (index > catalogue::LeftmostCell(m_food.group)) focusCell(index - 1);
        return true;
    }
    return false;
}

void frmRegist100::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F4) {
        close();
        return;
    }
    // Enter and F1 stop here instead of going on to QDialog's default handling.
    if (key == Qt::Key_F1 || key == Qt::Key_Return || key == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

bool frmRegist100::eventFilter(QObject* watched, QEvent* event)
{
    // Only the grid boxes are filtered, and each key press in one of them is resolved here.
    for (int i = 0; i < catalogue::kRegistrationCellCount; ++i) {
        if (watched != txtGrd[static_cast<size_t>(i)]) continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4) {
                close();
                return true;
            }
            if (key->key() == Qt::Key_F1) return true;
            // Keys that cellKey does not take return false and reach the box as usual.
            return cellKey(i, key);
        }
        if (event->type() == QEvent::FocusIn) {
            // After the box's own focus handling.
            QTimer::singleShot(0, txtGrd[static_cast<size_t>(i)], &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
