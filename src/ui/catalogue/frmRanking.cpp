/*
 * Implements the ranking window, which shows the foods scoring highest for nutrient eNo in a
 * FoodIconGrid with a status line. Load restores the placement, titles the window and ranks the
 * foods. It keeps the first kRankingShown of them in m_entries and gives their FoodRefs to the
 * grid in the same order, so cell i is rank i + 1. Hovering a cell writes its RankText to both the
 * status line and the icon's tooltip. A right release emits ingredientSearch and closes the
 * window. The caption is spoken through a single-shot 100 ms timer, which closeEvent stops.
 */
#include "ui/catalogue/frmRanking.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "ui/catalogue/FoodIconGrid.h"

namespace ui {
namespace {

constexpr int kColumns = 12;
constexpr int kRows = 10;
const QSize kCell(40, 40);

}  // namespace

frmRanking::frmRanking(const MainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_services(services), m_groups(services.groups)
{
    setObjectName(QStringLiteral("frmRanking"));
    const int width = kColumns * kCell.width() + 16;
    const int height = kRows * kCell.height() + 8;
    // The grid is 10 * 40 + 8 = 408 pixels high; the extra 28 pixels hold the status line placed
    // at height + 4.
    setFixedSize(width, height + 28);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_grid = new FoodIconGrid(this, m_groups, {kColumns * kRows, kColumns, kCell, QPoint(8, 4), false});
    connect(m_grid, &FoodIconGrid::pressed, this, [this](int, const catalogue::FoodRef& f) { Q_EMIT foodPressed(f); });
    connect(m_grid, &FoodIconGrid::dragStarting, this,
            [this](int, const catalogue::FoodRef& f) { Q_EMIT dragStarting(f); });
    connect(m_grid, &FoodIconGrid::chosen, this, [this](int, const catalogue::FoodRef& f) { Q_EMIT foodChosen(f); });
    connect(m_grid, &FoodIconGrid::rightReleased, this, [this](int, const catalogue::FoodRef& f) {
        Q_EMIT ingredientSearch(f);
        close();
    });
    // The food argument is unused: RankText looks the cell up in m_entries by its index.
    connect(m_grid, &FoodIconGrid::hovered, this, [this](int cell, const catalogue::FoodRef&) {
        const QString text = RankText(cell);
        lblSys->setText(text);
        if (QLabel* img = m_grid->Picture(cell)) img->setToolTip(text);
    });

    lblSys = new QLabel(QString::fromUtf8(kInitialStatus), this);
    lblSys->setObjectName(QStringLiteral("lblSys"));
    lblSys->setFont(platform::DisplayFont());
    lblSys->setGeometry(8, height + 4, width - 16, 20);

    m_speakTimer = new QTimer(this);
    m_speakTimer->setSingleShot(true);
    m_speakTimer->setInterval(100);
    connect(m_speakTimer, &QTimer::timeout, this,
            [this] { m_services.speech.SpeakText(platform::FromQt(windowTitle())); });
}

frmRanking::~frmRanking() = default;

void frmRanking::Load()
{
    platform::RestorePlacement(this, m_services.settings, "Ranking");
    setWindowTitle(platform::ToQt(std::string(catalogue::RankingNutrientWord(eNo))) + QStringLiteral("が多い食品です"));
    lblSys->setText(QString::fromUtf8(kInitialStatus));
    m_entries = catalogue::RankFoods(m_groups, eNo);
    // Trimming m_entries itself, not only the grid's list, keeps Entries() and RankText limited to
    // the foods shown.
    if (m_entries.size() > catalogue::kRankingShown) m_entries.resize(catalogue::kRankingShown);
    std::vector<catalogue::FoodRef> foods;
    for (const catalogue::RankingEntry& e : m_entries) foods.push_back(e.food);
    m_grid->SetFoods(std::move(foods));
    show();
    raise();
    activateWindow();
    m_speakTimer->start();
}

QString frmRanking::RankText(int i) const
{
    // A cell beyond the ranked entries gives an empty text, which blanks the status line on hover.
    if (i < 0 || i >= static_cast<int>(m_entries.size())) return {};
    const catalogue::RankingEntry& e = m_entries[static_cast<std::size_t>(i)];
    // Ranks are 1-based: i = 0 gives "1位 " followed by the name, the group caption and the score
    // as a whole number with the nutrient's unit.
    return platform::ToQt(foundation::FormatNumber(i + 1, "0") + "位 " + e.food.name + " (" +
                          std::string(catalogue::GroupCaption(e.food.group)) + ") " +
                          foundation::FormatNumber(e.score, "0") + std::string(catalogue::RankingUnit(eNo)));
}

void frmRanking::keyPressEvent(QKeyEvent* event)
{
    // F1 is swallowed; every key other than Esc and F1 goes to QWidget.
    if (event->key() == Qt::Key_Escape) close();
    else if (event->key() != Qt::Key_F1) QWidget::keyPressEvent(event);
}

void frmRanking::closeEvent(QCloseEvent* event)
{
    m_speakTimer->stop();
    platform::StorePlacement(this, m_services.settings, "Ranking");
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

}  // namespace ui
