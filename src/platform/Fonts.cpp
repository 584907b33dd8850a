/*
 * Maps the Japanese display font names the windows ask for onto fonts present on the desktop, then
 * makes the display font the application default. The substitutions are registered before setFont,
 * so the default font already resolves through them.
 */
#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "foundation/Canvas.h"

namespace platform {

QFont DisplayFont(int pointSize) { return QFont(QString::fromUtf8(foundation::kDisplayFontName), pointSize); }

void SetupJapaneseFonts()
{
    // Substitutes are tried in list order, so the first installed family in each list wins.
    const QStringList proportional{QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                   QStringLiteral("TakaoPGothic")};
    const QStringList fixed{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                            QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")};
    // Both the full-width and the ASCII spelling are registered, because a family may be requested
    // under either name.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), proportional);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), proportional);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), fixed);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), fixed);
    // Families without Japanese glyphs fall back to the Japanese font before any other.
    for (const QString& family : {QStringLiteral("Sans Serif"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans")})
        QFont::insertSubstitutions(family, proportional);

    QFont font = DisplayFont();
    // PreferAntialias asks for smoothed glyphs in the default font used by every widget.
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
}

}  // namespace platform
