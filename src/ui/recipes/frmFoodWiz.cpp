/*
 * Saves the current meal as a new dish. The user names it in txtFoodName, chooses an icon from the
 * sample grid (by a click or a drop on picTarget) and clicks a food group tab. The name,
 * m_iconFile and m_chosenGroup drive the prompt, and takeOver copies them into m_dishName and
 * m_dishGroup and sets m_ready. SaveCommand then writes the meal's slots through
 * recipes::SaveWizardDish. Every change to the samples (a food dropped in, a reorder by drag, a
 * removal) edits m_samples, writes FoodWiz.txt and rebuilds the img labels, so img[k] always shows
 * m_samples[k].
 */
#include "ui/recipes/frmFoodWiz.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <span>
#include <utility>
#include <vector>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodName.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "platform/InputModes.h"
#include "recipes/FoodWizard.h"
#include "ui/common/FoodDrag.h"
#include "ui/common/ToolWindow.h"
#include "ui/main/FoodPictures.h"

namespace ui {
namespace {

// Grid geometry. The row count is the ceiling of kMaxSamples / kSampleColumns; for example, 100
// samples in 12 columns give (100 + 11) / 12 = 9 rows.
constexpr int kStripHeight = 24;
constexpr int kCell = 42;
constexpr int kSamplesTop = kStripHeight + 56;
constexpr int kSampleRows = (recipes::kMaxSamples + frmFoodWiz::kSampleColumns - 1) / frmFoodWiz::kSampleColumns;
// Format of a drag between samples inside this window; the payload is the dragged index as decimal
// text. Food drags from other windows are recognised by IsFoodDrag instead.
const QString kSampleMimeType = QStringLiteral("application/x-nemlo-sample");

// User groups are white. Other groups share one colour per three consecutive numbers: groups 3, 4
// and 5 use the second entry. Because the index is group / 3 into six colours, non-user groups
// must be numbered below 18.
QColor groupColour(int group)
{
    if (catalogue::IsUserGroup(group)) return Qt::white;
    static const QColor colours[] = {{255, 255, 192}, {192, 255, 255}, {192, 255, 192},
                                     {255, 224, 128}, {64, 192, 192},  {64, 192, 128}};
    return colours[group / 3];
}

}  // namespace

// The fixed size is derived from the grid: 16 + columns × 42 wide, and tall enough for the strip,
// the name row, the sample rows, two rows of tabs and the prompt. Controls are built before
// LoadSamples, because the sample labels are children of picSamples.
frmFoodWiz::frmFoodWiz(const MainServices& services, int meal, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_services(services), m_meal(meal)
{
    setObjectName(QStringLiteral("frmFoodWiz"));
    // An accepted close deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("レシピ登録ウィザード"));
    setFixedSize(16 + kSampleColumns * kCell, kSamplesTop + kSampleRows * kCell + 96);
    buildControls();
    LoadSamples();
    updatePrompt();
}

void frmFoodWiz::buildControls()
{
    const int w = width();
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette strip = Picture2->palette();
    strip.setColor(QPalette::Window, QColor(48, 128, 96));
    strip.setColor(QPalette::WindowText, Qt::white);
    Picture2->setPalette(strip);
    Picture2->setGeometry(0, 0, w, kStripHeight);
    MoveWindowByStrip(Picture2);
    lblSave = CommandLabel(Picture2, QStringLiteral("保存"), "lblSave", [this] { SaveCommand(); });
    lblSave->setGeometry(8, 2, 48, kStripHeight - 4);
    lblQuit = CommandLabel(Picture2, QStringLiteral("終了"), "lblQuit", [this] { close(); });
    lblQuit->setGeometry(60, 2, 48, kStripHeight - 4);
    Image1 = CloseImage(Picture2, [this] { close(); });
    Image1->move(w - 22, (kStripHeight - 16) / 2);
    lblTitle = new QLabel(Picture2);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(platform::DisplayFont());
    lblTitle->setGeometry(120, 2, w - 150, kStripHeight - 4);
    lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Refreshed on each dayChanged, so the dish count and energy follow edits made in the main
    // window.
    showMeal();
    connect(&m_services.dayEvents, &DayEvents::dayChanged, this, &frmFoodWiz::showMeal);

    Label2 = new QLabel(QStringLiteral("料理名"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(platform::DisplayFont());
    Label2->setGeometry(8, kStripHeight + 16, 48, 24);
    txtFoodName = new QLineEdit(this);
    txtFoodName->setObjectName(QStringLiteral("txtFoodName"));
    txtFoodName->setFont(platform::DisplayFont(11));
    txtFoodName->setGeometry(60, kStripHeight + 14, 220, 28);
    platform::MarkTextBox(txtFoodName);
    txtFoodName->installEventFilter(this);
    // textEdited fires only for user edits, so setting the text from code does not update the
    // prompt.
    connect(txtFoodName, &QLineEdit::textEdited, this, [this] { updatePrompt(); });
    picTarget = new QLabel(this);
    picTarget->setObjectName(QStringLiteral("picTarget"));
    picTarget->setFrameShape(QFrame::Panel);
    picTarget->setFrameShadow(QFrame::Sunken);
    picTarget->setAlignment(Qt::AlignCenter);
    picTarget->setGeometry(296, kStripHeight + 6, 44, 44);
    picTarget->setAcceptDrops(true);
    picTarget->installEventFilter(this);
    lblGrp = new QLabel(this);
    lblGrp->setObjectName(QStringLiteral("lblGrp"));
    lblGrp->setFont(platform::DisplayFont(11));
    lblGrp->setGeometry(352, kStripHeight + 14, w - 360, 28);

    picSamples = new QWidget(this);
    picSamples->setObjectName(QStringLiteral("picSamples"));
    picSamples->setAutoFillBackground(true);
    QPalette white = picSamples->palette();
    white.setColor(QPalette::Window, Qt::white);
    picSamples->setPalette(white);
    picSamples->setGeometry(8, kSamplesTop, kSampleColumns * kCell, kSampleRows * kCell);
    picSamples->setAcceptDrops(true);
    picSamples->installEventFilter(this);

    const int tabsTop = kSamplesTop + kSampleRows * kCell + 8;
    // Tabs are laid out 11 to a row across the width. For example, group 13 sits in column 2 of
    // the second row, 24 px lower.
    const double tabWidth = (w - 16) / 11.0;
    for (int g = 0; g < catalogue::kGroupCount; ++g) {
        auto* tab = new QLabel(platform::ToQt(std::string(catalogue::GroupCaption(g))), this);
        tab->setObjectName(QStringLiteral("lblTab_%1").arg(g));
        tab->setFont(platform::DisplayFont());
        tab->setAlignment(Qt::AlignCenter);
        tab->setAutoFillBackground(true);
        tab->setCursor(Qt::PointingHandCursor);
        QPalette p = tab->palette();
        p.setColor(QPalette::Window, groupColour(g));
        tab->setPalette(p);
        tab->setFrameShape(QFrame::Panel);
        tab->setFrameShadow(QFrame::Raised);
        const int column = g % 11;
        tab->setGeometry(8 + static_cast<int>(column * tabWidth), tabsTop + (g / 11) * 24,
                         static_cast<int>(tabWidth) - 1, 22);
        tab->installEventFilter(this);
        lblTab[static_cast<size_t>(g)] = tab;
    }
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setFont(platform::DisplayFont());
    lblPrompt->setGeometry(8, tabsTop + 52, w - 16, 24);
}

void frmFoodWiz::showMeal()
{
    // Counts the meal's non-free slots and sums their energy. m_meal % 3 keeps the index inside
    // the three meal names.
    static const char* const kMeals[] = {"朝食", "昼食", "夕食"};
    int foods = 0;
    float kcal = 0;
    for (int k = 0; k < meals::kSlotsPerMeal; ++k) {
        const meals::FoodSlot& slot = m_services.shownDay.Slot(meals::FirstSlotOfMeal(m_meal) + k);
        if (slot.IsFree()) continue;
        ++foods;
        kcal += slot.Nutrients[catalogue::kEnergy];
    }
    lblTitle->setText(QStringLiteral("レシピ登録ウィザード  %1 %2品 %3kcal")
                          .arg(QString::fromUtf8(kMeals[m_meal % 3]))
                          .arg(foods)
                          .arg(platform::ToQt(foundation::FormatSingle(kcal, "0"))));
}

void frmFoodWiz::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    platform::RestorePlacement(this, m_services.settings, kPlacementName);
    // Focus is set 100 ms after the first show, once the tool window is up. The timer's context is
    // txtFoodName, so it does not run if that box is gone.
    QTimer::singleShot(100, txtFoodName, [this] {
        txtFoodName->setFocus();
        activateWindow();
    });
}

// Reads FoodWiz.txt into m_samples and recreates one picture per sample; a missing file also gives
// a message. Each edit of the list calls this after writing the file.
void frmFoodWiz::LoadSamples()
{
    const std::filesystem::path file = m_services.folder.File("FoodWiz.txt");
    recipes::SampleLoad load = recipes::ReadSamples(file, m_services.groups);
    if (!load.found)
        m_services.dialogs.Message((m_services.folder.program / "").string() + "FoodWiz.txtが見つかりません。");
    m_samples = std::move(load.samples);
    // Deleted later: this may run inside an event of one of them. Taken out
    // of `img` first: hiding sends them events, and the filter must not take
    // them for samples of the new, possibly shorter list.
    const std::vector<QLabel*> old = std::exchange(img, {});
    for (QLabel* picture : old) {
        picture->hide();
        picture->setObjectName({});
        picture->deleteLater();
    }
    for (size_t k = 0; k < m_samples.size(); ++k) {
        const catalogue::FoodRef& food = m_samples[k];
        auto* picture = new QLabel(picSamples);
        picture->setObjectName(QStringLiteral("img_%1").arg(k));
        picture->setPixmap(ReadFoodIcon(m_services.groups.IconPath(food)));
        picture->setAlignment(Qt::AlignCenter);
        // Sample k sits at column k % kSampleColumns and row k / kSampleColumns, kCell pixels
        // each.
        picture->setGeometry(static_cast<int>(k % kSampleColumns) * kCell, static_cast<int>(k / kSampleColumns) * kCell,
                             kCell, kCell);
        picture->setToolTip(platform::ToQt(food.name + "(" + std::string(catalogue::GroupCaption(food.group)) + ")"));
        picture->setCursor(Qt::PointingHandCursor);
        picture->setAcceptDrops(true);
        picture->installEventFilter(this);
        picture->show();
        img.push_back(picture);
    }
}

bool frmFoodWiz::writeSamples()
{
    // A failed write gives a message and returns false; the callers rebuild from the file either
    // way.
    if (recipes::WriteSamples(m_services.folder.File("FoodWiz.txt"), m_samples)) return true;
    m_services.dialogs.Message((m_services.folder.program / "").string() + "FoodWiz.txtを保存できません。");
    return false;
}

void frmFoodWiz::updatePrompt()
{
    const bool hasName = !txtFoodName->text().trimmed().isEmpty();
    // The step depends only on whether the name, icon and group are present. Whenever the name is
    // still missing, the name box gets focus.
    const recipes::WizardStep step = recipes::NextWizardStep(hasName, !m_iconFile.empty(), m_chosenGroup >= 0);
    lblPrompt->setText(platform::ToQt(std::string(recipes::WizardPrompt(step))));
    if (step == recipes::WizardStep::Name) txtFoodName->setFocus();
}

void frmFoodWiz::takeOver()
{
    const std::string name = platform::FromQt(txtFoodName->text().trimmed());
    // Does nothing until the name, icon and group are all set. A name rejected by FoodNameError
    // shows its error and clears m_ready.
    if (name.empty() || m_iconFile.empty() || m_chosenGroup < 0) return;
    if (auto error = catalogue::FoodNameError(name)) {
        m_services.dialogs.Message(*error);
        m_ready = false;
        return;
    }
    m_dishName = name;
    m_dishGroup = m_chosenGroup;
    m_ready = true;
    // A food of the same name already in that group asks first; m_ready is set only if the user
    // agrees.
    if (catalogue::FoodExists(m_services.groups.Folder(m_dishGroup), m_dishName) &&
        !m_services.dialogs.AskYesNo(std::string(catalogue::GroupCaption(m_dishGroup)) +
                                     "に同名のアイコンがあります。続けますか？")) {
        // Another name or group first: nothing is saved over the food.
        m_ready = false;
    }
}

void frmFoodWiz::ChooseSample(int i)
{
    if (i < 0 || i >= static_cast<int>(m_samples.size())) return;
    m_iconFile = m_services.groups.IconPath(m_samples[static_cast<size_t>(i)]);
    // The preview is copied from the sample's label, which is why img and m_samples must stay in
    // step.
    picTarget->setPixmap(img[static_cast<size_t>(i)]->pixmap());
    updatePrompt();
}

void frmFoodWiz::RemoveSampleAt(int i)
{
    if (i < 0 || i >= static_cast<int>(m_samples.size())) return;
    if (!m_services.dialogs.AskYesNo("削除します。よろしいですか？")) return;
    recipes::RemoveSample(m_samples, i);
    writeSamples();
    LoadSamples();
}

void frmFoodWiz::ChooseGroup(int g)
{
    // Invalid group numbers are ignored. Only the chosen tab is drawn sunken with a 3 px line; all
    // other tabs are reset.
    if (!catalogue::IsValidGroup(g)) return;
    m_chosenGroup = g;
    for (int t = 0; t < catalogue::kGroupCount; ++t)
        lblTab[static_cast<size_t>(t)]->setFrameShadow(t == g ? QFrame::Sunken : QFrame::Raised);
    for (int t = 0; t < catalogue::kGroupCount; ++t)
        lblTab[static_cast<size_t>(t)]->setLineWidth(t == g ? 3 : 1);
    lblGrp->setText(platform::ToQt(std::string(catalogue::GroupCaption(g))));
    // A user group gets its folder created so that the save has somewhere to write.
    if (catalogue::IsUserGroup(g)) foundation::MakeFolderPath(m_services.groups.Folder(g));
    // Choosing a group completes the inputs, so takeOver is tried at once; Enter in the name box
    // does the same.
    takeOver();
    updatePrompt();
}

void frmFoodWiz::DropFood(int i)
{
    // The food comes from the shown day's CurrentFood, not from the drag data; one without a name
    // or valid group is ignored. It goes in at sample i, which is -1 for a drop on the grid
    // background.
    const meals::FoodSlot& food = m_services.shownDay.CurrentFood;
    if (food.FoodName.empty() || !catalogue::IsValidGroup(food.Group)) return;
    switch (recipes::AddSample(m_samples, {food.Group, food.FoodName}, i)) {
    case recipes::SampleAdd::AlreadyThere:
        m_services.dialogs.Message(food.FoodName + " はすでに収録されているので収録できません。", "食品登録");
        return;
    case recipes::SampleAdd::ListFull:
        m_services.dialogs.Message("サンプルアイコンは100個までです。", "食品登録");
        return;
    case recipes::SampleAdd::Added:
        break;
    }
    writeSamples();
    LoadSamples();
}

void frmFoodWiz::DropSampleOn(int dragged, int target)
{
    // Dropping a sample on itself changes nothing and skips the write. The target is -1 for the
    // grid background.
    if (dragged == target) return;
    recipes::DropSample(m_samples, dragged, target);
    writeSamples();
    LoadSamples();
}

void frmFoodWiz::SaveCommand()
{
    // Without m_ready, explains the missing step. When all three inputs are present but were not
    // taken over (a rejected name, or No to an existing food), it asks for a group click, since
    // ChooseGroup runs takeOver again.
    if (!m_ready) {
        const bool hasName = !txtFoodName->text().trimmed().isEmpty();
        const auto step = recipes::NextWizardStep(hasName, !m_iconFile.empty(), m_chosenGroup >= 0);
        m_services.dialogs.Message(step == recipes::WizardStep::Ready
                                       ? std::string("食品グループのラベルをクリックしてください。")
                                       : std::string(recipes::WizardPrompt(step)));
        return;
    }
    const auto& slots = m_services.shownDay.Day().Slots;
    // The meal's slots as one contiguous view, starting at its first slot.
    std::span<const meals::FoodSlot> meal(slots.data() + meals::FirstSlotOfMeal(m_meal), meals::kSlotsPerMeal);
    recipes::WizardSave saved =
        recipes::SaveWizardDish(m_services.groups, meal, m_dishName, m_dishGroup, m_iconFile, m_services.dialogs);
    // The dish counts as saved only when both the composition and the icon were written. Clearing
    // m_ready then means closing no longer asks.
    if (!saved.composition || !saved.icon) return;
    m_ready = false;
    Q_EMIT dishSaved({m_dishGroup, m_dishName});
    m_services.speech.SpeakText("OK");
}

void frmFoodWiz::closeEvent(QCloseEvent* event)
{
    // Placement is stored even when the close is then cancelled.
    platform::StorePlacement(this, m_services.settings, kPlacementName);
    // Only a dish that is ready but not yet saved asks before closing.
    if (m_ready && !m_services.dialogs.AskYesNo("保存しないで終了します。よろしいですか？")) {
        event->ignore();
        return;
    }
    if (QWidget* owner = parentWidget()) owner->activateWindow();
    event->accept();
}

void frmFoodWiz::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F4) {
        close();
        return;
    }
    if (key == Qt::Key_F1) return;
    QWidget::keyPressEvent(event);
}

// Index of the sample label that the widget is, or -1. A cleared img therefore makes every old
// label unknown to the filter.
int frmFoodWiz::sampleOfWidget(const QObject* widget) const
{
    for (size_t k = 0; k < img.size(); ++k)
        if (img[k] == widget) return static_cast<int>(k);
    return -1;
}

int frmFoodWiz::groupOfWidget(const QObject* widget) const
{
    for (int g = 0; g < catalogue::kGroupCount; ++g)
        if (lblTab[static_cast<size_t>(g)] == widget) return g;
    return -1;
}

// Accepts only sample drags and food drags. For DragEnter and DragMove it only accepts the action,
// so the cursor shows that a drop is allowed.
bool frmFoodWiz::handleDrop(QObject* watched, QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const bool sample = data && data->hasFormat(kSampleMimeType);
    if (!sample && !IsFoodDrag(data)) return false;
    const int target = sampleOfWidget(watched);
    if (event->type() != QEvent::Drop) {
        static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        return true;
    }
    drop->acceptProposedAction();
    // A sample dropped on picTarget becomes the chosen icon. A food dropped on picTarget is
    // accepted but does nothing.
    if (sample) {
        const int dragged = data->data(kSampleMimeType).toInt();
        // A reorder is also deferred: rebuilding now would delete the labels while the drag that
        // started on one of them is still running.
        if (watched == picTarget) ChooseSample(dragged);
        else QTimer::singleShot(0, this, [this, dragged, target] { DropSampleOn(dragged, target); });
    } else if (watched != picTarget) {
        // After the drag has ended: a message box must not open inside it.
        QTimer::singleShot(0, this, [this, target] { DropFood(target); });
    }
    return true;
}

bool frmFoodWiz::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Drag events on the grid, the target or any sample go to handleDrop; those it does not take
    // fall back to the base filter.
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
        (watched == picSamples || watched == picTarget || sampleOfWidget(watched) >= 0))
        return handleDrop(watched, event) || QWidget::eventFilter(watched, event);

    // In the name box, Enter tries takeOver and refreshes the prompt; Escape and F4 close the
    // window; F1 is swallowed.
    if (watched == txtFoodName && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            takeOver();
            updatePrompt();
            return true;
        }
        if (key->key() == Qt::Key_F4) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_F1) return true;
        return false;
    }
    const int g = groupOfWidget(watched);
    if (g >= 0 && type == QEvent::MouseButtonRelease) {
        ChooseGroup(g);
        return true;
    }
    const int i = sampleOfWidget(watched);
    if (i < 0) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A press only records the sample and the point. The choice happens on release, so a drag can
    // start in between.
    if (type == QEvent::MouseButtonPress) {
        m_press = {i, mouse->position().toPoint()};
        return true;
    }
    // A drag starts once a left-button move covers the platform's drag distance from the press.
    // m_press is cleared first, so the release that ends the drag is not taken as a click. exec
    // blocks until the drop ends.
    if (type == QEvent::MouseMove && m_press.sample == i && (mouse->buttons() & Qt::LeftButton) &&
        (mouse->position().toPoint() - m_press.at).manhattanLength() >= QApplication::startDragDistance()) {
        m_press = {};
        auto* data = new QMimeData;
        data->setData(kSampleMimeType, QByteArray::number(i));
        auto* drag = new QDrag(img[static_cast<size_t>(i)]);
        drag->setMimeData(data);
        drag->setPixmap(img[static_cast<size_t>(i)]->pixmap());
        drag->setHotSpot(QPoint(16, 16));
        drag->exec(Qt::MoveAction);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && m_press.sample == i) {
        m_press = {};
        // A right-button release removes the sample after asking. It runs on the next event-loop
        // turn, so the question and the rebuild do not run inside this label's own event.
        if (mouse->button() == Qt::RightButton) QTimer::singleShot(0, this, [this, i] { RemoveSampleAt(i); });
        else if (mouse->button() == Qt::LeftButton) ChooseSample(i);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
