/*
 * Speaks phrases with an external synthesiser and plays the result through the sound adapter.
 * FindVoice picks a voice file, and the constructor resolves engine, dictionary and voice once.
 * SpeakText brackets speak() with closeButton calls. speak falls back to PlayWaveList when
 * anything is missing. Otherwise synthesise turns the text into a WAV file named by the text's
 * SHA-1 in a temporary folder and reuses it for the same text.
 */
#include "platform/OpenJTalkSpeech.h"

#include <algorithm>
#include <system_error>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "foundation/Paths.h"
#include "platform/QtText.h"

namespace platform {
namespace {

bool isVoiceFile(const std::filesystem::directory_entry& entry)
{
    std::error_code ec;
    // The error_code overload makes an unreadable entry count as no voice instead of throwing.
    if (!entry.is_regular_file(ec)) return false;
    std::string name = entry.path().filename().string();
    constexpr std::string_view ext = ".htsvoice";
    // The name must be longer than the extension, so a bare ".htsvoice" is rejected. Case is
    // ignored, so "Mei.HTSVOICE" matches.
    return name.size() > ext.size() && foundation::EqualsNoCase(std::string_view(name).substr(name.size() - ext.size()), ext);
}

std::filesystem::path firstVoice(std::vector<std::filesystem::path> found)
{
    if (found.empty()) return {};
    // The smallest path is chosen, so the result does not depend on the order in which the folder
    // was read.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace

std::filesystem::path FindVoice(const std::filesystem::path& programFolder,
                                const std::vector<std::filesystem::path>& systemVoiceFolders)
{
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    std::filesystem::path own = foundation::ResolveNoCase(programFolder, "voice");
    // A missing or unreadable folder sets ec and ends the loop with nothing found.
    for (std::filesystem::directory_iterator it(own, ec), last; !ec && it != last; it.increment(ec))
        if (isVoiceFile(*it)) found.push_back(it->path());
    // Voices beside the program win over any system voice.
    if (!found.empty()) return firstVoice(std::move(found));

    for (const auto& folder : systemVoiceFolders) {
        // The error is reset so a failure in one system folder does not stop the search of the
        // next.
        ec.clear();
        for (std::filesystem::recursive_directory_iterator
                 it(folder, std::filesystem::directory_options::skip_permission_denied, ec),
             last;
             !ec && it != last; it.increment(ec))
            if (isVoiceFile(*it)) found.push_back(it->path());
        // The first system folder holding any voice decides, and later folders are not searched.
        if (!found.empty()) return firstVoice(std::move(found));
    }
    return {};
}

OpenJTalkSpeech::OpenJTalkSpeech(std::filesystem::path programFolder, WaveOutput& sound,
                                 std::function<void(bool)> closeButton, SpeechSetup setup)
    : m_sound(sound), m_closeButton(std::move(closeButton)), m_timeoutMs(setup.timeoutMs)
{
    m_engine = FindProgram(setup.program);
    for (const auto& folder : setup.dictionaries) {
        std::error_code ec;
        // The first folder in setup order that holds sys.dic is used. Folders without it are
        // skipped.
        if (std::filesystem::is_regular_file(folder / "sys.dic", ec)) {
            m_dictionary = folder;
            break;
        }
    }
    m_voice = FindVoice(programFolder, setup.systemVoiceFolders);
}

void OpenJTalkSpeech::SetCloseButton(std::function<void(bool)> closeButton) { m_closeButton = std::move(closeButton); }

bool OpenJTalkSpeech::IsSpeechAvailable() const
{
    // The temporary cache folder must also have been created, or nothing could be synthesised.
    return !m_engine.isEmpty() && !m_dictionary.empty() && !m_voice.empty() && m_cache.isValid();
}

void OpenJTalkSpeech::SpeakText(const std::string& phrase)
{
    // Copied: a handler run during the phrase may replace the callback.
    auto closeButton = m_closeButton;
    if (closeButton) closeButton(false);
    // Lets the disabled close button take effect before the possibly long synthesis.
    QCoreApplication::processEvents();
    try {
        speak(phrase);
    } catch (...) {
        // A phrase that cannot be spoken is silently dropped.
    }
    // The catch swallows everything, so the button is re-enabled after a failure too.
    if (closeButton) closeButton(true);
}

void OpenJTalkSpeech::speak(const std::string& phrase)
{
    if (phrase.empty()) return;
    if (!IsSpeechAvailable()) {
        m_sound.PlayWaveList(phrase);
        return;
    }
    QString text = QString::fromStdString(phrase);
    // The synthesiser reads one line; the phrase is spoken whole.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString wave = synthesise(text);
    if (!wave.isEmpty()) m_sound.PlayWaveFile(wave.toStdString());
}

QString OpenJTalkSpeech::synthesise(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    // Equal text gives the same 40-hex-digit name, which is what lets a repeated phrase reuse its
    // file.
    QString name = QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex());
    QString cached = m_cache.filePath(name + QStringLiteral(".wav"));
    // Only a non-empty file counts as cached. An empty or missing one is synthesised again.
    if (QFileInfo(cached).size() > 0) return cached;

    // Phrases spoken from event handlers during this one may synthesise the
    // same text at once; each writes its own part file and renames it.
    QString part = m_cache.filePath(QStringLiteral("%1.part%2.wav").arg(name).arg(++m_partCounter));
    // Dictionary, voice and output file go as options, and the text goes on standard input with a
    // trailing newline.
    std::optional<int> rc = RunAndWait(m_engine,
                                       {QStringLiteral("-x"), ToQt(m_dictionary), QStringLiteral("-m"),
                                        ToQt(m_voice), QStringLiteral("-ow"), part},
                                       utf8 + '\n', m_timeoutMs);
    // An empty optional never equals 0, so a failed start, crash or timeout is also rejected here.
    if (rc != 0 || QFileInfo(part).size() <= 0) {
        QFile::remove(part);
        return {};
    }
    // If another call already produced the cached file, or the rename fails, this part is dropped.
    // The cached file is returned only if one with content exists.
    if (QFileInfo(cached).size() > 0 || !QFile::rename(part, cached)) {
        QFile::remove(part);
        return QFileInfo(cached).size() > 0 ? cached : QString();
    }
    return cached;
}

}  // namespace platform
