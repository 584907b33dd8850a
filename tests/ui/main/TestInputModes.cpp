// Japanese input: every box of every window either takes kana-kanji
// conversion (names, the diary, recipe and file text) or keeps the input
// method off (numbers, dates, times), as the desktop's input method (fcitx5,
// IBus) sees it: by the ImEnabled and ImHints queries it sends to the box
// that has the focus.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QInputMethodQueryEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "FakeFileDialogs.h"
#include "MainWindowFixture.h"
#include "platform/InputModes.h"
#include "platform/QtDialogs.h"
#include "ui/catalogue/frmFind.h"
#include "ui/catalogue/frmRegist100.h"
#include "ui/diary/frmDetroit.h"
#include "ui/recipes/frmFoodWiz.h"
#include "ui/recipes/frmRecipe.h"
#include "ui/weight/frmWakeup.h"
#include "ui/catalogue/frmFound.h"
#include "ui/catalogue/frmRanking.h"
#include "ui/export/frmCsvExport.h"
#include "ui/iconeditor/frmIedit.h"
#include "ui/main/frmCut.h"
#include "ui/plan/frmDietPlan.h"
#include "ui/plan/frmExw.h"
#include "ui/services/frmEditor.h"
#include "ui/weight/frmWtGraph.h"

namespace {

enum class Kind { Text, Number };

constexpr Qt::InputMethodHints kNumberHints = Qt::ImhPreferNumbers | Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly;
constexpr Qt::InputMethodHints kNotKanaHints =
    kNumberHints | Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhDialableCharactersOnly | Qt::ImhEmailCharactersOnly |
    Qt::ImhUrlCharactersOnly;

// What the input method learns from the box when it gets the focus.
struct Seen {
    bool enabled = false;
    Qt::InputMethodHints hints;
};

QWidget* focusTarget(QWidget* box)
{
    for (int i = 0; i < 8 && box->focusProxy(); ++i) box = box->focusProxy();
    return box;
}

Seen ask(QWidget* box)
{
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(focusTarget(box), &query);
    return {query.value(Qt::ImEnabled).toBool(), Qt::InputMethodHints(query.value(Qt::ImHints).toInt())};
}

// Empty when the box is as the kind wants it, otherwise what is wrong.
QString mismatch(QWidget* box, Kind kind)
{
    const Seen seen = ask(box);
    if (kind == Kind::Number) {
        if (seen.enabled) return QStringLiteral("the input method is on in a number box");
        if (!(seen.hints & kNumberHints)) return QStringLiteral("no number hint (hints 0x%1)").arg(int(seen.hints), 0, 16);
    } else {
        if (!seen.enabled) return QStringLiteral("the input method is off in a text box");
        if (seen.hints & kNotKanaHints) return QStringLiteral("hints keep kana away (0x%1)").arg(int(seen.hints), 0, 16);
    }
    return {};
}

bool isBox(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable();
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
}

// The boxes of a window as the focus reaches them (a spin box's own line
// edit hands the focus to the spin box).
std::vector<QWidget*> boxesOf(QWidget* window)
{
    std::vector<QWidget*> boxes;
    std::set<QWidget*> seen;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isBox(w)) continue;
        QWidget* target = focusTarget(w);
        if (seen.insert(target).second) boxes.push_back(target);
    }
    return boxes;
}

struct Expected {
    const char* pattern;  // the object name, whole
    Kind kind;
    // When set, the number the pattern captures must satisfy it (the column
    // of a grid of boxes).
    std::function<bool(int)> when = {};
};

bool matches(const Expected& e, const QString& name)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(e.pattern))).match(name);
    if (!m.hasMatch()) return false;
    return !e.when || e.when(m.captured(1).toInt());
}

// The group shown by that caption, copied from the shipped catalogue, and
// its first food.
catalogue::FoodRef shippedFood(testsupport::MainWindowFixture& f, std::string_view caption)
{
    for (int g = 0; g < 22; ++g) {
        if (catalogue::GroupCaption(g) != caption) continue;
        const std::filesystem::path folder = f.iconRoot() / std::string(caption);
        if (!std::filesystem::exists(folder)) testsupport::CopyShippedGroup(f.iconRoot(), g);
        std::set<std::filesystem::path> icons;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".ico") icons.insert(entry.path());
        if (!icons.empty()) return {g, icons.begin()->stem().string()};
    }
    return {};
}

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(testsupport::MainWindowFixture&, testsupport::FakeFileDialogs&)> open;
    std::vector<Expected> boxes;
};

template <typename W, typename... A>
std::unique_ptr<QWidget> make(A&&... args)
{
    return std::make_unique<W>(std::forward<A>(args)...);
}

// The input box of QtDialogs as the user gets it: opened for real, looked at
// and cancelled from inside its own event loop.
std::optional<Seen> inputBoxSeen(bool number, QString& name)
{
    platform::QtDialogs dialogs;
    std::optional<Seen> seen;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"))) {
                seen = ask(box);
                name = box->objectName();
            }
            dialog->reject();
            return;
        }
        // Never hang: whatever dialog is up goes after 500 looks.
        if (++ticks > 500)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* other = qobject_cast<QDialog*>(top)) other->reject();
    });
    timer.start();
    const std::optional<std::string> answer =
        number ? dialogs.InputNumber("体重を入力してください。", "体重", "60")
               : dialogs.Input("新しい名前を入力してください。", "名前", "トマト");
    timer.stop();
    if (answer) return std::nullopt;  // a cancelled box answers nothing
    return seen;
}

}  // namespace

class TestInputModes final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every box of every window is in the table, and the input method sees it
    // as its kind. A new box fails here until it is marked and listed.
    void everyBoxOfEveryWindowHasItsInputMode()
    {
        const std::vector<WindowCase> windows = {
            {"frmMain",
             [](auto& f, auto&) -> std::unique_ptr<QWidget> {
                 f.load();
                 return std::move(f.window);
             },
             {{"txtDumy", Kind::Number}}},
            {"frmCut", [](auto& f, auto&) { return make<ui::frmCut>(f.shared.groups); }, {{"txtInput", Kind::Number}}},
            {"frmFind", [](auto& f, auto&) { return make<ui::frmFind>(f.services); }, {{"txtKwd", Kind::Text}}},
            {"frmFound", [](auto& f, auto&) { return make<ui::frmFound>(f.services); }, {}},
            {"frmRanking", [](auto& f, auto&) { return make<ui::frmRanking>(f.services); }, {}},
            {"frmExw", [](auto& f, auto&) { return make<ui::frmExw>(f.services); },
             {{"txtClock", Kind::Number}, {"txtMinutes", Kind::Number}}},
            {"frmDietPlan", [](auto& f, auto&) { return make<ui::frmDietPlan>(f.services); },
             {{"txtInput_\\d+", Kind::Number}, {"txtMin_\\d+", Kind::Number}}},
            {"frmWtGraph",
             [](auto& f, auto&) {
                 static ui::WeightGraphSession session;
                 return make<ui::frmWtGraph>(f.services, session);
             },
             {}},
            {"frmEditor",
             [](auto& f, auto&) {
                 foundation::WriteTextLines(f.tmp.path() / "memo.txt", {"朝は軽く"});
                 return make<ui::frmEditor>(f.settings, f.tmp.path() / "memo.txt");
             },
             {{"Text1", Kind::Text}}},
            {"frmIedit", [](auto& f, auto& files) { return make<ui::frmIedit>(f.services, files); }, {}},
            {"frmCsvExport", [](auto& f, auto& files) { return make<ui::frmCsvExport>(f.services, files); },
             {{"dtpFrom", Kind::Number}, {"dtpTo", Kind::Number}}},
            {"frmWakeup", [](auto& f, auto&) { return make<ui::frmWakeup>(f.services); },
             {{"txtInput_\\d+", Kind::Number}}},
            {"frmDetroit", [](auto& f, auto&) { return make<ui::frmDetroit>(f.services); },
             {{"txtGrd_(\\d+)", Kind::Text, [](int n) { return n % 3 == 2; }},
              {"txtGrd_(\\d+)", Kind::Number, [](int n) { return n % 3 != 2; }}}},
            {"frmRegist100",
             [](auto& f, auto&) { return make<ui::frmRegist100>(f.services, shippedFood(f, "野菜"), nullptr); },
             {{"txtGrd_0", Kind::Text}, {"txtGrd_[1-9]\\d*", Kind::Number}}},
            {"frmRecipe",
             [](auto& f, auto&) -> std::unique_ptr<QWidget> {
                 f.load();
                 return make<ui::frmRecipe>(f.services, shippedFood(f, "献立"), f.window.get());
             },
             {{"txtf_\\d+", Kind::Number}, {"txtRecipe", Kind::Text}}},
            {"frmFoodWiz",
             [](auto& f, auto&) -> std::unique_ptr<QWidget> {
                 f.load();
                 return make<ui::frmFoodWiz>(f.services, 1, f.window.get());
             },
             {{"txtFoodName", Kind::Text}}},
        };

        QStringList faults;
        for (const WindowCase& c : windows) {
            testsupport::MainWindowFixture f;
            for (const char* list : {"Exw.txt", "rmr-table.txt"})
                std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / list, f.tmp.path() / list);
            testsupport::FakeFileDialogs files;
            const QString windowName = QString::fromLatin1(c.name);
            const std::unique_ptr<QWidget> window = c.open(f, files);
            if (!window) {
                faults << QStringLiteral("%1: did not open").arg(windowName);
                continue;
            }
            std::vector<bool> found(c.boxes.size(), false);
            for (QWidget* box : boxesOf(window.get())) {
                const QString name = box->objectName();
                std::optional<std::size_t> row;
                for (std::size_t i = 0; i < c.boxes.size() && !row; ++i)
                    if (matches(c.boxes[i], name)) row = i;
                if (!row) {
                    faults << QStringLiteral("%1: box \"%2\" (%3) is not listed")
                                  .arg(windowName, name, QString::fromLatin1(box->metaObject()->className()));
                    continue;
                }
                found[*row] = true;
                const QString wrong = mismatch(box, c.boxes[*row].kind);
                if (!wrong.isEmpty()) faults << QStringLiteral("%1.%2: %3").arg(windowName, name, wrong);
            }
            for (std::size_t i = 0; i < c.boxes.size(); ++i)
                if (!found[i]) faults << QStringLiteral("%1: no box matches \"%2\"")
                                  .arg(windowName, QString::fromLatin1(c.boxes[i].pattern));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The input box asks for a name with the input method on and for a number
    // with it off.
    void inputBoxFollowsWhatItAsksFor()
    {
        for (const bool number : {false, true}) {
            QString name;
            const std::optional<Seen> seen = inputBoxSeen(number, name);
            QVERIFY2(seen, number ? "the number box was not seen" : "the text box was not seen");
            QCOMPARE(seen->enabled, !number);
            QCOMPARE(bool(seen->hints & kNumberHints), number);
        }
    }

    // The marks on each kind of box, switched both ways; the box still answers
    // the input method's other questions (the text around the cursor).
    void marksSwitchEveryKindOfBox()
    {
        QWidget window;
        auto* line = new QLineEdit(QStringLiteral("60.5"), &window);
        auto* spin = new QSpinBox(&window);
        auto* date = new QDateEdit(QDate(2024, 5, 1), &window);
        auto* plain = new QPlainTextEdit(QStringLiteral("朝は軽く"), &window);
        auto* rich = new QTextEdit(&window);
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        const std::vector<QWidget*> boxes = {line, spin, date, plain, rich, combo};
        for (QWidget* box : boxes) {
            const char* type = box->metaObject()->className();
            QVERIFY2(mismatch(box, Kind::Number) != QString(), type);  // a fresh box takes kana
            platform::MarkNumberBox(box);
            platform::MarkNumberBox(box);  // twice is once: one MarkTextBox undoes it
            QVERIFY2(mismatch(box, Kind::Number).isEmpty(), qPrintable(type + (": " + mismatch(box, Kind::Number))));
            platform::MarkTextBox(box);
            QVERIFY2(mismatch(box, Kind::Text).isEmpty(), qPrintable(type + (": " + mismatch(box, Kind::Text))));
            platform::MarkNumberBox(box);
            QVERIFY2(mismatch(box, Kind::Number).isEmpty(), type);
        }

        QInputMethodQueryEvent around(Qt::ImSurroundingText | Qt::ImEnabled);
        QCoreApplication::sendEvent(line, &around);
        QCOMPARE(around.value(Qt::ImSurroundingText).toString(), QStringLiteral("60.5"));
        QCOMPARE(around.value(Qt::ImEnabled).toBool(), false);
        QTest::keyClicks(line, QStringLiteral("7:"));
        QCOMPARE(line->text(), QStringLiteral("60.57:"));  // the box itself still takes every key
    }
};

QTEST_MAIN(TestInputModes)
#include "TestInputModes.moc"
