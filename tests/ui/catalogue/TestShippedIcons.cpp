#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage readIcon(const QString& path)
{
    QImageReader reader(path);
    reader.setFormat("ico");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Pairs of icons in one folder whose pixels are all the same ("a.ico = b.ico"),
// in file name order. Icons that do not load are left to the other test.
QStringList identicalIcons(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name);
    QList<QImage> images;
    for (const QString& file : files) images << readIcon(folder + QLatin1Char('/') + file);
    QStringList pairs;
    for (int i = 0; i < files.size(); ++i) {
        if (images[i].isNull()) continue;
        for (int j = i + 1; j < files.size(); ++j)
            if (images[i] == images[j]) pairs << files[i] + QStringLiteral(" = ") + files[j];
    }
    return pairs;
}

} // namespace

// Every icon the program ships must load through Qt's own ICO reader as a
// 32 x 32 picture that is not blank, and no two icons of a group may be the
// same picture: the user picks foods by their icons.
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

    // The comparison finds a copy, also one saved under a name that sorts
    // first, and leaves different pictures alone.
    void testIdenticalIconsAreFound()
    {
        const QString group = QStringLiteral(NEMLO_SHIP_DIR "/Ico/たまご");
        if (!QFileInfo(group).isDir()) QSKIP("no shipped catalogue");
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString egg = group + QStringLiteral("/生卵.ico");
        const QString boiled = group + QStringLiteral("/ゆで卵.ico");
        QVERIFY(QFile::copy(egg, tmp.filePath(QStringLiteral("b.ico"))));
        QVERIFY(QFile::copy(boiled, tmp.filePath(QStringLiteral("c.ico"))));
        QCOMPARE(identicalIcons(tmp.path()), QStringList{});
        QVERIFY(QFile::copy(egg, tmp.filePath(QStringLiteral("a.ico"))));
        QCOMPARE(identicalIcons(tmp.path()), QStringList{QStringLiteral("a.ico = b.ico")});
    }

    void testNoTwoIconsOfAGroupAreTheSamePicture()
    {
        const QString root = QStringLiteral(NEMLO_SHIP_DIR "/Ico");
        if (!QFileInfo(root).isDir()) QSKIP("no shipped catalogue");
        QStringList problems;
        int groups = 0;
        for (const QString& group : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            ++groups;
            for (const QString& pair : identicalIcons(root + QLatin1Char('/') + group))
                problems << group + QStringLiteral(": ") + pair;
        }
        QVERIFY2(groups >= 18, qPrintable(QStringLiteral("only %1 group folders").arg(groups)));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 pairs of identical icons:\n").arg(problems.size()) +
                                                problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestShippedIcons)
#include "TestShippedIcons.moc"
