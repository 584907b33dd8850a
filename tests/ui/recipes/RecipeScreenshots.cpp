// Draws the recipe editor and the dish wizard into PNGs, for the README:
//
//   QT_QPA_PLATFORM=offscreen ./tests/ui/recipes/recipe_screenshots docs/recipe-editor.png docs/dish-wizard.png
//
// The windows run on a temporary program folder holding the whole shipped
// catalogue and the shipped sample icons. The editor shows a shipped dish
// with one more ingredient dropped in; the wizard makes a dish of a dinner
// tapped from the palette, with the name, the icon and the group chosen.

#include <QApplication>
#include <QLineEdit>

#include "../main/MainWindowFixture.h"
#include "platform/Fonts.h"
#include "ui/recipes/frmFoodWiz.h"
#include "ui/recipes/frmRecipe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    if (argc < 3) return 2;
    const QString editorOut = QString::fromLocal8Bit(argv[1]);
    const QString wizardOut = QString::fromLocal8Bit(argv[2]);

    testsupport::MainWindowFixture f({});
    for (int g = 0; g < 18; ++g) testsupport::CopyShippedGroup(f.iconRoot(), g);
    std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "FoodWiz.txt", f.folder.File("FoodWiz.txt"));
    f.window = std::make_unique<ui::frmMain>(f.services);
    f.load();

    // The recipe editor on a shipped dish, with a salad of tomato added.
    f.window->OpenRecipeEditor({13, "さば味噌煮定食"});
    ui::frmRecipe* editor = f.window->RecipeEditor();
    if (!editor) return 1;
    f.shown.CurrentFood = nutrition::ComputePortion(f.shared.groups, "トマト", 6, "1").slot;
    editor->DropOnSlot(9, QStringLiteral("80"));
    QCoreApplication::processEvents();
    bool saved = editor->grab().save(editorOut);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->hide();  // not saved: the shipped dish stays as it is in the temporary folder

    // Dinner tapped from the palette, then the wizard for it.
    f.clock.Set(foundation::DateFromCivil({2024, 1, 5, 18, 40, 0}));
    auto tapFrom = [&](int tab, std::initializer_list<int> cells) {
        f.click(f.child(QStringLiteral("lblTab_%1").arg(tab)));
        for (int c : cells) f.tap(c);
    };
    tapFrom(9, {0});      // 穀類
    tapFrom(3, {12});     // 魚介
    tapFrom(6, {4, 17});  // 野菜
    tapFrom(17, {2});     // スープ
    f.window->OpenFoodWiz(2, false);
    ui::frmFoodWiz* wizard = f.window->FoodWizard();
    if (!wizard) return 1;
    auto* name = wizard->findChild<QLineEdit*>(QStringLiteral("txtFoodName"));
    name->setText(QStringLiteral("焼き魚の晩ごはん"));
    wizard->ChooseSample(2);
    wizard->ChooseGroup(13);
    QCoreApplication::processEvents();
    saved = wizard->grab().save(wizardOut) && saved;
    return saved ? 0 : 1;
}
