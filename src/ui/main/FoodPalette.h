#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/FoodGroup.h"

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace foundation {
class Log;
}

namespace ui {

// The group tabs and the food palette under the meal sheets: 22 tabs in two
// rows of 11 on the tab strip, and 48 cells (4 rows of 12, each an icon `img`
// with a caption `lbln`) on the palette sheet, showing the foods of the
// selected group scrolled by whole rows with the bar `VScroll1`.
//
// The palette owns the list of the group's icon files, the pictures and
// captions of the cells, the scroll position and the selection mark. The main
// window handles the pointer on the cells and tabs: it is given as
// `pointerFilter` and installed as event filter on every cell and tab widget.
class FoodPalette final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodPalette)

public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 4;
    static constexpr int kCells = kColumns * kRows;

    FoodPalette(const catalogue::FoodGroups& groups, foundation::Log& log, QWidget* tabStrip, QWidget* sheet,
                QObject* pointerFilter);
    ~FoodPalette() override;

    // Loads the palette of group g at the present scroll position and selects
    // its tab. A missing user group folder (User1..User4) empties the palette;
    // a missing folder of another group is logged ("LoadGrpIcons_" + folder +
    // " が正しくセットされていません") and leaves the palette as it was.
    void LoadGrpIcons(int group);
    // Marks cell n with the selection frame; -1 hides the mark.
    void Markicon(int n);
    // Shows group g scrolled so that `food` (without regard to case) is
    // visible, and marks it. False when the group has no such food.
    bool LoadMarkIcon(int group, const std::string& food);

    // The scroll bar's value (rows scrolled) and range. Setting the value runs
    // the scroll rules as if the user had moved the bar.
    int Scroll() const;
    void SetScroll(int value);
    int ScrollMaximum() const;
    // Back to the first row without loading anything (a new tab is chosen).
    void ResetScroll();

    int SelectedGroup() const { return m_group; }
    const std::filesystem::path& Folder() const { return m_folder; }
    int MarkedCell() const { return m_marked; }
    // The food shown in a cell (list index 12 x scroll + cell); empty for an
    // empty cell or a number outside 0..47.
    std::string FoodAt(int cell) const;
    bool HoldsFood(int cell) const { return !FoodAt(cell).empty(); }
    QString Caption(int cell) const;
    QPixmap Picture(int cell) const;
    int FoodCount() const { return static_cast<int>(m_foods.size()); }
    QWidget* CellWidget(int cell) const;

    // The cell of an `img` or `lbln` widget, the group of a tab widget; -1
    // for any other object.
    int CellOf(const QObject* widget) const;
    int TabOf(const QObject* widget) const;

    // Lays the tabs and cells out for the present sizes of strip and sheet.
    void Layout();

    // Icon files read since the palette was made (one per picture loaded).
    long long IconReads() const { return m_iconReads; }

    // The caption of a palette cell for an icon file name: its first three
    // characters, or only those before a "." among them.
    static QString CellCaption(const QString& fileName);

private:
    void scrollChanged(int value);
    void selectTab(int group);
    void fillCells();
    void loadCell(int cell, int listIndex);
    void clearCell(int cell);
    void showCell(int cell);
    void setScrollSilently(int value);

    const catalogue::FoodGroups& m_groups;
    foundation::Log& m_log;
    QWidget* m_tabStrip;
    QWidget* m_sheet;

    std::array<QFrame*, catalogue::kGroupCount> m_shp{};
    std::array<QLabel*, catalogue::kGroupCount> m_lblTab{};
    std::array<QLabel*, kCells> m_img{};
    std::array<QLabel*, kCells> m_lbln{};
    QScrollBar* m_vscroll = nullptr;
    QFrame* m_shpMark = nullptr;
    QFrame* m_line1 = nullptr;
    QFrame* m_line2 = nullptr;

    // The cells' content, row by row: a one-row scroll moves 36 of them and
    // reads only the 12 icons of the new row.
    std::array<QPixmap, kCells> m_pictures;
    std::array<QString, kCells> m_captions;

    int m_group = -1;  // the selected tab; none at first
    std::filesystem::path m_folder;
    std::vector<catalogue::FoodGroups::FoodIcon> m_foods;  // the group's "*.ico" files, by file name
    int m_scrollMemo = 0;              // the scroll value the cells show
    int m_marked = -1;
    long long m_iconReads = 0;
};

}  // namespace ui
