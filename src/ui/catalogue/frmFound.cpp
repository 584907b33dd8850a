/*
 * Implements the search-results window: a FoodIconGrid of up to 96 catalogue foods above a list of
 * composition-table foods with an add button. The constructor forwards grid signals as
 * foodPressed, dragStarting and foodChosen, which also closes the window, and fills an icon's
 * tooltip from TipOf on hover. ShowResults replaces the grid's foods and m_table and rebuilds the
 * list so that row i matches m_table[i]. It then shows the window and speaks the caption after a
 * 100 ms timer. AddTableFood writes a table food into its group, then removes that row from both
 * m_table and the list to keep them in step.
 */
#include "ui/catalogue/frmFound.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodMaintenance.h"
#include "catalogue/FoodName.h"
#include "catalogue/TableSearch.h"
#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "ui/catalogue/FoodIconGrid.h"
#include "ui/catalogue/TableFoodIcon.h"

namespace ui {
namespace {

// 12 columns by 8 rows give the grid its 96 cells; the window's size is derived from these and
// kCell.
constexpr int kColumns = 12;
constexpr int kRows = 8;
const QSize kCell(42, 48);

QString tableLine(const catalogue::TableFood& food)
{
    // One list row: the name, the group caption in brackets and the energy formatted with the
    // pattern "0", so a whole number before the fixed "kcal/100g".
    return platform::ToQt(food.Name()) + QStringLiteral("　［") +
           platform::ToQt(std::string(catalogue::GroupCaption(food.group))) + QStringLiteral("］　") +
           platform::ToQt(foundation::FormatSingle(food.Values()[catalogue::kEnergy], "0")) +
           QStringLiteral("kcal/100g");
}

// The table's own name and number, for the tooltip.
QString tableTip(const catalogue::TableFood& food)
{
    return platform::ToQt(food.tableName) + QStringLiteral("（食品番号 ") + platform::ToQt(food.number) +
           QStringLiteral("）");
}

}  // namespace

frmFound::frmFound(const MainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_services(services), m_groups(services.groups)
{
    setObjectName(QStringLiteral("frmFound"));
    setWindowTitle(QStringLiteral("検索結果"));
    // The grid takes 12 * 42 + 16 = 520 by 8 * 48 + 8 = 392 pixels; the extra 150 pixels below
    // hold the label, the list and the button.
    const int gridWidth = kColumns * kCell.width() + 16;
    const int gridHeight = kRows * kCell.height() + 8;
    setFixedSize(gridWidth, gridHeight + 150);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_grid = new FoodIconGrid(this, m_groups, {kColumns * kRows, kColumns, kCell, QPoint(8, 4), true});
    connect(m_grid, &FoodIconGrid::pressed, this, [this](int, const catalogue::FoodRef& f) { Q_EMIT foodPressed(f); });
    connect(m_grid, &FoodIconGrid::dragStarting, this,
            [this](int, const catalogue::FoodRef& f) { Q_EMIT dragStarting(f); });
    connect(m_grid, &FoodIconGrid::chosen, this, [this](int, const catalogue::FoodRef& f) {
        Q_EMIT foodChosen(f);
        close();
    });
    // Tooltips are built on hover rather than when results are set, so each composition read
    // happens only when the pointer reaches that icon.
    connect(m_grid, &FoodIconGrid::hovered, this, [this](int cell, const catalogue::FoodRef& f) {
        if (QLabel* img = m_grid->Picture(cell)) img->setToolTip(TipOf(f));
    });

    const QFont display = platform::DisplayFont();
    lblTable = new QLabel(
        QStringLiteral("日本食品標準成分表2020年版（八訂）（文部科学省）の食品：選んで「グループに追加」"), this);
    lblTable->setObjectName(QStringLiteral("lblTable"));
    lblTable->setFont(display);
    lblTable->setGeometry(8, gridHeight + 2, gridWidth - 16, 18);
    lstTable = new QListWidget(this);
    lstTable->setObjectName(QStringLiteral("lstTable"));
    lstTable->setFont(display);
    lstTable->setGeometry(8, gridHeight + 22, gridWidth - 16, 92);
    connect(lstTable, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AddTableFood(lstTable->row(item)); });
    cmdAdd = new QPushButton(QStringLiteral("グループに追加"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setFont(display);
    cmdAdd->setGeometry(gridWidth - 8 - 120, gridHeight + 120, 120, 24);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { AddTableFood(lstTable->currentRow()); });

    m_speakTimer = new QTimer(this);
    m_speakTimer->setSingleShot(true);
    m_speakTimer->setInterval(100);
    // Single-shot and restarted by each ShowResults, so quick repeated shows speak the caption
    // once, 100 ms after the last one.
    connect(m_speakTimer, &QTimer::timeout, this,
            [this] { m_services.speech.SpeakText(platform::FromQt(windowTitle())); });
}

frmFound::~frmFound() = default;

void frmFound::ShowResults(const QString& caption, std::vector<catalogue::FoodRef> foods,
                           std::vector<catalogue::TableFood> tableFoods)
{
    // Placement is restored only while the window is hidden, so refreshing results that are
    // already visible keeps the window where the user put it.
    if (!isVisible()) platform::RestorePlacement(this, m_services.settings, "Found");
    setWindowTitle(caption);
    m_grid->SetFoods(std::move(foods));
    m_table = std::move(tableFoods);
    lstTable->clear();
    for (const catalogue::TableFood& food : m_table) {
        auto* item = new QListWidgetItem(tableLine(food), lstTable);
        item->setToolTip(tableTip(food));
    }
    // Preselecting row 0 lets cmdAdd work without a click; with no table foods the label, list and
    // button are disabled.
    if (!m_table.empty()) lstTable->setCurrentRow(0);
    const bool anyTable = !m_table.empty();
    lblTable->setEnabled(anyTable);
    lstTable->setEnabled(anyTable);
    cmdAdd->setEnabled(anyTable);
    show();
    raise();
    activateWindow();
    m_speakTimer->start();
}

QString frmFound::TipOf(const catalogue::FoodRef& food) const
{
    // The energy comes from the food's composition line and is formatted with "0", giving a whole
    // number before "Kcal".
    const catalogue::CompositionLine line = catalogue::ReadComposition(m_groups, food);
    return platform::ToQt(food.name) + QStringLiteral(" (") +
           platform::ToQt(std::string(catalogue::GroupCaption(food.group))) + QStringLiteral(") ") +
           platform::ToQt(foundation::FormatNumber(line.Number(catalogue::kFieldEnergy), "0")) +
           QStringLiteral("Kcal");
}

bool frmFound::AddTableFood(int i)
{
    // Out-of-range rows add nothing, including the -1 that currentRow returns when nothing is
    // selected.
    if (i < 0 || i >= static_cast<int>(m_table.size())) return false;
    // The entry is copied, not referenced, because it is erased from m_table below while food is
    // still needed for the signal.
    const catalogue::TableFood food = m_table[static_cast<std::size_t>(i)];
    std::string name = food.Name();
    // A name already in the group's folder prompts for another; a cancelled or empty answer
    // abandons the add.
    if (catalogue::FoodExists(m_groups.Folder(food.group), name)) {
        const std::optional<std::string> other = m_services.dialogs.Input(
            "「" + std::string(catalogue::GroupCaption(food.group)) +
                "」には同名の食品があります。新しい食品名を入力してください。",
            "食品の追加", name);
        if (!other || other->empty()) return false;
        name = *other;
    }
    const catalogue::MaintenanceResult result =
        catalogue::AddTableFood(m_groups, food, name, food.group, TableFoodIconBytes(name, food.group));
    if (!result.ok()) {
        // A taken name is only spoken, while other failures show a message box; in both cases the
        // row stays in the list.
        if (result.status == catalogue::MaintenanceStatus::Taken) m_services.speech.SpeakText(result.message);
        else m_services.dialogs.Message(result.message);
        return false;
    }
    m_table.erase(m_table.begin() + i);
    // takeItem removes the row and hands ownership back, hence the delete; removing the same index
    // keeps the list aligned with m_table.
    delete lstTable->takeItem(i);
    cmdAdd->setEnabled(!m_table.empty());
    m_services.speech.SpeakText("追加しました");
    Q_EMIT tableFoodAdded(catalogue::FoodRef{food.group, name});
    return true;
}

void frmFound::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        // escaped is emitted before close(), so listeners receive it ahead of closed from
        // closeEvent.
        Q_EMIT escaped();
        close();
        return;
    case Qt::Key_F1: return;
    default: QWidget::keyPressEvent(event);
    }
}

void frmFound::closeEvent(QCloseEvent* event)
{
    // Stopping the timer keeps the caption from being spoken when the window closes within 100 ms
    // of showing.
    m_speakTimer->stop();
    platform::StorePlacement(this, m_services.settings, "Found");
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

}  // namespace ui
