#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QTest>

// Every icon the program ships must load through Qt's own ICO reader as a
// 32 x 32 picture that is not blank.
class TestShippedIcons final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testEveryShippedIconLoadsAs32x32()
    {
        const QString root = QStringLiteral(NEMLO_SHIP_DIR "/Ico");
        if (!QFileInfo(root).isDir()) QSKIP("no shipped catalogue");
        QVERIFY(QImageReader::supportedImageFormats().contains("ico"));
        int count = 0;
        QStringList problems;
        QDirIterator it(root, {QStringLiteral("*.ico")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++count;
            QImageReader reader(path);
            reader.setFormat("ico");
            const QImage image = reader.read();
            if (image.isNull()) {
                problems << path + QStringLiteral(": ") + reader.errorString();
                continue;
            }
            if (image.size() != QSize(32, 32)) problems << path + QStringLiteral(": not 32 x 32");
            // A recognisable picture has more than one colour.
            QRgb first = image.pixel(0, 0);
            bool varied = false;
            for (int y = 0; y < 32 && !varied; ++y)
                for (int x = 0; x < 32 && !varied; ++x) varied = image.pixel(x, y) != first;
            if (!varied) problems << path + QStringLiteral(": blank picture");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(count >= 700, qPrintable(QStringLiteral("only %1 icons").arg(count)));
    }
};

QTEST_MAIN(TestShippedIcons)
#include "TestShippedIcons.moc"
