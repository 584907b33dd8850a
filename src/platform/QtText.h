#pragma once

#include <QColor>
#include <QString>
#include <filesystem>
#include <string>

namespace platform {

// The one place where the core's UTF-8 strings and paths meet Qt's types.
inline QString ToQt(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQt(const QString& s) { return s.toUtf8().toStdString(); }
inline QString ToQt(const std::filesystem::path& p) { return ToQt(p.string()); }
inline std::filesystem::path PathFromQt(const QString& s) { return std::filesystem::path(FromQt(s)); }
// A 0xRRGGBB colour of the core; 0 or less is black.
inline QColor ColorOf(int rgb) { return rgb <= 0 ? QColor(Qt::black) : QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace platform
