#pragma once

#include <functional>
#include <string>

#include "foundation/UserInterface.h"

namespace platform {

// Speech that can also be read: every phrase goes to the main window's status
// line (when one is set) in the colour of its kind, before it is spoken; a
// refusal or error that cannot be heard (no engine, no voice or no sound
// device) is also shown in a message box, so no refusal is ever silent.
class VisibleSpeech final : public foundation::Speech {
public:
    // `audible` tells whether speech can be heard now; it is asked for every
    // phrase.
    VisibleSpeech(foundation::Speech& voice, foundation::Dialogs& dialogs, std::function<bool()> audible);

    // The status line that shows the phrases; nullptr (the default) for none.
    void SetStatusLine(foundation::StatusLine* status) { m_status = status; }

    void SpeakText(const std::string& phrase) override;
    void SpeakAs(const std::string& phrase, foundation::PhraseKind kind) override;

    // The status line colour of a kind (0xRRGGBB).
    static int ColourOf(foundation::PhraseKind kind);

private:
    foundation::Speech& m_voice;
    foundation::Dialogs& m_dialogs;
    std::function<bool()> m_audible;
    foundation::StatusLine* m_status = nullptr;
};

// Whether the machine has a sound card, from the kernel's list of cards
// ("/proc/asound/cards" unless another file is given): false when the list
// cannot be read or says there are none.
bool SoundDevicePresent(const std::string& cardList = "/proc/asound/cards");

}  // namespace platform
