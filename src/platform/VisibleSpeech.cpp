#include "platform/VisibleSpeech.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace platform {

VisibleSpeech::VisibleSpeech(foundation::Speech& voice, foundation::Dialogs& dialogs, std::function<bool()> audible)
    : m_voice(voice), m_dialogs(dialogs), m_audible(std::move(audible))
{
}

void VisibleSpeech::SpeakText(const std::string& phrase) { SpeakAs(phrase, foundation::PhraseKindOf(phrase)); }

void VisibleSpeech::SpeakAs(const std::string& phrase, foundation::PhraseKind kind)
{
    if (phrase.empty()) return;
    if (m_status) m_status->SetStatus(phrase, ColourOf(kind));
    const bool heard = m_audible && m_audible();
    m_voice.SpeakText(phrase);
    if (!heard && kind == foundation::PhraseKind::Refusal) m_dialogs.Message(phrase);
}

int VisibleSpeech::ColourOf(foundation::PhraseKind kind)
{
    switch (kind) {
    case foundation::PhraseKind::Refusal:
        return foundation::kRgbRed;
    case foundation::PhraseKind::Advice:
        return foundation::kRgbBlue;
    case foundation::PhraseKind::Confirmation:
        break;
    }
    return 0;
}

bool SoundDevicePresent(const std::string& cardList)
{
    std::ifstream in(cardList);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string cards = text.str();
    return cards.find_first_not_of(" \t\r\n") != std::string::npos && cards.find("no soundcards") == std::string::npos;
}

}  // namespace platform
