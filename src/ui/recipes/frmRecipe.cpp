/*
 * A recipe editor for one dish: the dish's icon, a row of 17 totals, a grid of ingredient slots
 * (picture, quantity box, name) and a free text for the method. load() reads the recipe into
 * m_recipe, drawSlot paints each slot and recompute() has recipes::ComputeTotals fill the totals
 * row. Foods dragged in are taken from the shown day's CurrentFood, which each drag out of this
 * window also sets before it starts. save() copies the boxes and text back into m_recipe before
 * recipes::SaveRecipe. m_readOnly blocks every write, and m_closing stops saving once the window
 * has saved or must not save.
 */
#include "ui/recipes/frmRecipe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "catalogue/CompositionFile.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/InputModes.h"
#include "recipes/DishFile.h"
#include "ui/common/FoodDrag.h"
#include "ui/common/ToolWindow.h"
#include "ui/main/FoodPictures.h"

namespace ui {
namespace {

// Height of the caption strip; the command labels and the title sit 2 px below its top and are 4
// px shorter.
constexpr int kStripHeight = 24;
// Slots fill the sheet column by column: slot k is in column k / kRows and row k % kRows, so slot
// 7 is column 1, row 1.
constexpr int kRows = 6;
constexpr int kColumns = 3;
// One totals column per comma-ended field of kTotalsHeader, each showing Totals[i].
constexpr int kTotalCount = 17;
// Carries a slot's quantity when it is dragged to another slot; a drag from anywhere else lacks
// it, so the dropped slot starts with an empty quantity.
const QString kRecipeQuantityMimeType = QStringLiteral("application/x-nemlo-recipe-quantity");
constexpr std::string_view kTotalsHeader = "ｶﾛﾘｰ,蛋白,脂質,炭水,ｶﾙｼｳ, 鉄, A, B1, B2, C,重量,繊維,塩分,ｶﾘｳﾑ,ｺﾚｽﾃ,水分, ﾌﾟﾘﾝ,";

// Returns field i of a comma-separated list by skipping i commas. For "a,b,c," and i = 1, start
// becomes 2, the next comma is at 3, and the one-character field "b" is returned. Callers pass i
// below the number of fields.
QString fieldOf(std::string_view list, int i)
{
    size_t start = 0;
    for (int n = 0; n < i; ++n) start = list.find(',', start) + 1;
    return platform::ToQt(std::string(list.substr(start, list.find(',', start) - start)));
}

// The amount a meal sheet records for an ingredient: its grams, or the
// number of icons a fraction or percentage stands for.
std::string mealAmountOf(const recipes::IngredientSlot& slot)
{
    // A fraction or percentage (half- or full-width %) is turned into a factor of the one-icon
    // weight and written as an amount of icons.
    const std::string& q = slot.Quantity;
    if (q.find('/') != std::string::npos || q.find('%') != std::string::npos || q.find("％") != std::string::npos)
        return nutrition::AmountText(recipes::QuantityFactor(q, slot.OneIcon[catalogue::kWeight]));
    // Otherwise the leading number counts as grams, sign dropped: "-50" gives "50g", and a
    // quantity without a number, or with 0, gives "1".
    double grams = std::abs(foundation::LeadingNumber(q));
    return grams > 0 ? foundation::NumberText(grams) + "g" : std::string("1");
}

}  // namespace

// Controls must exist before layoutControls places them and before load fills them; the window
// deletes itself when closed.
frmRecipe::frmRecipe(const MainServices& services, catalogue::FoodRef dish, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_services(services), m_dish(std::move(dish))
{
    setObjectName(QStringLiteral("frmRecipe"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(platform::ToQt(m_dish.name));
    resize(780, 540);
    buildControls();
    layoutControls();
    load();
}

frmRecipe::~frmRecipe() = default;

// Each control that takes clicks, drags or keys has this window as its event filter, so
// eventFilter decides what happens.
void frmRecipe::buildControls()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette strip = Picture1->palette();
    strip.setColor(QPalette::Window, QColor(160, 96, 48));
    strip.setColor(QPalette::WindowText, Qt::white);
    Picture1->setPalette(strip);
    MoveWindowByStrip(Picture1);
    lblSave = CommandLabel(Picture1, QStringLiteral("保存"), "lblSave", [this] { SaveCommand(); });
    lblView = CommandLabel(Picture1, QStringLiteral("表示"), "lblView", [this] { ViewCommand(); });
    lblQuit = CommandLabel(Picture1, QStringLiteral("終了"), "lblQuit", [this] { close(); });
    Image1 = CloseImage(Picture1, [this] { close(); });
    auto* title = new QLabel(platform::ToQt(m_dish.name) + QStringLiteral(" のレシピ"), Picture1);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(platform::DisplayFont());
    title->setGeometry(180, 2, 360, kStripHeight - 4);
    // Presses on the title go through to the strip beneath it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    picFood = new QLabel(this);
    picFood->setObjectName(QStringLiteral("picFood"));
    picFood->setFrameShape(QFrame::Panel);
    picFood->setFrameShadow(QFrame::Sunken);
    picFood->setAlignment(Qt::AlignCenter);
    picFood->setCursor(Qt::OpenHandCursor);
    // Pressing and moving on the dish icon starts a drag of the whole dish.
    picFood->installEventFilter(this);

    picGrd = new QWidget(this);
    picGrd->setObjectName(QStringLiteral("picGrd"));
    picGrd->setAcceptDrops(true);
    picGrd->installEventFilter(this);
    // Header and value labels accept drops only so that a food dropped on them is answered with a
    // message rather than ignored.
    for (int i = 0; i < kTotalCount; ++i) {
        auto* head = new QLabel(fieldOf(kTotalsHeader, i), picGrd);
        head->setObjectName(QStringLiteral("lblHead_%1").arg(i));
        head->setFont(platform::DisplayFont());
        head->setAlignment(Qt::AlignCenter);
        head->setFrameShape(QFrame::Box);
        head->installEventFilter(this);
        head->setAcceptDrops(true);
        lblHead[static_cast<size_t>(i)] = head;
        auto* value = new QLabel(picGrd);
        value->setObjectName(QStringLiteral("lblGrd_%1").arg(i));
        value->setFont(platform::DisplayFont());
        value->setAlignment(Qt::AlignCenter);
        value->setFrameShape(QFrame::Box);
        value->setAutoFillBackground(true);
        QPalette white = value->palette();
        white.setColor(QPalette::Window, Qt::white);
        value->setPalette(white);
        value->installEventFilter(this);
        value->setAcceptDrops(true);
        lblGrd[static_cast<size_t>(i)] = value;
    }

    picSheet = new QWidget(this);
    picSheet->setObjectName(QStringLiteral("picSheet"));
    picSheet->setAcceptDrops(true);
    picSheet->installEventFilter(this);
    for (int k = 0; k < recipes::kIngredientCount; ++k) {
        auto* picture = new QLabel(picSheet);
        picture->setObjectName(QStringLiteral("picf_%1").arg(k));
        picture->setFrameShape(QFrame::Panel);
        picture->setFrameShadow(QFrame::Sunken);
        picture->setAlignment(Qt::AlignCenter);
        picture->setWordWrap(true);
        picture->setAutoFillBackground(true);
        QPalette white = picture->palette();
        white.setColor(QPalette::Window, Qt::white);
        picture->setPalette(white);
        picture->setAcceptDrops(true);
        picture->installEventFilter(this);
        picf[static_cast<size_t>(k)] = picture;

        auto* box = new QLineEdit(picSheet);
        box->setObjectName(QStringLiteral("txtf_%1").arg(k));
        box->setFont(platform::DisplayFont());
        box->setAlignment(Qt::AlignRight);
        // Quantities are typed in plain digits.
        platform::MarkNumberBox(box);
        box->setAcceptDrops(true);
        box->installEventFilter(this);
        // textEdited fires on typing, not on setText, so redrawing a slot never writes back into
        // m_recipe; the status line only reports after load has finished.
        connect(box, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            recipes::IngredientSlot& slot = m_recipe.Slots[static_cast<size_t>(k)];
            slot.Quantity = platform::FromQt(text);
            if (m_opened) setStatus(platform::ToQt(slot.FoodName) + QLatin1Char(' ') + text);
        });
        txtf[static_cast<size_t>(k)] = box;

        auto* name = new QLabel(picSheet);
        name->setObjectName(QStringLiteral("lblName_%1").arg(k));
        name->setFont(platform::DisplayFont());
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblName[static_cast<size_t>(k)] = name;
    }

    txtRecipe = new QPlainTextEdit(this);
    txtRecipe->setObjectName(QStringLiteral("txtRecipe"));
    txtRecipe->setFont(platform::DisplayFont());
    txtRecipe->setPlaceholderText(QStringLiteral("作り方"));
    platform::MarkTextBox(txtRecipe);
    txtRecipe->installEventFilter(this);
    // Drops on a plain text edit arrive at its viewport, which is why dropEvent compares against
    // the viewport.
    txtRecipe->viewport()->installEventFilter(this);

    lblSys = new QLabel(this);
    lblSys->setObjectName(QStringLiteral("lblSys"));
    lblSys->setFont(platform::DisplayFont());
}

// Places every control from the current size; runs again on each resize.
void frmRecipe::layoutControls()
{
    const int w = width();
    Picture1->setGeometry(0, 0, w, kStripHeight);
    lblSave->setGeometry(8, 2, 48, kStripHeight - 4);
    lblView->setGeometry(60, 2, 48, kStripHeight - 4);
    lblQuit->setGeometry(112, 2, 48, kStripHeight - 4);
    Image1->move(w - 22, (kStripHeight - 16) / 2);
    picFood->setGeometry(8, kStripHeight + 8, 44, 44);
    picGrd->setGeometry(60, kStripHeight + 8, w - 68, 44);
    // Columns have a fractional width so the 17 cells fill the row exactly: at 712 px each is
    // 41.88, so column 0 spans 0–41 and column 1 spans 41–83, widths of 41 or 42.
    const double column = picGrd->width() / static_cast<double>(kTotalCount);
    for (int i = 0; i < kTotalCount; ++i) {
        const int left = static_cast<int>(i * column);
        const int right = static_cast<int>((i + 1) * column);
        lblHead[static_cast<size_t>(i)]->setGeometry(left, 0, right - left, 22);
        lblGrd[static_cast<size_t>(i)]->setGeometry(left, 22, right - left, 22);
    }
    const int sheetTop = kStripHeight + 60;
    picSheet->setGeometry(8, sheetTop, w - 16, kRows * 48);
    const int cellWidth = picSheet->width() / kColumns;
    for (int k = 0; k < recipes::kIngredientCount; ++k) {
        // Each cell is 48 px high: a 40 px picture with a 4 px margin, then the box and the name
        // at y + 12.
        const int x = (k / kRows) * cellWidth;
        const int y = (k % kRows) * 48;
        picf[static_cast<size_t>(k)]->setGeometry(x + 4, y + 4, 40, 40);
        txtf[static_cast<size_t>(k)]->setGeometry(x + 50, y + 12, 64, 24);
        lblName[static_cast<size_t>(k)]->setGeometry(x + 120, y + 12, cellWidth - 124, 24);
    }
    const int textTop = sheetTop + kRows * 48 + 8;
    // The method text takes the height left over above the 24 px status line.
    txtRecipe->setGeometry(8, textTop, w - 16, height() - textTop - 34);
    lblSys->setGeometry(8, height() - 28, w - 16, 24);
}

void frmRecipe::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// Restores the stored placement on the first show only, as m_placed records.
void frmRecipe::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // After showing: only then is the frame's size known.
    platform::RestorePlacement(this, m_services.settings, kPlacementName);
}

// m_opened stays false while the slots are being filled and is set only at the end.
void frmRecipe::load()
{
    m_opened = false;
    recipes::LoadedRecipe loaded = recipes::LoadRecipe(m_services.groups, m_dish.name, m_dish.group);
    m_recipe = std::move(loaded.recipe);
    const QPixmap icon = ReadFoodIcon(m_services.groups.IconPath(m_dish));
    picFood->setPixmap(icon);
    for (const std::string& line : loaded.missingIcons) m_services.log.WriteLog(line);
    // A recipe that can't be read, or a dish without a readable icon, is shown read-only: Save is
    // disabled, the boxes and text are locked, and save() returns false.
    if (!loaded.readable || icon.isNull()) {
        m_readOnly = true;
        lblSave->setEnabled(false);
        txtRecipe->setReadOnly(true);
        for (QLineEdit* box : txtf) box->setReadOnly(true);
        m_services.dialogs.Message(m_dish.name + (icon.isNull() ? " のアイコンが読めません。" : " のレシピが読めません。") +
                                   "このレシピは表示だけで、保存しません。");
    }
    // Line breaks are CRLF in the file and LF while editing; save() turns them back.
    QString text = platform::ToQt(m_recipe.Text);
    // A last line break stays, so an unchanged text is saved as it was read.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtRecipe->setPlainText(text);
    for (int k = 0; k < recipes::kIngredientCount; ++k) drawSlot(k);
    recompute();
    m_opened = true;
}

// Paints slot k from m_recipe; the quantity box is set even for a free slot, so it is cleared too.
void frmRecipe::drawSlot(int k)
{
    const recipes::IngredientSlot& slot = m_recipe.Slots[static_cast<size_t>(k)];
    QLabel* picture = picf[static_cast<size_t>(k)];
    txtf[static_cast<size_t>(k)]->setText(platform::ToQt(slot.Quantity));
    QLabel* name = lblName[static_cast<size_t>(k)];
    if (slot.IsFree()) {
        picture->clear();
        picture->setToolTip({});
        name->clear();
        return;
    }
    const QString foodName = platform::ToQt(slot.FoodName);
    const QPixmap icon = ReadFoodIcon(m_services.groups.IconPath({slot.Group, slot.FoodName}));
    // When the icon can't be read, the first four characters of the food's name go in the picture
    // instead.
    if (icon.isNull()) {
        // The food's icon is gone: its name stands in the slot instead.
        picture->setPixmap({});
        picture->setText(foodName.left(4));
    } else {
        picture->setPixmap(icon);
    }
    QPalette p = name->palette();
    // A missing food shows its name in red with a "not found" suffix.
    p.setColor(QPalette::WindowText, slot.Missing ? Qt::red : Qt::black);
    name->setPalette(p);
    name->setText(slot.Missing ? foodName + QStringLiteral(" (見つかりません)") : foodName);
    const float kcal = recipes::SlotEnergy(slot);
    // The energy is added to the tooltip only when it isn't zero.
    picture->setToolTip(kcal == 0 ? foodName
                                  : foodName + QLatin1Char(' ') + platform::ToQt(foundation::FormatSingle(kcal, "0Kcal")));
}

void frmRecipe::showTotals()
{
    for (int i = 0; i < kTotalCount; ++i)
        lblGrd[static_cast<size_t>(i)]->setText(
            platform::ToQt(foundation::CellText(m_recipe.Totals[static_cast<size_t>(i)], i + 3)));
}

// ComputeTotals fills m_recipe.Totals and returns the indices of slots lacking composition data.
// Tooltips are refreshed because slot energies change with quantities. The status line is only
// written when something is missing; otherwise it keeps its text.
void frmRecipe::recompute()
{
    const std::vector<int> missing = recipes::ComputeTotals(m_recipe);
    showTotals();
    for (int k = 0; k < recipes::kIngredientCount; ++k) {
        const recipes::IngredientSlot& slot = m_recipe.Slots[static_cast<size_t>(k)];
        if (slot.IsFree()) continue;
        const float kcal = recipes::SlotEnergy(slot);
        const QString name = platform::ToQt(slot.FoodName);
        picf[static_cast<size_t>(k)]->setToolTip(
            kcal == 0 ? name : name + QLatin1Char(' ') + platform::ToQt(foundation::FormatSingle(kcal, "0Kcal")));
    }
    if (missing.empty()) return;
    QStringList names;
    for (int k : missing) names << platform::ToQt(m_recipe.Slots[static_cast<size_t>(k)].FoodName);
    setStatus(names.join(QStringLiteral("、")) + QStringLiteral(" は成分データが見つからないので、合計に入っていません。"),
              Qt::red);
}

void frmRecipe::setStatus(const QString& text, const QColor& colour)
{
    QPalette p = lblSys->palette();
    p.setColor(QPalette::WindowText, colour);
    lblSys->setPalette(p);
    lblSys->setText(text);
}

// Box texts are copied as typed, even if QuantityEntered never normalised them. The result is
// SaveRecipe's, or false when read-only.
bool frmRecipe::save()
{
    if (m_readOnly) return false;
    for (int k = 0; k < recipes::kIngredientCount; ++k)
        m_recipe.Slots[static_cast<size_t>(k)].Quantity = platform::FromQt(txtf[static_cast<size_t>(k)]->text());
    QString text = txtRecipe->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_recipe.Text = platform::FromQt(text);
    return recipes::SaveRecipe(m_services.groups, m_recipe, m_services.dialogs);
}

void frmRecipe::SaveCommand()
{
    if (m_readOnly || !save()) return;
    m_services.speech.SpeakText("OK");
    // Tells closeEvent not to save again.
    m_closing = true;  // just saved
    close();
}

// Saves first unless read-only; a failed save stops here. QTemporaryDir removes its folder when
// `folder` leaves scope, so the table exists only while showTextFile runs.
void frmRecipe::ViewCommand()
{
    if (!m_readOnly && !save()) return;
    QTemporaryDir folder;
    if (!folder.isValid()) return;
    // A folder of its own: the table never replaces a file of the program
    // folder that has the dish's name.
    const std::filesystem::path table = platform::PathFromQt(folder.path()) / (m_dish.name + ".txt");
    if (!recipes::MakeDataFile(table, m_recipe, m_services.dialogs)) return;
    if (m_services.showTextFile) m_services.showTextFile(this, table);
}

// Keeps edits before the catalogue changes, because CatalogueChanged reloads m_recipe from the
// files; the save's result is ignored.
void frmRecipe::SaveBeforeCatalogueChange()
{
    if (!m_readOnly && !m_closing) (void)save();
}

// Closes without saving when the dish no longer exists under its name and group; otherwise
// reloads, replacing slots, boxes and text with the files' contents.
void frmRecipe::CatalogueChanged()
{
    if (m_closing) return;
    if (!catalogue::FoodExists(m_services.groups.Folder(m_dish.group), m_dish.name)) {
        m_services.dialogs.Message(m_dish.name + " は名前が変わったか、移動または削除されたので、レシピの記入を終わります。");
        m_closing = true;  // nothing is saved under the old name
        close();
        return;
    }
    load();
}

// Closing saves unless already saved or read-only. If saving fails, answering No keeps the window
// open. m_closing is set before closed() is emitted, so later catalogue calls do nothing.
void frmRecipe::closeEvent(QCloseEvent* event)
{
    if (!m_closing && !m_readOnly && !save() &&
        !m_services.dialogs.AskYesNo("レシピを保存できませんでした。保存しないで閉じますか？")) {
        event->ignore();
        return;
    }
    m_closing = true;
    platform::StorePlacement(this, m_services.settings, kPlacementName);
    Q_EMIT closed();
    if (QWidget* owner = parentWidget()) owner->activateWindow();
    event->accept();
}

// Maps a slot's picture or quantity box to its index; any other widget, the name labels included,
// gives -1.
int frmRecipe::slotOfWidget(const QObject* widget) const
{
    for (int k = 0; k < recipes::kIngredientCount; ++k)
        if (widget == picf[static_cast<size_t>(k)] || widget == txtf[static_cast<size_t>(k)]) return k;
    return -1;
}

// Maps a point on the sheet to the slot under it. With a 764 × 288 sheet, point (300, 100) gives
// column 900 / 764 = 1 and row 600 / 288 = 2, so slot 1 * 6 + 2 = 8. Clamping keeps edge points
// inside, and max(1) guards a zero size.
int frmRecipe::SlotAtSheetPoint(QPoint point) const
{
    const int column = std::clamp(point.x() * kColumns / std::max(1, picSheet->width()), 0, kColumns - 1);
    const int row = std::clamp(point.y() * kRows / std::max(1, picSheet->height()), 0, kRows - 1);
    return column * kRows + row;
}

// The dropped food is the shown day's CurrentFood, not the drag data. The dish itself and foods of
// dish groups are refused. The slot is cleared and reloaded, so nothing of its former ingredient
// remains.
void frmRecipe::DropOnSlot(int k, const QString& carried)
{
    if (k < 0 || k >= recipes::kIngredientCount) return;
    const meals::FoodSlot& food = m_services.shownDay.CurrentFood;
    if (food.FoodName.empty() || food.Group < 0) return;
    if (m_readOnly) {
        m_services.dialogs.Message("このレシピは表示だけなので、変えられません。");
        return;
    }
    if (food.FoodName == m_dish.name && food.Group == m_dish.group) {
        m_services.dialogs.Message(food.FoodName + " - 自分自身はドラッグできません。");
        return;
    }
    if (food.Group >= catalogue::kFirstDishGroup) {
        m_services.dialogs.Message("標準食品をドラッグしてください。「献立」以上のグループはドラッグできません。");
        return;
    }
    recipes::IngredientSlot& slot = m_recipe.Slots[static_cast<size_t>(k)];
    slot = {};
    slot.Quantity = platform::FromQt(carried);
    // Records which quantity arrived with the drag, apart from later typing.
    slot.CarriedQuantity = slot.Quantity;
    recipes::LoadIngredient(m_services.groups, slot, food.FoodName, food.Group);
    drawSlot(k);
    // Focus goes to the quantity box so the amount can be typed at once.
    txtf[static_cast<size_t>(k)]->setFocus();
    recompute();
    setStatus(platform::ToQt(food.FoodName));
}

void frmRecipe::RemoveSlot(int k)
{
    if (k < 0 || k >= recipes::kIngredientCount || m_readOnly) return;
    if (m_recipe.Slots[static_cast<size_t>(k)].IsFree()) return;
    // A removal needs a Yes.
    if (!m_services.dialogs.AskYesNo("削除します。よろしいですか？")) return;
    m_recipe.Slots[static_cast<size_t>(k)] = {};
    drawSlot(k);
    recompute();
    setStatus({});
}

// Normalises the typed quantity; the box is rewritten only when normalising changed the text, then
// the totals are recomputed.
void frmRecipe::QuantityEntered(int k)
{
    if (k < 0 || k >= recipes::kIngredientCount) return;
    QLineEdit* box = txtf[static_cast<size_t>(k)];
    const std::string text = recipes::NormalizeQuantity(platform::FromQt(box->text()));
    if (platform::ToQt(text) != box->text()) box->setText(platform::ToQt(text));
    m_recipe.Slots[static_cast<size_t>(k)].Quantity = text;
    recompute();
}

// Moves an ingredient out of its slot: the slot is emptied before the drag runs, and a drop on
// another slot refills it from CurrentFood with the carried quantity. CurrentFood receives a
// portion of mealAmountOf, so a drop on a meal sheet gets grams or a count of icons.
void frmRecipe::beginSlotDrag(int k)
{
    recipes::IngredientSlot slot = m_recipe.Slots[static_cast<size_t>(k)];
    if (slot.IsFree() || m_readOnly) return;
    slot.Quantity = platform::FromQt(txtf[static_cast<size_t>(k)]->text());
    QPixmap picture = picf[static_cast<size_t>(k)]->pixmap();
    // A slot showing the food's name instead of a picture has no pixmap, so the icon file is tried
    // for the drag picture.
    if (picture.isNull()) picture = ReadFoodIcon(m_services.groups.IconPath({slot.Group, slot.FoodName}));
    m_services.shownDay.CurrentFood =
        nutrition::ComputePortion(m_services.groups, slot.FoodName, slot.Group, mealAmountOf(slot)).slot;
    m_recipe.Slots[static_cast<size_t>(k)] = {};
    drawSlot(k);
    recompute();
    QMimeData* data = FoodDragData(platform::ToQt(slot.FoodName));
    // The quantity travels with the drag to another slot.
    data->setData(kRecipeQuantityMimeType, platform::ToQt(slot.Quantity).toUtf8());
    RunFoodDrag(picf[static_cast<size_t>(k)], data, picture);
}

// Only a dish with composition data can be dragged. It is saved first, then offered as one portion
// ("1").
void frmRecipe::beginDishDrag()
{
    if (!catalogue::ReadComposition(m_services.groups, m_dish).present) {
        m_services.dialogs.Message("成分データが登録されていないのでドラッグできません。");
        return;
    }
    // The meal gets the recipe as it stands in the window.
    if (!m_readOnly) save();
    m_services.shownDay.CurrentFood =
        nutrition::ComputePortion(m_services.groups, m_dish.name, m_dish.group, "1").slot;
    RunFoodDrag(picFood, FoodDragData(platform::ToQt(m_dish.name)), picFood->pixmap());
}

// Handles food drags only. Enter and move events are accepted so the cursor allows a drop, and the
// real work runs after the drop.
bool frmRecipe::dropEvent(QObject* watched, QEvent* event)
{
    const bool sheet = watched == picSheet || slotOfWidget(watched) >= 0;
    auto* drag = static_cast<QDropEvent*>(event);
    if (!IsFoodDrag(drag->mimeData())) return false;
    if (event->type() != QEvent::Drop) {
        static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        return true;
    }
    drag->acceptProposedAction();
    if (sheet) {
        // On the sheet itself the slot comes from the drop point; on a picture or box it comes
        // from that widget.
        const int k = watched == picSheet ? SlotAtSheetPoint(drag->position().toPoint()) : slotOfWidget(watched);
        const QString carried = QString::fromUtf8(drag->mimeData()->data(kRecipeQuantityMimeType));
        // After the drag has ended: a message box must not open inside it.
        QTimer::singleShot(0, this, [this, k, carried] { DropOnSlot(k, carried); });
    } else if (watched == txtRecipe->viewport()) {
        QTimer::singleShot(0, this, [this] {
            m_services.dialogs.Message("ここにドラッグできません。左側のボックスにドラッグしてください。");
        });
    } else {
        QTimer::singleShot(0, this, [this] { m_services.dialogs.Message("この欄にドラッグできません。"); });
    }
    return true;
}

// Drag events reach dropEvent only for the sheet, slots, totals and method text. Keys close the
// window (Escape, F4), are swallowed (F1), or commit a slot's quantity (Enter).
bool frmRecipe::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        const bool target = watched == picSheet || slotOfWidget(watched) >= 0 || watched == picGrd ||
                            watched == txtRecipe->viewport() ||
                            std::find(lblHead.begin(), lblHead.end(), watched) != lblHead.end() ||
                            std::find(lblGrd.begin(), lblGrd.end(), watched) != lblGrd.end();
        if (target && dropEvent(watched, event)) return true;
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        if (code == Qt::Key_Escape || code == Qt::Key_F4) {
            close();
            return true;
        }
        if (code == Qt::Key_F1) return true;
        const int k = slotOfWidget(watched);
        if (k >= 0 && (code == Qt::Key_Return || code == Qt::Key_Enter)) {
            QuantityEntered(k);
            // After committing, m_searchHook runs when one is set.
            if (m_searchHook) m_searchHook();
            return true;
        }
        return false;
    }
    // Leaving a quantity box commits it too; returning false lets the box lose focus normally.
    if (type == QEvent::FocusOut && slotOfWidget(watched) >= 0 && qobject_cast<QLineEdit*>(watched)) {
        QuantityEntered(slotOfWidget(watched));
        return false;
    }
    const int k = slotOfWidget(watched);
    // True only for a slot's picture, not its box.
    const bool picture = k >= 0 && watched == picf[static_cast<size_t>(k)];
    if (type == QEvent::MouseButtonPress && (picture || watched == picFood)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Presses on pictures and the dish icon are recorded and kept from the label; a drag
        // begins only in the move handler below.
        m_press = {watched, mouse->position().toPoint()};
        return true;
    }
    if (type == QEvent::MouseMove && (picture || watched == picFood) && m_press.widget == watched) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag starts once the left button has moved the system's drag distance from the press.
        // m_press is cleared, so each press starts at most one drag.
        if ((mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - m_press.at).manhattanLength() >= QApplication::startDragDistance()) {
            m_press = {};
            if (picture) beginSlotDrag(k);
            else beginDishDrag();
        }
        return true;
    }
    // A release on the pressed slot picture removes the slot (right button) or recomputes (any
    // other button). Clicks on the totals row explain that values can't be typed there.
    if (type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool pressed = m_press.widget == watched;
        m_press = {};
        if (picture && pressed) {
            if (mouse->button() == Qt::RightButton) RemoveSlot(k);
            else recompute();
            return true;
        }
        if (std::find(lblHead.begin(), lblHead.end(), watched) != lblHead.end()) {
            m_services.dialogs.Message(
                "ここにデータを記入できません。標準食品を左側のボックスにドラッグしてください。");
            return true;
        }
        if (std::find(lblGrd.begin(), lblGrd.end(), watched) != lblGrd.end()) {
            m_services.dialogs.Message("ここにデータを記入できません。レシピの登録は、標準食品を左側のボックスに"
                                       "ドラッグし、グラム数を入力してください。");
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The same keys for the window itself; Enter runs m_searchHook when one is set.
void frmRecipe::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F4) {
        close();
        return;
    }
    if (key == Qt::Key_F1) return;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_searchHook) {
        m_searchHook();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace ui
