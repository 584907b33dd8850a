/*
 * Edits the body profile and the minutes spent on each activity, then derives the energy figures
 * and the weight forecast from them. The four profile boxes, the sex buttons and the three lists
 * are saved as the "Profile" setting. The minute boxes are saved as "Work1" and "Work2". Each
 * change follows the same sequence: save, reload `m_services.profile` from settings, then
 * `recompute()`. `recompute()` updates the labels and the graph and asks the main window to
 * redraw. `valid()` shows the current prompt in `lblSys` and gates most computing. Handlers that
 * check `m_loaded` do nothing until the constructor has finished.
 */
#include "ui/plan/frmDietPlan.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

#include "foundation/Numbers.h"
#include "platform/InputModes.h"
#include "platform/Placement.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "plan/BasalMetabolism.h"
#include "ui/plan/PlanPictures.h"
#include "weight/ForecastInput.h"
#include "weight/WeightForecast.h"

namespace ui {
namespace {

// Settings key under which the window's bounds are stored and restored.
constexpr const char* kPlacement = "DietPlan";
// Shown in `lblSys` whenever `PlanPrompt` has nothing to ask for.
constexpr const char* kDesignedPrompt = "作業時間（分）を入力してください。";
// Background for minute boxes that hold no positive number and have no focus.
const QColor kGrey(224, 224, 224);

QFont displayFont() { return QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9); }

// The object name is set only when one is given; unit labels are left unnamed.
QLabel* label(const QString& text, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    l->setFont(displayFont());
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    // `QLineEdit` paints its text area with the Base role, so this colours the box itself.
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

QString caption()
{
    // The three numbers are joined without separators; for example 1, 2, 3 gives "Ver.123".
    return QStringLiteral("ダイエットプラン  Ver.%1%2%3")
        .arg(NEMLO_VERSION_MAJOR)
        .arg(NEMLO_VERSION_MINOR)
        .arg(NEMLO_VERSION_PATCH);
}

}  // namespace

frmDietPlan::frmDietPlan(const MainServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmDietPlan"));
    setWindowTitle(caption());
    resize(760, 660);
    setMinimumSize(600, 560);
    // All widgets must exist before `showProfile`, `fillMinutes` and `valid()` below use them.
    buildProfile();
    buildActivities();

    lblSys = label(QString::fromUtf8(kDesignedPrompt), this, QStringLiteral("lblSys"));

    timDelay.setObjectName(QStringLiteral("timDelay"));
    timDelay.setSingleShot(true);
    timDelay.setInterval(100);
    connect(&timDelay, &QTimer::timeout, this, [this] {
        QLineEdit* box = valid() ? txtMin[0] : txtInput[0];
        box->setFocus();
    });

    // Opening: the lists, the profile, the minutes, the energies.
    showProfile();
    nutrition::ProfileState& state = m_services.profile;
    // Zero means the hourly rate was never set, so it is derived from the weight and body of the
    // loaded profile.
    if (state.energy.UserHourlyBmr == 0)
        state.energy.UserHourlyBmr = plan::HourlyBmrOf(state.profile.BodyWeight, state.profile.Body());
    fillMinutes();
    if (valid()) activityEnergy();
    colourMinutes();
    recompute();
    // Set last, so handlers that check `m_loaded` ignore everything done while the window is
    // opening.
    m_loaded = true;
}

frmDietPlan::~frmDietPlan() = default;

void frmDietPlan::buildProfile()
{
    fraProfile = new QFrame(this);
    fraProfile->setObjectName(QStringLiteral("fraProfile"));
    fraProfile->setFrameShape(QFrame::StyledPanel);
    fraProfile->installEventFilter(this);

    // The box order is height, weight, age and target weight. It must match both `Boxes()` and the
    // `values` array in `showProfile`.
    static const char* const kTitles[kProfileBoxes] = {"身長", "体重", "年令", "目標体重"};
    static const char* const kUnits[kProfileBoxes] = {"cm", "Kg", "", "Kg"};
    // The boxes sit in two columns at x 12 and 220. Each title is 64 px wide, its box starts 68 px
    // in, and its unit starts 136 px in.
    static const QPoint kAt[kProfileBoxes] = {{12, 12}, {12, 44}, {220, 12}, {220, 44}};
    for (int i = 0; i < kProfileBoxes; ++i) {
        const QPoint at = kAt[i];
        QLabel* title = label(QString::fromUtf8(kTitles[i]), fraProfile, QStringLiteral("lblTitle_%1").arg(i));
        title->setGeometry(at.x(), at.y() + 2, 64, 20);
        title->setCursor(Qt::PointingHandCursor);
        title->installEventFilter(this);
        lblTitle[static_cast<size_t>(i)] = title;
        auto* box = new QLineEdit(fraProfile);
        box->setObjectName(QStringLiteral("txtInput_%1").arg(i));
        box->setFont(displayFont());
        box->setGeometry(at.x() + 68, at.y(), 64, 24);
        box->setAlignment(Qt::AlignRight);
        platform::MarkNumberBox(box);
        box->installEventFilter(this);
        // `textEdited` fires only for typing, not for `setText`. So leaving a box the user never
        // typed in does not trigger a recompute.
        connect(box, &QLineEdit::textEdited, this, [this] { m_profileEdited = true; });
        connect(box, &QLineEdit::editingFinished, this, [this] {
            if (m_profileEdited) profileChanged();
        });
        txtInput[static_cast<size_t>(i)] = box;
        label(QString::fromUtf8(kUnits[i]), fraProfile)->setGeometry(at.x() + 136, at.y() + 2, 24, 20);
    }

    static const char* const kSexes[2] = {"男", "女"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kSexes[i]), fraProfile);
        option->setObjectName(QStringLiteral("optSex_%1").arg(i));
        option->setFont(displayFont());
        option->setGeometry(12 + i * 56, 80, 52, 22);
        // `clicked`, unlike `toggled`, does not fire for `setChecked`, so `showProfile` and
        // `chooseSex` do not loop back here.
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseSex(i == 0); });
        optSex[static_cast<size_t>(i)] = option;
    }
    imgSex = new QLabel(fraProfile);
    imgSex->setObjectName(QStringLiteral("imgSex"));
    imgSex->setGeometry(128, 74, 32, 32);
    imgSex->setCursor(Qt::PointingHandCursor);
    imgSex->setToolTip(QStringLiteral("クリックで男女を切り替えます"));
    imgSex->installEventFilter(this);

    static const char* const kListTitles[3] = {"就寝", "妊娠", "ダイエット"};
    for (int i = 0; i < 3; ++i) {
        label(QString::fromUtf8(kListTitles[i]), fraProfile)->setGeometry(12 + i * 136, 114, 56, 20);
        auto* list = new QComboBox(fraProfile);
        list->setObjectName(QStringLiteral("cboLife_%1").arg(i));
        list->setFont(displayFont());
        list->setGeometry(12 + i * 136, 134, 124, 24);
        cboLife[static_cast<size_t>(i)] = list;
    }
    for (std::string_view item : plan::kBedtimeItems) cboLife[0]->addItem(platform::ToQt(std::string(item)));
    for (std::string_view item : plan::kPregnancyItems) cboLife[1]->addItem(platform::ToQt(std::string(item)));
    for (std::string_view item : plan::kDietModeItems) cboLife[2]->addItem(platform::ToQt(std::string(item)));
    for (QComboBox* list : cboLife)
        connect(list, &QComboBox::activated, this, [this] {
            // Clearing the target and total consumption makes `recompute` derive them again.
            // Reloading before `recompute` is needed because it reads the diet mode and bedtime
            // from `m_services.profile`, not from the lists.
            if (!m_loaded || !valid()) return;
            m_services.profile.energy.EnergyTargetValue = 0;
            m_services.profile.energy.TotalConsumption = 0;
            saveProfile();
            nutrition::LoadProfile(m_services.profile, m_services.settings);
            recompute();
        });

    lblBmi = label({}, fraProfile, QStringLiteral("lblBmi"));
    lblBmi->setGeometry(12, 166, 96, 20);
    lblBmr = label({}, fraProfile, QStringLiteral("lblBmr"));
    lblBmr->setGeometry(112, 166, 112, 20);
    lblWork = label({}, fraProfile, QStringLiteral("lblWork"));
    lblWork->setGeometry(228, 166, 112, 20);
    lblTarget = label({}, fraProfile, QStringLiteral("lblTarget"));
    lblTarget->setGeometry(344, 166, 124, 20);
    for (QLabel* l : {lblBmi, lblBmr, lblWork, lblTarget}) {
        QFont bold = displayFont();
        bold.setBold(true);
        l->setFont(bold);
    }

    picGraph = new QLabel(fraProfile);
    picGraph->setObjectName(QStringLiteral("picGraph"));
}

void frmDietPlan::buildActivities()
{
    fraWork = new QFrame(this);
    fraWork->setObjectName(QStringLiteral("fraWork"));
    fraWork->setFrameShape(QFrame::StyledPanel);
    fraWork->installEventFilter(this);
    for (int n = 0; n < plan::kActivityCount; ++n) {
        const auto i = static_cast<size_t>(n);
        std::string name(plan::ActivityOf(n).Name);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        Label[i] = label(platform::ToQt(name), fraWork, QStringLiteral("Label_%1").arg(n));
        Label[i]->setAlignment(Qt::AlignCenter);
        Label[i]->installEventFilter(this);
        img[i] = new QLabel(fraWork);
        img[i]->setObjectName(QStringLiteral("img_%1").arg(n));
        img[i]->setPixmap(ActivityPicture(n));
        img[i]->setCursor(Qt::PointingHandCursor);
        img[i]->installEventFilter(this);
        txtMin[i] = new QLineEdit(fraWork);
        txtMin[i]->setObjectName(QStringLiteral("txtMin_%1").arg(n));
        txtMin[i]->setFont(displayFont());
        txtMin[i]->setFrame(false);
        txtMin[i]->setAlignment(Qt::AlignRight);
        platform::MarkNumberBox(txtMin[i]);
        txtMin[i]->installEventFilter(this);
        // Runs on every keystroke, so the energies and the saved minutes follow the typing.
        connect(txtMin[i], &QLineEdit::textEdited, this, &frmDietPlan::minutesEdited);
    }
}

void frmDietPlan::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    fraProfile->setGeometry(8, 8, w - 16, 196);
    // The graph stays at least 480 px in and at most 296 px wide. For the 760 px opening width the
    // frame is 744, giving x = max(480, 440) = 480 and width = min(296, 256) = 256.
    picGraph->setGeometry(std::max(480, fraProfile->width() - 304), 8, std::min(296, fraProfile->width() - 488), 180);
    fraWork->setGeometry(8, 212, w - 16, h - 212 - 32);
    lblSys->setGeometry(12, h - 26, w - 24, 20);
    layoutActivities();
    // During construction no forecast is drawn; the constructor draws it through `recompute`.
    if (m_loaded) drawForecast();
}

void frmDietPlan::layoutActivities()
{
    // The activities are laid out on an 8-column grid of rows. With the opening 744 × 416 frame,
    // `a` = 92 and `b` = 80, so activity 10 (column 2, row 1) gets x = 196 and y = 84.
    const int a = (fraWork->width() - 8) / 8;
    const int b = (fraWork->height() - 16) / 5;
    for (int n = 0; n < plan::kActivityCount; ++n) {
        const auto i = static_cast<size_t>(n);
        const int x = (n % 8) * a + 12, y = (n / 8) * b + 4;
        Label[i]->setGeometry(x - 8, y, a, 20);
        // Centres the 32 px picture within the cell.
        img[i]->setGeometry(x + (a - 8 - 32) / 2 - 4, y + 24, 32, 32);
        // The box is kept at least 8 px wide when the window is narrow.
        txtMin[i]->setGeometry(x - 4, y + 58, std::max(8, a - 14), 20);
    }
}

void frmDietPlan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The bounds are restored, and the focus timer started, only on the first show.
    if (m_opened) return;
    m_opened = true;
    // The stored bounds include the window frame, which is known once the window is shown.
    platform::RestorePlacement(this, m_services.settings, kPlacement);
    timDelay.start();
}

void frmDietPlan::showProfile()
{
    nutrition::ProfileState& state = m_services.profile;
    // An empty "Profile" becomes the default one.
    nutrition::LoadProfile(state, m_services.settings);
    const nutrition::Profile p = nutrition::ParseProfile(m_services.settings.GetSysText("Profile"));
    const double values[kProfileBoxes] = {p.Height, p.BodyWeight, static_cast<double>(p.Age), p.TargetWeight};
    for (int i = 0; i < kProfileBoxes; ++i)
        txtInput[static_cast<size_t>(i)]->setText(platform::ToQt(plan::BoxText(values[i])));
    // The boxes now hold the stored values, so nothing counts as typed.
    m_profileEdited = false;
    // Stored indices are clamped into 0..3, 0..4 and 0..3 before they select a row.
    cboLife[0]->setCurrentIndex(std::clamp<int>(p.Bedtime, 0, 3));
    cboLife[1]->setCurrentIndex(std::clamp<int>(p.Pregnancy, 0, 4));
    cboLife[2]->setCurrentIndex(std::clamp<int>(p.DietMode, 0, 3));
    // The pregnancy list is disabled for men.
    const bool male = p.Sex != 0;
    optSex[0]->setChecked(male);
    optSex[1]->setChecked(!male);
    cboLife[1]->setEnabled(!male);
    imgSex->setPixmap(SexPicture(male));
}

void frmDietPlan::fillMinutes()
{
    // Starts from the boxes' current texts; `FillMinutes` overlays the values stored in "Work1"
    // and "Work2".
    std::array<std::string, plan::kActivityCount> boxes = minutesTexts();
    plan::FillMinutes(m_services.settings.GetSysText("Work1"), m_services.settings.GetSysText("Work2"), boxes);
    for (std::size_t i = 0; i < boxes.size(); ++i) txtMin[i]->setText(platform::ToQt(boxes[i]));
}

std::array<std::string, plan::kActivityCount> frmDietPlan::minutesTexts() const
{
    std::array<std::string, plan::kActivityCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = platform::FromQt(txtMin[i]->text());
    return texts;
}

plan::PlanBoxes frmDietPlan::Boxes() const
{
    return {platform::FromQt(txtInput[0]->text()), platform::FromQt(txtInput[1]->text()),
            platform::FromQt(txtInput[2]->text()), platform::FromQt(txtInput[3]->text())};
}

plan::PlanChoices frmDietPlan::choices() const
{
    return {optSex[0]->isChecked(), cboLife[0]->currentIndex(), cboLife[1]->currentIndex(),
            cboLife[2]->currentIndex()};
}

bool frmDietPlan::valid()
{
    // An empty prompt means the boxes can be computed from. Otherwise the prompt is shown in red
    // and false is returned.
    const std::optional<std::string> prompt = plan::PlanPrompt(Boxes());
    lblSys->setText(platform::ToQt(prompt.value_or(kDesignedPrompt)));
    QPalette p = lblSys->palette();
    p.setColor(QPalette::WindowText, prompt ? Qt::red : Qt::black);
    lblSys->setPalette(p);
    return !prompt;
}

void frmDietPlan::activityEnergy()
{
    nutrition::ProfileState& state = m_services.profile;
    const auto texts = minutesTexts();
    // `ActivityEnergy` updates `state.energy` from the minutes. The label then shows daily
    // activity plus planned exercise, rounded with the format "0".
    const auto minutes = plan::MinutesValues(texts);
    plan::ActivityEnergy(minutes, state.energy, m_services.settings);
    lblWork->setText(QStringLiteral("日常消費 %1")
                         .arg(platform::ToQt(foundation::FormatNumber(
                             state.energy.DailyActivityKcal + state.energy.PlanExerciseKcal, "0"))));
}

void frmDietPlan::recompute()
{
    if (!valid()) return;
    nutrition::ProfileState& state = m_services.profile;
    const plan::PlanBoxes boxes = Boxes();
    const bool male = optSex[0]->isChecked();
    const plan::Body body = plan::BodyOf(boxes, male);
    // The weight is the leading number of the weight box text, so trailing text is ignored.
    const float weight = foundation::ToSingle(foundation::LeadingNumber(boxes.Weight));
    // The daily and hourly BMR are refreshed on every call. The energy target is derived only when
    // it is zero, so callers zero it to force a new one.
    state.energy.BmrDay = plan::DailyBmr(weight, body);
    state.energy.UserHourlyBmr = plan::HourlyBmrOf(weight, body);
    imgSex->setPixmap(SexPicture(male));
    if (state.energy.EnergyTargetValue == 0)
        plan::EnergyTarget(state.energy, m_services.settings, state.profile.DietMode, state.profile.Bedtime,
                           state.ProteinTarget, state.FatTarget);
    plan::StoreActivityLevel(state.energy, m_services.settings);
    lblBmi->setText(platform::ToQt(plan::BmiText(weight, body.Height)));
    lblBmr->setText(QStringLiteral("基礎代謝 %1").arg(platform::ToQt(foundation::FormatSingle(state.energy.BmrDay, "0"))));
    lblTarget->setText(QStringLiteral("目標 %1kcal").arg(state.energy.EnergyTargetValue));
    drawForecast();
    m_services.dayEvents.RequestDispAllx();
    Q_EMIT recomputed();
}

void frmDietPlan::drawForecast()
{
    if (picGraph->width() < 32 || picGraph->height() < 48) return;
    nutrition::ProfileState& state = m_services.profile;
    // The forecast starts from the weight recorded on the shown day.
    const float dayWeight = m_services.shownDay.Day().DayWeight;
    const weight::ForecastValues values = weight::ForecastValuesOf(state, m_services.settings, dayWeight);
    platform::QtCanvas canvas(picGraph->width(), picGraph->height());
    weight::DrawWeightForecast(canvas, m_services.folder.data, m_services.clock.Today(), values);
    picGraph->setPixmap(canvas.pixmap());
}

void frmDietPlan::saveProfile()
{
    // Only values the energies can be computed from are stored.
    if (plan::PlanPrompt(Boxes())) return;
    m_services.settings.PutSys("Profile", plan::PlanProfileText(Boxes(), choices()));
    // Zeroed so the next `recompute` derives the target from the saved profile.
    m_services.profile.energy.EnergyTargetValue = 0;
}

void frmDietPlan::saveWork()
{
    const plan::WorkTexts work = plan::WorkTextsOf(minutesTexts());
    m_services.settings.PutSys("Work1", work.Work1);
    m_services.settings.PutSys("Work2", work.Work2);
}

void frmDietPlan::colourMinutes()
{
    for (QLineEdit* box : txtMin) {
        // For example, an empty box or "0" turns grey, while "15" stays white. A focused box is
        // always white.
        const bool entered = foundation::LeadingNumber(platform::FromQt(box->text())) > 0;
        setBackground(box, entered || box->hasFocus() ? QColor(Qt::white) : kGrey);
    }
}

void frmDietPlan::profileChanged()
{
    // Cleared first, so a second `editingFinished` for the same edit does nothing.
    m_profileEdited = false;
    if (!m_loaded || !valid()) return;
    m_services.profile.energy.EnergyTargetValue = 0;
    m_services.profile.energy.TotalConsumption = 0;
    saveProfile();
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    recompute();
}

void frmDietPlan::chooseSex(bool male)
{
    if (!m_loaded) return;
    optSex[0]->setChecked(male);
    optSex[1]->setChecked(!male);
    imgSex->setPixmap(SexPicture(male));
    // Choosing male resets the pregnancy choice both in the list and in the loaded profile.
    if (male) cboLife[1]->setCurrentIndex(0);
    cboLife[1]->setEnabled(!male);
    if (male) m_services.profile.profile.Pregnancy = 0;
    // The choice is saved only when the boxes are valid. The redraw request below is sent either
    // way.
    if (valid()) {
        m_services.profile.energy.EnergyTargetValue = 0;
        m_services.profile.energy.TotalConsumption = 0;
        saveProfile();
        nutrition::LoadProfile(m_services.profile, m_services.settings);
        recompute();
    }
    m_services.dayEvents.RequestDispAllx();
}

void frmDietPlan::minutesEdited()
{
    if (!m_loaded) return;
    // The minutes are saved even when the profile is invalid. Only the energy computation needs
    // valid boxes.
    if (valid()) activityEnergy();
    saveWork();
    m_services.profile.energy.EnergyTargetValue = 0;
    m_services.profile.energy.TotalConsumption = 0;
    // Profile boxes not yet entered go back to the stored profile.
    showProfile();
    recompute();
}

bool frmDietPlan::profileKey(int box, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Enter moves on to the next box; on the last box (target weight) it applies the profile. The
    // key is consumed either way.
    if (box + 1 < kProfileBoxes) txtInput[static_cast<size_t>(box + 1)]->setFocus();
    else profileChanged();
    return true;
}

bool frmDietPlan::minutesKey(int box, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        // At either end the focus stays put, but the key is still consumed.
        if (box + 1 < plan::kActivityCount) txtMin[static_cast<size_t>(box + 1)]->setFocus();
        return true;
    case Qt::Key_Left:
        if (box > 0) txtMin[static_cast<size_t>(box - 1)]->setFocus();
        return true;
    default: return false;
    }
}

void frmDietPlan::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // no default button
    QDialog::keyPressEvent(event);
}

bool frmDietPlan::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    for (int i = 0; i < kProfileBoxes; ++i) {
        const auto n = static_cast<size_t>(i);
        if (watched == txtInput[n] && type == QEvent::KeyPress)
            return profileKey(i, static_cast<QKeyEvent*>(event));
        if (watched == lblTitle[n] && type == QEvent::MouseButtonPress) {
            // Clicking a title focuses its box.
            txtInput[n]->setFocus();
            return true;
        }
    }
    for (int i = 0; i < plan::kActivityCount; ++i) {
        const auto n = static_cast<size_t>(i);
        if (watched == txtMin[n]) {
            if (type == QEvent::KeyPress) return minutesKey(i, static_cast<QKeyEvent*>(event));
            // Returns false so the box still gets its own focus handling. On losing focus, every
            // box is recoloured.
            if (type == QEvent::FocusIn) setBackground(txtMin[n], Qt::white);
            if (type == QEvent::FocusOut) colourMinutes();
            return false;
        }
        if ((watched == img[n] || watched == Label[n]) && type == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            txtMin[n]->setFocus();
            return true;
        }
        if (watched == img[n] && type == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            // The tooltip is built when it is asked for, from the current hourly BMR and that
            // activity's minutes.
            const std::string tip = plan::ActivityTooltip(i, m_services.profile.energy.UserHourlyBmr,
                                                          platform::FromQt(txtMin[n]->text()));
            QToolTip::showText(help->globalPos(), platform::ToQt(tip), img[n]);
            return true;
        }
    }
    if (watched == imgSex && type == QEvent::MouseButtonPress) {
        // Each click on the picture switches between the two sexes.
        chooseSex(!optSex[0]->isChecked());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDietPlan::closeEvent(QCloseEvent* event)
{
    bool stay = false;
    // When an item is missing, the user is told and asked whether to close anyway. Answering no
    // keeps the window open.
    if (const std::optional<std::string> missing = plan::MissingPlanItem(Boxes())) {
        m_services.dialogs.Message(*missing);
        stay = !m_services.dialogs.AskYesNo(std::string(plan::kCloseAnywayQuestion));
    }
    // These steps run even when the window stays open: placement, profile and minutes are saved,
    // and the state is reloaded.
    platform::StorePlacement(this, m_services.settings, kPlacement);
    saveProfile();
    if (valid()) activityEnergy();
    saveWork();
    m_services.profile.energy.TotalConsumption = 0;
    m_services.profile.energy.EnergyTargetValue = 0;
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    // The main window reads the shown day again and shows its totals once the plan has closed.
    if (stay) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace ui
