// The main window's commands that open the weight graph, the exercise entry
// and the diet plan.

#include "foundation/Helpers.h"
#include "nutrition/NutrientTotals.h"
#include "ui/main/frmMain.h"
#include "ui/plan/frmDietPlan.h"
#include "ui/plan/frmExw.h"
#include "ui/weight/frmWtGraph.h"

namespace ui {

void frmMain::WeightGraphCommand()
{
    SaveDietEx();
    // The day-food tray closes here too once it exists.
    ShowWeightGraph(m_services, this);
    loadProfile();
    DispAllx();
    MainReady = true;
}

void frmMain::ExerciseCommand(const QString& mode)
{
    // The day-food tray closes here too once it exists.
    if (foundation::DayClass(m_shown.ShownDate(), m_services.clock.Today()) > 0) {
        const std::string refusal = "明日の運動は入力できません。";
        SetStatus(refusal, foundation::kRgbRed);
        m_services.speech.SpeakText(refusal);
        return;
    }
    frmExw window(m_services, this);
    window.eMode = mode;
    window.exec();
    DispAllx();
    nutrition::ShowTotals(m_shown.Day(), 3, *this);
}

void frmMain::DietPlanCommand()
{
    SaveDietEx();
    frmDietPlan window(m_services, this);
    window.exec();
    // The plan has stored the profile and the activities: the day is read again with them.
    LoadDiet();
    DispAllx();
    nutrition::ShowTotals(m_shown.Day(), 3, *this);
}

}  // namespace ui
