/*
 * Runs the main window's food search and owns its two result windows. SearchCommand takes
 * SearchWord, or asks the keyword window for one, and searches the catalogue's food names. Outside
 * ingredient mode it also searches the composition table, then either speaks that nothing was
 * found or hands both lists to the result window. Found and Ranking create their windows on first
 * use and forward the windows' signals as this object's own. The ranking's ingredient search sets
 * IngredientMode and runs SearchCommand again.
 */
#include "ui/catalogue/FoodFinder.h"

#include "catalogue/CompositionTable.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/TableSearch.h"
#include "foundation/KanaFold.h"
#include "platform/QtText.h"
#include "ui/catalogue/frmFind.h"
#include "ui/catalogue/frmFound.h"
#include "ui/catalogue/frmRanking.h"

namespace ui {

FoodFinder::FoodFinder(const MainServices& services, QWidget* mainWindow)
    : QObject(mainWindow), m_services(services), m_main(mainWindow)
{
}

FoodFinder::~FoodFinder()
{
    // A QPointer reads null once its window has been destroyed elsewhere, so each delete then does
    // nothing.
    delete m_found;
    delete m_ranking;
}

frmFound* FoodFinder::Found()
{
    if (!m_found) {
        m_found = new frmFound(m_services, m_main);
        connect(m_found, &frmFound::foodPressed, this, &FoodFinder::foodPressed);
        connect(m_found, &frmFound::dragStarting, this, &FoodFinder::dragStarting);
        connect(m_found, &frmFound::foodChosen, this, &FoodFinder::foodChosen);
        connect(m_found, &frmFound::tableFoodAdded, this, &FoodFinder::tableFoodAdded);
        connect(m_found, &frmFound::escaped, this, [this] {
            // A search made with no currentGroup callback stores -1, and Esc then emits nothing.
            if (m_rememberedGroup >= 0) Q_EMIT restoreGroup(m_rememberedGroup);
        });
        connect(m_found, &frmFound::closed, this, [this] {
            IngredientMode = false;
            Q_EMIT foundClosed();
        });
    }
    return m_found;
}

frmRanking* FoodFinder::Ranking()
{
    if (!m_ranking) {
        m_ranking = new frmRanking(m_services, m_main);
        connect(m_ranking, &frmRanking::foodPressed, this, &FoodFinder::foodPressed);
        connect(m_ranking, &frmRanking::dragStarting, this, &FoodFinder::dragStarting);
        connect(m_ranking, &frmRanking::foodChosen, this, &FoodFinder::foodChosen);
        connect(m_ranking, &frmRanking::ingredientSearch, this, [this](const catalogue::FoodRef& food) {
            // Both words are set, so the keyword window is skipped and the caption gets the
            // ingredient suffix.
            SearchWord = SearchText = platform::ToQt(food.name);
            IngredientMode = true;
            SearchCommand();
        });
        connect(m_ranking, &frmRanking::closed, this, [this] { SearchText.clear(); });
    }
    return m_ranking;
}

bool FoodFinder::SearchCommand()
{
    if (SearchWord.isEmpty()) {
        if (beforeKeyword) beforeKeyword();
        frmFind find(m_services, m_main);
        const QString keyword = find.Run();
        if (keyword.isEmpty()) return false;
        SearchWord = SearchText = keyword;
    }
    // SearchText keeps any caption set beforehand; only an empty one falls back to the word.
    if (SearchText.isEmpty()) SearchText = SearchWord;
    const std::string word = platform::FromQt(SearchWord);
    const std::string folded = foundation::FoldForSearch(word);
    m_rememberedGroup = currentGroup ? currentGroup() : -1;

    const catalogue::FoodGroups& groups = m_services.groups;
    std::vector<catalogue::FoodRef> foods;
    for (catalogue::SearchHit& hit : catalogue::SearchFoods(groups, word)) foods.push_back(std::move(hit.food));
    std::vector<catalogue::TableFood> tableFoods;
    if (!IngredientMode) {
        if (const catalogue::CompositionTable* table =
                m_table.Get(catalogue::CompositionTablePath(m_services.folder)))
            tableFoods = catalogue::TableFoodsToAdd(groups, *table, word);
    }
    Q_EMIT searched();
    const QString text = SearchText;
    // The caption is copied first because SearchWord is cleared here even when nothing is found,
    // so the next command asks for a keyword again.
    SearchWord.clear();

    if (foods.empty() && tableFoods.empty()) {
        m_services.speech.SpeakText(folded + "が見つかりませんでした");
        SearchText.clear();
        IngredientMode = false;
        return false;
    }
    Found()->ShowResults(IngredientMode ? text + QStringLiteral("を含む料理です") : text, std::move(foods),
                         std::move(tableFoods));
    return true;
}

void FoodFinder::OpenRanking(int eNo)
{
    frmRanking* ranking = Ranking();
    ranking->eNo = eNo;
    ranking->Load();
}

}  // namespace ui
