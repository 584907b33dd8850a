/*
 * Checks two platform helpers under Qt Test. After SetupJapaneseFonts, both named display fonts
 * and the default application font must resolve to IPA families. CloseAllWindows must hide every
 * shown window except the one it is given. initTestCase runs the font setup once, before either
 * test, so the font checks depend on it having run first.
 */
#include <QDialog>
#include <QFontInfo>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "platform/Fonts.h"
#include "platform/Windows.h"

class TestPlatformWindows final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    // The display fonts the windows name resolve to Japanese fonts, and text in
    // the default font is drawn with a Japanese font, not a Chinese one.
    void testDisplayFontsAreJapanese()
    {
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"), 9)).family(), QStringLiteral("IPAGothic"));
        // Laying out three kanji and reading the glyph runs shows the raw font that actually draws
        // each run, including any fallback font picked for these characters.
        QTextLayout layout(QStringLiteral("直骨角"), QApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun& run : runs)
            QVERIFY2(run.rawFont().familyName().startsWith(QStringLiteral("IPA"), Qt::CaseInsensitive), qPrintable(run.rawFont().familyName()));
    }

    void testCloseAllWindowsClosesEveryOtherWindow()
    {
        QWidget keep;
        QDialog a, b;
        keep.show();
        a.show();
        b.show();
        // The widget passed in is the one spared; both dialogs must end up hidden.
        platform::CloseAllWindows(&keep);
        QVERIFY(keep.isVisible());
        QVERIFY(!a.isVisible());
        QVERIFY(!b.isVisible());
    }
};

QTEST_MAIN(TestPlatformWindows)
#include "TestPlatformWindows.moc"
