#pragma once

// A main window fixture with a small catalogue for the recipe windows:
// standard foods whose one-icon portions are easy to work out by hand, and a
// dish written as the recipe editor saves it.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "../main/MainWindowFixture.h"
#include "nutrition/Portion.h"
#include "recipes/DishFile.h"
#include "ui/common/FoodDrag.h"

namespace testsupport {

struct RecipeWindowFixture : MainWindowFixture {
    RecipeWindowFixture() : MainWindowFixture({14})
    {
        // 卵: 160 kcal per 100 g, one icon 80 kcal = 50 g. ほうれん草: one icon 100 g.
        WriteFood(iconRoot(), 0, "卵", "卵,100,0,160,12,10,0.4,50,1.5,150,0.06,0.4,,100,,0.4,130,400,75,,");
        WriteFood(iconRoot(), 6, "ほうれん草", "ほうれん草,100,6,20,2.2,0.4,3.1,49,2,350,0.11,0.2,35,100,2.8,,690,,92,51,");
        writeDish("卵とほうれん草", {{0, "卵", 0, "150"}, {4, "ほうれん草", 6, "50"}}, "ゆでる。\r\n");
    }

    struct Line {
        int slot;
        const char* food;
        int group;
        const char* quantity;
    };

    // A dish of group 13 (献立) with its icon, saved by the recipe core.
    void writeDish(const std::string& name, std::initializer_list<Line> lines, const std::string& text)
    {
        WriteFood(iconRoot(), 13, name, "");
        recipes::Recipe r;
        r.DishName = name;
        r.DishGroup = 13;
        for (const Line& l : lines) {
            r.Slots[static_cast<size_t>(l.slot)].Quantity = l.quantity;
            recipes::LoadIngredient(shared.groups, r.Slots[static_cast<size_t>(l.slot)], l.food, l.group);
        }
        r.Text = text;
        FakeDialogs quiet;
        QVERIFY(recipes::SaveRecipe(shared.groups, r, quiet));
    }

    std::string dishBytes(const std::string& name) const
    {
        return foundation::ReadFileBytes(iconRoot() / "献立" / (name + ".txt")).value_or("<missing>");
    }
    std::vector<std::string> dishLines(const std::string& name) const
    {
        return foundation::SplitLines(foundation::Cp932ToUtf8(dishBytes(name)));
    }

    // The shown day's CurrentFood, as a press on a palette cell sets it.
    void holdFood(const std::string& name, int group)
    {
        shown.CurrentFood = nutrition::ComputePortion(shared.groups, name, group, "1").slot;
    }

    // Text typed into a box, one character at a time (also characters that
    // are no keys of the keyboard).
    static void typeText(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }

    // A food drop, with the formats a drag adds (the quantity a recipe slot
    // carries).
    static void dropFood(QWidget* target, QPoint at = {16, 16}, const QByteArray& carried = {})
    {
        QMimeData data;
        data.setData(ui::kFoodDragMimeType, QByteArray("food"));
        if (!carried.isEmpty()) data.setData(QStringLiteral("application/x-nemlo-recipe-quantity"), carried);
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // The drop's work runs once the drag has ended.
        QCoreApplication::processEvents();
    }
};

}  // namespace testsupport
