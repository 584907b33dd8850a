// The main window's own commands: save, reset to defaults, the food advice in
// the status line, the timeline keys and the tool strip.

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

#include "analyzer/Timeline.h"
#include "foundation/Fields.h"
#include "meals/DayRecordFile.h"
#include "nutrition/NutrientTotals.h"
#include "nutrition/ReferenceIntakes.h"
#include "platform/QtText.h"
#include "ui/main/frmMain.h"
#include "weight/StartDay.h"

namespace ui {
namespace {

// Splits the advice into the pieces that are spoken one after another.
std::vector<std::string> advicePieces(const std::string& text)
{
    std::vector<std::string> pieces;
    // Empty fields are dropped so that no blank piece is spoken.
    for (std::string_view piece : foundation::SplitFields(text))
        if (!piece.empty()) pieces.emplace_back(piece);
    return pieces;
}

}  // namespace

// Recomputes the day's totals and reads the profile again. The targets are scaled by the meal
// fraction of the day's latest timeline box, and the resulting advice for the shown date against
// today is kept in m_advice.
void frmMain::refreshAdvice()
{
    meals::DayRecord& day = m_shown.Day();
    nutrition::ComputeDayTotals(day);
    nutrition::LoadProfile(m_profile, m_services.settings);
    const float fraction = nutrition::MealFraction(analyzer::LatestBox(day));
    m_advice = nutrition::AdviceText(day.DayTotals, nutrition::AdviceTargetsOf(m_profile), fraction,
                                     m_shown.ShownDate(), m_services.clock.Today());
}

void frmMain::announceAdvice()
{
    // With no advice the status line keeps whatever it showed before.
    if (m_advice.text.empty()) return;
    SetStatus(m_advice.text, foundation::kRgbBlue);
    if (m_advice.count == 3) m_services.sound.PlayWaveList("im");
}

void frmMain::SpeakAdvice()
{
    // StopSpeaking is cleared at the start and checked only between pieces, so setting it stops
    // speech after the piece in progress.
    StopSpeaking = false;
    for (const std::string& piece : advicePieces(m_advice.text)) {
        if (StopSpeaking) break;
        m_services.speech.SpeakAs(piece, foundation::PhraseKind::Advice);
    }
}

void frmMain::SaveCommand()
{
    // Marking the day dirty first makes Save write it even when nothing changed. The dirty mark is
    // cleared only after DispAllx has run.
    m_shown.MarkDirty();
    const meals::SaveOutcome outcome = m_shown.Save();
    DispAllx();
    m_shown.ClearDirty();
    // A refused save has said why; "OK" would report it as done.
    if (outcome == meals::SaveOutcome::Written) m_services.speech.SpeakText("OK");
}

void frmMain::ResetToDefaults()
{
    // The start day is clamped into the current year before the layout and settings are reset.
    weight::ClampStartDayToThisYear(m_services.settings, m_services.folder.data, m_services.clock.Today());
    SetMainScreen();
    m_services.settings.PutSys("Gadget", gadgets::kDefaultGadgetSetting);
    m_services.settings.PutSys("DragIcon", 1);
    m_services.settings.PutSys("Iedit", "");
    DragIconOption = 1;
    if (m_mnuSysArrow) m_mnuSysArrow->setChecked(true);
    if (m_mnuSysEditor) m_mnuSysEditor->setChecked(false);
    DispAllx();
    m_services.speech.SpeakText("OK");
}

void frmMain::SetMainScreen()
{
    // The designed width is 12660 twips; the height stays.
    const int frameExtra = frameGeometry().width() - width();
    // Example: PixelSize 15 gives 12660 / 15 = 844, and subtracting the frame's extra width makes
    // the whole frame 844 pixels wide. Both the divisor and the result are kept at 1 or more.
    resize(std::max(1, 12660 / std::max(1, PixelSize) - frameExtra), height());
    layoutAreas();
    setMenuStates();
    LoadDiet();
    DispAllx();
}

void frmMain::setMenuStates()
{
    if (m_mnuSysEditor) {
        // The entry is enabled only while the file "iedit" exists in the program folder, and
        // checked only when the setting reads exactly "True".
        m_mnuSysEditor->setEnabled(std::filesystem::exists(m_services.folder.File("iedit")));
        m_mnuSysEditor->setChecked(m_services.settings.GetSysText("Iedit") == "True");
    }
    // A missing UseOnedrive reads as 0, which leaves the entry unchecked.
    if (m_mnuOptOnedrive) m_mnuOptOnedrive->setChecked(m_services.settings.GetSysNumber("UseOnedrive", 0) != 0);
}

// Adds three things to the shown day's timeline environment: this window as the status line, a
// redraw hook, and event processing that skips user input. The skip lets a running booking repaint
// without taking clicks or keys.
analyzer::TimelineEnvironment frmMain::timelineEnvironment()
{
    analyzer::TimelineEnvironment env = m_shown.TimelineEnvironment();
    env.status = this;
    env.dispAllx = [this] { DispAllx(); };
    env.processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return env;
}

bool frmMain::refusedWithoutWakeTime()
{
    // A booking needs the day's wake-up time; say what to do rather than
    // leave it to the timeline's log entry.
    if (m_shown.Day().WakeTime != 0) return false;
    m_services.speech.SpeakText(kWakeTimeFirst);
    return true;
}

void frmMain::RecordNowCommand()
{
    const bool today = foundation::SameDay(m_shown.ShownDate(), m_services.clock.Today());
    // The wake-time check applies only when today is shown; a booking on another day goes straight
    // to the timeline.
    if (today && refusedWithoutWakeTime()) return;
    analyzer::RecordNow(m_shown.Day(), timelineEnvironment());
}

void frmMain::recordAt(foundation::OleDate t)
{
    // Unlike RecordNowCommand, this refuses on any shown day that lacks a wake-up time.
    if (refusedWithoutWakeTime()) return;
    analyzer::RecordAt(m_shown.Day(), t, timelineEnvironment());
}

void frmMain::RemoveLastPointCommand() { analyzer::RemoveLastPoint(m_shown.Day(), timelineEnvironment()); }

void frmMain::runToolCommand(int index)
{
    static const char* const kCommands[7] = {"mnuT_wakeup", "mnuT_find",    "mnuT_diary",   "mnuT_wtgraph",
                                             "mnuT_exw",    "mnuT_gadget",  "mnuT_dietplan"};
    // Icon 7 pops the options menu up at the pointer. Icons 0 to 6 trigger their named action only
    // while it is enabled, and any other index does nothing.
    if (index == 7) {
        if (m_mnuOptions) m_mnuOptions->popup(QCursor::pos());
        return;
    }
    if (index < 0 || index > 6) return;
    if (auto* action = findChild<QAction*>(QString::fromLatin1(kCommands[index])); action && action->isEnabled())
        action->trigger();
}

}  // namespace ui
