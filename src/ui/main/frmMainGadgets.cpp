// The main window's side panels and the windows of the diary and the
// gadgets: the Detroit grid and the gadget list.

#include <QAction>
#include <QApplication>

#include "analyzer/BloodSugarGraph.h"
#include "analyzer/GlycogenGraph.h"
#include "analyzer/MealShares.h"
#include "analyzer/Timeline.h"
#include "gadgets/GadgetKinds.h"
#include "nutrition/NutrientTotals.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/diary/frmDetroit.h"
#include "ui/gadgets/GadgetBox.h"
#include "ui/gadgets/GadgetPanels.h"
#include "ui/gadgets/frmGadget.h"
#include "ui/main/frmMain.h"

namespace ui {

void frmMain::buildGadgetPanels()
{
    m_headCache = std::make_unique<gadgets::DayHeadCache>(m_services.folder.data);
    GadgetPanelHooks hooks;
    hooks.gather = [this] { return gatherGadgets(); };
    hooks.setStatus = [this](const std::string& text, int rgb) { SetStatus(text, rgb); };
    hooks.adviceText = [this] { return m_advice.text; };
    hooks.speak = [this](const std::string& text) { m_services.speech.SpeakText(text); };
    hooks.recordNow = [this] { RecordNowCommand(); };
    hooks.recordAt = [this](foundation::OleDate t) { recordAt(t); };
    // The glycogen graph's time strip: the moment under x of the shown day.
    hooks.timeAtX = [this](int width, double x) -> std::optional<foundation::OleDate> {
        return analyzer::TimeAtX(m_shown.Day().WakeTime, width, x);
    };
    hooks.removeLastPoint = [this] { RemoveLastPointCommand(); };
    hooks.askCarboUnit = [this] { return analyzer::AskCarboUnit(m_services.dialogs, m_services.settings); };
    hooks.openRanking = [this](int nutrient) {
        if (m_finder) m_finder->OpenRanking(nutrient);
    };
    hooks.openWeightGraph = [this] {
        if (auto* action = findChild<QAction*>(QStringLiteral("mnuT_wtgraph")); action && action->isEnabled())
            action->trigger();
    };
    hooks.openGadgetList = [this] { GadgetListCommand(); };
    hooks.redrawDay = [this] { DispAllx(); };
    m_gadgetPanels = new GadgetPanels(m_services.settings, m_picGadget, std::move(hooks), this);
    // The panels show the shown day as DispAllx leaves it.
    connect(&m_services.dayEvents, &DayEvents::dayChanged, m_gadgetPanels, &GadgetPanels::Redraw);
}

gadgets::GadgetContext frmMain::gatherGadgets()
{
    gadgets::GadgetSources sources{m_services.folder.data, m_shown.ShownDate(), m_services.clock.Now(),
                                   m_shown.Day(),          m_profile,           m_services.settings};
    sources.Cache = m_headCache.get();
    sources.Forecast = gadgets::PanelOfGadget(m_gadgetPanels->Kinds(), gadgets::kWeightForecast) >= 0;
    gadgets::GadgetContext context = gadgets::GatherGadgetContext(sources);
    setCurves(context, nullptr, m_shown.ShownDate());
    return context;
}

// The energy analyzer's curves. On the shown day the glycogen curve sets the
// day's carry from the day before, and the blood-sugar curve is the one of the
// meal under the pointer or last placed; on another day (the gadget list) they
// are drawn from a copy of that day's record, the latest meal's blood sugar.
void frmMain::setCurves(gadgets::GadgetContext& context, const meals::DayRecord* other, foundation::OleDate date)
{
    std::shared_ptr<meals::DayRecord> copy;
    if (other) copy = std::make_shared<meals::DayRecord>(*other);
    context.DrawGlycogen = [this, copy, date](foundation::Canvas& canvas) {
        meals::DayRecord& day = copy ? *copy : m_shown.Day();
        const analyzer::GlycogenInputs inputs{analyzer::YesterdayGlycogen(m_services.folder.data, date),
                                              m_services.clock.Now()};
        analyzer::DrawGlycogenGraph(canvas, day, inputs);
    };
    context.DrawBloodSugar = [this, copy](foundation::Canvas& canvas) {
        const meals::DayRecord& day = copy ? *copy : m_shown.Day();
        const int meal = !copy && m_shown.CurrentMeal >= 0 ? m_shown.CurrentMeal : analyzer::LatestBox(day);
        analyzer::DrawBloodSugarGraph(canvas, day, meal, m_glycemic, m_services.groups);
    };
}

void frmMain::DetroitCommand()
{
    if (!MainReady) return;
    // Every change is saved as it is made; this writes one still pending.
    SaveDietEx();
    {
        frmDetroit detroit(m_services, this);
        detroit.exec();
    }
    // The grid may have rewritten the shown day's weight and diary.
    LoadDiet();
    analyzer::ComputeExerciseTotal(m_shown.Day());
    DispAllx();
    nutrition::ShowTotals(m_shown.Day(), 3, *this);
    takeFocus();
}

void frmMain::GadgetListCommand()
{
    if (m_frmGadget) {
        m_frmGadget->raise();
        m_frmGadget->activateWindow();
        return;
    }
    SaveDietEx();
    m_shown.CurrentMeal = -1;
    m_frmGadget = new frmGadget(
        m_services.folder, m_services.settings, m_services.clock, m_shown.ShownDate(),
        [this](gadgets::GadgetContext& context, const meals::DayRecord& day, foundation::OleDate date) {
            setCurves(context, &day, date);
        }, this);
    connect(m_frmGadget, &frmGadget::closed, this, [this] {
        DispAllx();
        activateWindow();
        takeFocus();
    });
    m_frmGadget->show();
}

}  // namespace ui
