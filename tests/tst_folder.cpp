#include "platform/folder.h"
#include "platform/seqfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace seqfile;

namespace {

const Names TopTen {QStringLiteral("hiscores.txt"), QStringLiteral("HiScores.txt")};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Everything in `dir`, hidden entries included.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resolveIgnoresCase_data();
    void resolveIgnoresCase();
    void writeReplacesFileOfOtherCase();

private:
    std::unique_ptr<QTemporaryDir> tmp;
};

void TstFolder::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

void TstFolder::cleanup()
{
    tmp.reset();
}

void TstFolder::resolveIgnoresCase_data()
{
    QTest::addColumn<QStringList>("present"); // a trailing slash makes a folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact") << QStringList {"hiscores.txt"} << "hiscores.txt"
                           << "hiscores.txt";
    QTest::newRow("reading name finds the written file")
        << QStringList {"HiScores.txt"} << "hiscores.txt"
        << "HiScores.txt";
    QTest::newRow("writing name finds the read file")
        << QStringList {"hiscores.txt"} << "HiScores.txt"
        << "hiscores.txt";
    // Both names of one file take the same entry, though one of them matches another exactly.
    QTest::newRow("several spellings: the writing name")
        << QStringList {"COLORS.TXT", "Colors.txt", "colors.txt"} << "Colors.txt"
        << "COLORS.TXT";
    QTest::newRow("several spellings: the reading name")
        << QStringList {"COLORS.TXT", "Colors.txt", "colors.txt"} << "colors.txt"
        << "COLORS.TXT";
    QTest::newRow("no match") << QStringList {"other.txt"} << "HiScores.txt"
                              << "HiScores.txt";
    QTest::newRow("empty folder") << QStringList {} << "colors.txt"
                                  << "colors.txt";
    QTest::newRow("whole names only")
        << QStringList {"hiscores.txt.bak", "old-hiscores.txt"} << "HiScores.txt"
        << "HiScores.txt";
    QTest::newRow("hidden entry") << QStringList {".Colors.txt"} << ".colors.txt"
                                  << ".Colors.txt";
    QTest::newRow("folder") << QStringList {"COLORS.TXT/"} << "colors.txt"
                            << "COLORS.TXT";
    QTest::newRow("brackets are no wildcard") << QStringList {"A[1].TXT", "a1.txt"} << "a[1].txt"
                                              << "A[1].TXT";
    QTest::newRow("question mark is no wildcard") << QStringList {"ab.txt"} << "A?.TXT"
                                                  << "A?.TXT";
    QTest::newRow("star is no wildcard") << QStringList {"hiscores.txt"} << "*"
                                         << "*";
    QTest::newRow("non-ASCII") << QStringList {QString::fromUtf8("\xc3\x89T\xc3\x89.txt")}
                               << QString::fromUtf8("\xc3\xa9t\xc3\xa9.txt")
                               << QString::fromUtf8("\xc3\x89T\xc3\x89.txt");
}

void TstFolder::resolveIgnoresCase()
{
    QFETCH(QStringList, present);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QDir dir(tmp->path());
    for (const QString &entry : std::as_const(present)) {
        if (entry.endsWith(u'/'))
            QVERIFY(dir.mkdir(entry.chopped(1)));
        else
            QVERIFY(writeBytes(dir.filePath(entry), "x"));
    }
    QCOMPARE(resolve(dir, {name, name}), dir.filePath(expected));
}

void TstFolder::writeReplacesFileOfOtherCase()
{
    const QDir dir(tmp->path());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("hiscores.txt")), "1,\"old\"\r\n"));

    const QString target = resolve(dir, TopTen);
    QVERIFY(!writeRecords(target, {{qint64(2), QStringLiteral("new")}}));
    QCOMPARE(entries(tmp->path()), QStringList {QStringLiteral("hiscores.txt")});

    Reader reader;
    QVERIFY(reader.open(resolve(dir, TopTen)));
    QCOMPARE(reader.nextInt16().value_or(-1), int16_t(2));
    QCOMPARE(reader.next().value_or(Field()).text, QStringLiteral("new"));
}

QTEST_GUILESS_MAIN(TstFolder)
#include "tst_folder.moc"
