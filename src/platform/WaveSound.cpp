#include "platform/WaveSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include "foundation/Fields.h"
#include "foundation/Paths.h"
#include "platform/QtText.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;

void appendLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void appendLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

bool isRegularFile(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

WavePlayer AplayPlayer(int timeoutMs)
{
    return [timeoutMs](const std::filesystem::path& file) {
        static const QString aplay = FindProgram(QStringLiteral("aplay"));
        if (aplay.isEmpty()) return;
        std::error_code ec;
        // An absolute path never starts with "-", so aplay cannot take it for an option.
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        if (ec) return;
        RunAndWait(aplay, {QStringLiteral("-q"), ToQt(absolute)}, {}, timeoutMs);
    };
}

QByteArray ToneWave(int hertz, int milliseconds)
{
    const int samples = std::max(0, static_cast<int>(static_cast<long long>(kSampleRate) * milliseconds / 1000));
    const int fade = kSampleRate * 2 / 1000;
    QByteArray wave;
    wave.reserve(44 + samples * 2);
    wave.append("RIFF", 4);
    appendLe32(wave, 36 + samples * 2);
    wave.append("WAVEfmt ", 8);
    appendLe32(wave, 16);
    appendLe16(wave, 1);  // PCM
    appendLe16(wave, 1);  // mono
    appendLe32(wave, kSampleRate);
    appendLe32(wave, kSampleRate * 2);
    appendLe16(wave, 2);
    appendLe16(wave, 16);
    wave.append("data", 4);
    appendLe32(wave, samples * 2);
    for (int i = 0; i < samples; ++i) {
        double envelope = std::min({1.0, double(i) / fade, double(samples - 1 - i) / fade});
        double v = 0.3 * 32767 * envelope * std::sin(2 * std::numbers::pi * hertz * i / kSampleRate);
        appendLe16(wave, static_cast<quint16>(static_cast<qint16>(std::lround(v))));
    }
    return wave;
}

WaveSound::WaveSound(std::filesystem::path programFolder, WavePlayer player)
    : m_programFolder(std::move(programFolder)), m_player(std::move(player))
{
}

void WaveSound::PlayWaveList(const std::string& names)
{
    if (names.empty()) return;
    for (std::string_view piece : foundation::SplitFields(names))
        PlayWaveFile(foundation::ResolveNoCase(m_programFolder, std::string(piece) + ".wav"));
}

void WaveSound::SoundBeep(int hertz)
{
    if (hertz < 1 || hertz > 20000 || !m_tones.isValid()) return;
    QString name = m_tones.filePath(QStringLiteral("beep%1.wav").arg(hertz));
    if (!QFile::exists(name)) {
        QFile file(name);
        QByteArray wave = ToneWave(hertz, 50);
        if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size() || !file.flush()) {
            file.remove();
            return;
        }
    }
    PlayWaveFile(name.toStdString());
}

void WaveSound::PlayWaveFile(const std::filesystem::path& file)
{
    if (!m_player || !isRegularFile(file)) return;
    m_player(file);
}

void BusyPause(int count)
{
    for (int outer = 0; outer <= count; ++outer)
        for (int pass = 0; pass < 101; ++pass) QCoreApplication::processEvents();
}

}  // namespace platform
