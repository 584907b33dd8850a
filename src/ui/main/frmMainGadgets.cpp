// The main window's side panels and the windows of the diary and the
// gadgets: the Detroit grid and the gadget list.

#include <QAction>
#include <QApplication>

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
    hooks.recordAt = [this](foundation::OleDate t) { analyzer::RecordAt(m_shown.Day(), t, timelineEnvironment()); };
    hooks.removeLastPoint = [this] { RemoveLastPointCommand(); };
    // The glycogen graph's time strip (timeAtX) joins with the energy
    // analyzer's curves.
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
    // The energy analyzer's glycogen and blood-sugar curves (DrawGlycogen,
    // DrawBloodSugar) are set on the context here.
    return gadgets::GatherGadgetContext(sources);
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
    // The energy analyzer's curves join the list through its Curves argument.
    m_frmGadget = new frmGadget(m_services.folder, m_services.settings, m_services.clock, m_shown.ShownDate(), {}, this);
    connect(m_frmGadget, &frmGadget::closed, this, [this] {
        DispAllx();
        activateWindow();
        takeFocus();
    });
    m_frmGadget->show();
}

}  // namespace ui
