/*
 * Builds and runs the group tabs and the 48-cell food palette. The constructor makes every tab,
 * cell, mark and scroll-bar widget once, as children of the strip and the sheet; later calls only
 * move, fill or hide them. LoadGrpIcons takes a group's icon list from the food groups, sets the
 * bar's range and fills the cells at the current scroll. scrollChanged then shifts the stored
 * pictures and captions by whole rows, so a one-row move reads only twelve icons. m_scrollMemo
 * holds the row the cells show; it is kept apart from the bar's value, which changes first.
 */
#include "ui/main/FoodPalette.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "foundation/Log.h"
#include "foundation/Paths.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "ui/main/FoodPictures.h"

namespace ui {
namespace {

// Groups share a colour three by three: groups 0 to 2 get the first colour and 3 to 5 the second.
// Any quotient past 6 falls to the default, so group 21, with a quotient of 7, takes the default
// colour.
QColor tabColour(int group)
{
    switch (group / 3) {
    case 0: return QColor(255, 255, 192);
    case 1: return QColor(192, 255, 255);
    case 2: return QColor(192, 255, 192);
    case 3: return QColor(255, 224, 128);
    case 4: return QColor(64, 192, 192);
    case 5: return QColor(64, 192, 128);
    case 6: return QColor(Qt::white);
    default: return QColor(192, 255, 255);
    }
}

QFont tabFont(bool bold)
{
    QFont f(QStringLiteral("メイリオ"), 9);
    // Where Meiryo is missing the display font stands in, not a font without
    // Japanese glyph shapes.
    f.setFamilies({QStringLiteral("メイリオ"), platform::DisplayFont().family()});
    f.setBold(bold);
    return f;
}

// The Window colour only shows because autoFillBackground is switched on; without it the widget
// stays transparent over its parent.
void fill(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

}  // namespace

// The palette is parented to the sheet, so it is deleted with the sheet. Each tab has both a frame
// and a label carrying the filter, so a pointer event on either reaches the window, and TabOf maps
// either widget back to its group.
FoodPalette::FoodPalette(const catalogue::FoodGroups& groups, foundation::Log& log, QWidget* tabStrip, QWidget* sheet,
                         QObject* pointerFilter)
    : QObject(sheet), m_groups(groups), m_log(log), m_tabStrip(tabStrip), m_sheet(sheet)
{
    for (int n = 0; n < catalogue::kGroupCount; ++n) {
        auto* shp = new QFrame(m_tabStrip);
        shp->setObjectName(QStringLiteral("shp_%1").arg(n));
        shp->setFrameShape(QFrame::Box);
        shp->setLineWidth(1);
        fill(shp, tabColour(n));
        auto* lbl = new QLabel(platform::ToQt(std::string(catalogue::GroupCaption(n))), m_tabStrip);
        lbl->setObjectName(QStringLiteral("lblTab_%1").arg(n));
        lbl->setAlignment(Qt::AlignCenter);
        lbl->setFont(tabFont(false));
        fill(lbl, tabColour(n));
        for (QWidget* w : {static_cast<QWidget*>(shp), static_cast<QWidget*>(lbl)}) {
            w->setMouseTracking(true);
            // A food dropped on a tab is copied or moved to that group.
            w->setAcceptDrops(true);
            w->installEventFilter(pointerFilter);
        }
        m_shp[static_cast<size_t>(n)] = shp;
        m_lblTab[static_cast<size_t>(n)] = lbl;
    }

    // The mark lies under the icons, so only its edge shows around a cell.
    m_shpMark = new QFrame(m_sheet);
    m_shpMark->setObjectName(QStringLiteral("shpMark"));
    m_shpMark->setStyleSheet(QStringLiteral("QFrame#shpMark { border: 2px solid rgb(0, 0, 160); }"));
    m_shpMark->resize(36, 36);
    m_line1 = new QFrame(m_sheet);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line2 = new QFrame(m_sheet);
    m_line2->setObjectName(QStringLiteral("Line2"));
    for (QFrame* line : {m_line1, m_line2}) fill(line, QColor(128, 128, 128));
    // The mark and its lines ignore the mouse, so a press on a marked cell still reaches the icon
    // label and its filter.
    for (QWidget* w : {static_cast<QWidget*>(m_shpMark), static_cast<QWidget*>(m_line1), static_cast<QWidget*>(m_line2)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QFont display = platform::DisplayFont();
    for (int c = 0; c < kCells; ++c) {
        auto* img = new QLabel(m_sheet);
        img->setObjectName(QStringLiteral("img_%1").arg(c));
        img->resize(32, 32);
        auto* lbl = new QLabel(m_sheet);
        lbl->setObjectName(QStringLiteral("lbln_%1").arg(c));
        lbl->setFont(display);
        for (QLabel* w : {img, lbl}) {
            w->setMouseTracking(true);
            w->setAcceptDrops(true);
            w->installEventFilter(pointerFilter);
        }
        m_img[static_cast<size_t>(c)] = img;
        m_lbln[static_cast<size_t>(c)] = lbl;
    }
    m_vscroll = new QScrollBar(Qt::Vertical, m_sheet);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    // The range stays 0 to 0 until a group is loaded; steps of 1 make each click move one row of
    // twelve.
    m_vscroll->setRange(0, 0);
    m_vscroll->setSingleStep(1);
    m_vscroll->setPageStep(1);
    connect(m_vscroll, &QScrollBar::valueChanged, this, &FoodPalette::scrollChanged);
    // Markicon needs the mark and the cell widgets, so it runs only after all of them exist.
    Markicon(-1);
    Layout();
}

FoodPalette::~FoodPalette() = default;

QString FoodPalette::CellCaption(const QString& fileName)
{
    // Takes at most three characters, then cuts them at a dot: "ab.ico" gives "ab." and then "ab".
    QString first = fileName.left(3);
    const qsizetype dot = first.indexOf(QLatin1Char('.'));
    return dot < 0 ? first : first.left(dot);
}

int FoodPalette::Scroll() const { return m_vscroll->value(); }

int FoodPalette::ScrollMaximum() const { return m_vscroll->maximum(); }

void FoodPalette::SetScroll(int value) { m_vscroll->setValue(value); }

void FoodPalette::ResetScroll()
{
    // The bar is set without signals, so scrollChanged does not reload any cells. The memo is set
    // to 0 to match, so the next step is counted from row 0.
    setScrollSilently(0);
    m_scrollMemo = 0;
}

void FoodPalette::setScrollSilently(int value)
{
    const QSignalBlocker block(m_vscroll);
    m_vscroll->setValue(value);
}

std::string FoodPalette::FoodAt(int cell) const
{
    if (cell < 0 || cell >= kCells || m_captions[static_cast<size_t>(cell)].isEmpty()) return {};
    // The shown list index is the cell plus twelve per scrolled row: cell 5 at scroll 2 is food
    // 29.
    const long index = static_cast<long>(cell) + static_cast<long>(kColumns) * m_scrollMemo;
    if (index >= static_cast<long>(m_foods.size())) return {};
    return m_foods[static_cast<size_t>(index)].name;
}

QString FoodPalette::Caption(int cell) const
{
    return cell >= 0 && cell < kCells ? m_captions[static_cast<size_t>(cell)] : QString();
}

QPixmap FoodPalette::Picture(int cell) const
{
    return cell >= 0 && cell < kCells ? m_pictures[static_cast<size_t>(cell)] : QPixmap();
}

QWidget* FoodPalette::CellWidget(int cell) const
{
    return cell >= 0 && cell < kCells ? m_img[static_cast<size_t>(cell)] : nullptr;
}

int FoodPalette::CellOf(const QObject* widget) const
{
    for (int c = 0; c < kCells; ++c)
        if (m_img[static_cast<size_t>(c)] == widget || m_lbln[static_cast<size_t>(c)] == widget) return c;
    return -1;
}

int FoodPalette::TabOf(const QObject* widget) const
{
    for (int n = 0; n < catalogue::kGroupCount; ++n)
        if (m_lblTab[static_cast<size_t>(n)] == widget || m_shp[static_cast<size_t>(n)] == widget) return n;
    return -1;
}

void FoodPalette::LoadGrpIcons(int group)
{
    // There are three failure cases. An invalid group does nothing. A missing user-group folder
    // empties the palette but still selects the tab. A missing folder of any other group is only
    // logged, and the tab, folder and cells stay as they were.
    if (!catalogue::IsValidGroup(group)) return;
    const std::filesystem::path folder = m_groups.Folder(group);
    std::error_code ec;
    const bool present = !folder.empty() && std::filesystem::is_directory(folder, ec);
    if (!present && catalogue::IsUserGroup(group)) {
        // The signal is blocked while the range narrows to 0, so scrollChanged cannot run on the
        // old list.
        m_foods.clear();
        {
            const QSignalBlocker block(m_vscroll);
            m_vscroll->setRange(0, 0);
        }
        m_scrollMemo = 0;
        for (int c = 0; c < kCells; ++c) {
            clearCell(c);
            showCell(c);
        }
        selectTab(group);
        m_folder = folder;
        return;
    }
    if (!present) {
        // With no folder configured, the log names the path under the icon root that bears the
        // group's caption.
        const std::filesystem::path shown = folder.empty() ? m_groups.IconRoot() / std::string(catalogue::GroupCaption(group)) : folder;
        m_log.WriteLog("LoadGrpIcons_" + shown.string() + "/ が正しくセットされていません");
        return;
    }
    selectTab(group);
    m_folder = folder;
    m_foods = m_groups.FoodIcons(group);
    {
        const QSignalBlocker block(m_vscroll);
        // The maximum is three rows fewer than the list's whole rows. For example, 100 foods give
        // 8 rows and a maximum of 5, which shows foods 60 to 99 and leaves the remaining cells
        // empty. The signal is blocked so that clamping the old value to the new range does not
        // scroll the old list.
        m_vscroll->setRange(0, std::max(0, FoodCount() / kColumns - 3));
    }
    // The cells show whatever value the bar keeps after the clamp. A new group therefore starts at
    // the previous group's scroll unless ResetScroll ran first.
    m_scrollMemo = m_vscroll->value();
    fillCells();
}

void FoodPalette::fillCells()
{
    for (int c = 0; c < kCells; ++c) {
        loadCell(c, c + kColumns * m_scrollMemo);
        showCell(c);
    }
}

void FoodPalette::loadCell(int cell, int listIndex)
{
    if (listIndex < 0 || listIndex >= FoodCount()) {
        clearCell(cell);
        return;
    }
    // The listed file itself: its name may hold more than the food's name.
    const catalogue::FoodGroups::FoodIcon& icon = m_foods[static_cast<size_t>(listIndex)];
    m_captions[static_cast<size_t>(cell)] = CellCaption(platform::ToQt(icon.file.filename()));
    // Counted before the read, so a file that yields no picture still counts as a read.
    ++m_iconReads;
    m_pictures[static_cast<size_t>(cell)] = ReadFoodIcon(icon.file);
}

void FoodPalette::clearCell(int cell)
{
    m_captions[static_cast<size_t>(cell)].clear();
    m_pictures[static_cast<size_t>(cell)] = QPixmap();
}

void FoodPalette::showCell(int cell)
{
    const QPixmap& picture = m_pictures[static_cast<size_t>(cell)];
    QLabel* img = m_img[static_cast<size_t>(cell)];
    if (picture.isNull()) img->clear();
    else img->setPixmap(picture);
    m_lbln[static_cast<size_t>(cell)]->setText(m_captions[static_cast<size_t>(cell)]);
}

void FoodPalette::scrollChanged(int value)
{
    // A value whose first row would start past the list's end is silently put back to the shown
    // row. For example, with 30 foods, a value of 3 would start at food 36.
    if (FoodCount() < value * kColumns) {
        setScrollSilently(m_scrollMemo);
        return;
    }
    // With fewer than 48 foods every food is already shown, so nothing moves.
    if (value == m_scrollMemo || FoodCount() < kCells) return;
    const int step = value - m_scrollMemo;
    // A jump of two or more rows reloads the group at the bar's new value and reads all 48 icons.
    if (std::abs(step) >= 2) {
        LoadGrpIcons(m_group);
    } else if (step == 1) {
        // The rows move up: 36 cells keep their loaded pictures, the bottom row is read.
        std::rotate(m_pictures.begin(), m_pictures.begin() + kColumns, m_pictures.end());
        std::rotate(m_captions.begin(), m_captions.begin() + kColumns, m_captions.end());
        m_scrollMemo = value;
        // Only the new bottom row is read: at value 2, cell 36 shows food 60.
        for (int c = kCells - kColumns; c < kCells; ++c) loadCell(c, kColumns * value + c);
        for (int c = 0; c < kCells; ++c) showCell(c);
    } else {
        // The reverse rotation moves cells 0 to 35 into 12 to 47, so only the top row is read.
        std::rotate(m_pictures.rbegin(), m_pictures.rbegin() + kColumns, m_pictures.rend());
        std::rotate(m_captions.rbegin(), m_captions.rbegin() + kColumns, m_captions.rend());
        m_scrollMemo = value;
        for (int c = 0; c < kColumns; ++c) loadCell(c, kColumns * value + c);
        for (int c = 0; c < kCells; ++c) showCell(c);
    }
    m_scrollMemo = value;
    // Foods have moved under the mark, so it is hidden rather than left on another food.
    Markicon(-1);
}

bool FoodPalette::LoadMarkIcon(int group, const std::string& food)
{
    LoadGrpIcons(group);
    // The group stays unselected when its non-user folder is missing; the food then cannot be
    // shown.
    if (m_group != group) return false;
    auto it = std::find_if(m_foods.begin(), m_foods.end(),
                           [&](const catalogue::FoodGroups::FoodIcon& icon) { return foundation::EqualsNoCase(icon.name, food); });
    if (it == m_foods.end()) return false;
    const int index = static_cast<int>(it - m_foods.begin());
    // Picks the smallest scroll that brings the food into the bottom row. Index 50 gives (50 - 48)
    // / 12 + 1 = 1, which shows foods 12 to 59 with food 50 in cell 38.
    const int scroll = index < kCells ? 0 : (index - kCells) / kColumns + 1;
    if (scroll != m_scrollMemo) {
        setScrollSilently(scroll);
        // The bar is read back because setValue clamps to the range. If it was clamped, the cell
        // number can fall outside 0..47, and Markicon then hides the mark.
        m_scrollMemo = m_vscroll->value();
        fillCells();
    }
    Markicon(index - kColumns * m_scrollMemo);
    return true;
}

void FoodPalette::selectTab(int group)
{
    // On the first call m_group is -1, so there is no previous tab to unbold.
    if (m_group >= 0 && m_group != group) {
        m_lblTab[static_cast<size_t>(m_group)]->setFont(tabFont(false));
    }
    m_group = group;
    m_lblTab[static_cast<size_t>(group)]->setFont(tabFont(true));
    // Layout reruns because the selected tab stands 3 pixels higher than the others.
    Layout();
}

void FoodPalette::Markicon(int n)
{
    m_marked = n >= 0 && n < kCells ? n : -1;
    if (m_marked < 0) {
        m_shpMark->hide();
        m_line1->hide();
        m_line2->hide();
        return;
    }
    const QPoint icon = m_img[static_cast<size_t>(m_marked)]->pos();
    // The square sits 2 pixels outside the icon on every side. The two grey one-pixel lines run
    // down its left and along its top, one pixel outside the icon.
    m_shpMark->setGeometry(icon.x() - 2, icon.y() - 2, 36, 36);
    m_line1->setGeometry(icon.x() - 1, icon.y() - 2, 1, 34);
    m_line2->setGeometry(icon.x() - 2, icon.y() - 1, 34, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_shpMark), static_cast<QWidget*>(m_line1), static_cast<QWidget*>(m_line2)}) {
        w->show();
    }
    m_shpMark->lower();
}

void FoodPalette::Layout()
{
    // Tabs: two rows of eleven; the selected one stands 3 pixels higher.
    const int w = (m_tabStrip->width() - 4) / 11;
    // A 664-pixel strip makes each tab (664 - 4) / 11 = 60 wide; group 13 lands in the second row
    // at x = 60 x 2 + 2 = 122.
    const int h = (m_tabStrip->height() - 4) / 2;
    for (int n = 0; n < catalogue::kGroupCount; ++n) {
        const int x = w * (n % 11) + 2;
        const int y = h * (n / 11) + 4 - (n == m_group ? 3 : 0);
        m_shp[static_cast<size_t>(n)]->setGeometry(x, y, std::max(1, w - 2), std::max(1, h - 5));
        m_lblTab[static_cast<size_t>(n)]->setGeometry(x + 1, y + 1, std::max(1, w - 4), std::max(1, h - 8));
    }

    const int W = m_sheet->width();
    const int H = m_sheet->height();
    const int barWidth = m_vscroll->sizeHint().width();
    m_vscroll->setGeometry(W - barWidth, 1, barWidth, std::max(1, H - 2));
    // Columns share the width left of the bar, at least 32 pixels each. A 600-pixel sheet with a
    // 17-pixel bar gives (600 - 17 - 4) / 12 = 48.
    const int cw = std::max(32, (W - barWidth - 4) / kColumns);
    // Each row is the height divided by 4.2, rounded row by row: H = 210 gives tops 0, 50, 100 and
    // 150.
    const double rh = H / 4.2;
    const int captionHeight = QFontMetrics(m_lbln[0]->font()).height();
    for (int c = 0; c < kCells; ++c) {
        const int r = c / kColumns;
        const int k = c % kColumns;
        const int top = static_cast<int>(std::lround(r * rh));
        m_img[static_cast<size_t>(c)]->setGeometry(8 + k * cw, 4 + top, 32, 32);
        m_lbln[static_cast<size_t>(c)]->setGeometry(2 + k * cw, 38 + top, std::max(1, W / kColumns), captionHeight);
    }
    // The cells may have moved, so the mark is placed again on the same cell.
    Markicon(m_marked);
}

}  // namespace ui
