/*
 * Builds the shared state on the platform services and hands it out as references in a
 * MainServices.
 */
#include "ui/main/MainServices.h"

namespace ui {

SharedState::SharedState(const foundation::ProgramFolder& folder, foundation::Settings& settings,
                         const foundation::Clock& clock, foundation::Dialogs& dialogs, foundation::Speech& speech,
                         foundation::Sound& sound)
    : log(folder.logFile, settings, clock, dialogs),
      groups(folder),
      shownDay(groups, profile,
               {folder.data, clock, dialogs, speech, log,
                {NEMLO_VERSION_MAJOR, NEMLO_VERSION_MINOR, NEMLO_VERSION_PATCH}}),
      m_folder(folder),
      m_settings(settings),
      m_clock(clock),
      m_dialogs(dialogs),
      m_speech(speech),
      m_sound(sound)
{
    // Settings failures go to this object's log. The destructor clears the handler, so the
    // settings never call into a destroyed log.
    m_settings.SetFailureReport([this](const std::string& problem) { log.WriteLog(problem); });
}

SharedState::~SharedState() { m_settings.SetFailureReport({}); }

MainServices SharedState::Services()
{
    // The four function members stay empty.
    return MainServices{m_folder, m_settings, m_clock, m_dialogs, m_speech, m_sound,
                        log,      groups,     profile, shownDay,  dayEvents};
}

}  // namespace ui
