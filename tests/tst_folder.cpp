/*
 * Checks on a real disk that file names are matched without regard to case, that reading and
 * writing settle on the same entry, and that a file the game could not read survives under a name
 * of its own. The cases share one temporary folder, made anew before each data row and deleted
 * after it. Most plant files there, make one call and compare the sorted listing as well as the
 * bytes, so that a stray file fails a case too. Where permissions matter, the work runs through a
 * helper that gives up root first, since root passes permission checks.
 */
#include "filetools.h"
#include "game/gamefiles.h"
#include "platform/folder.h"
#include "platform/seqfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace seqfile;

namespace {

// The reading name comes first and the writing name second; with neither file present, resolve
// answers with the second.
const Names TopTen {QStringLiteral("hiscores.txt"), QStringLiteral("HiScores.txt")};

// A whole top-ten table, its first place filled.
gamefiles::Records table(qint64 score, const QString &name)
{
    gamefiles::Records records(gamefiles::Places, {qint64(0), QString()});
    records[0] = {score, name};
    return records;
}

QByteArray tableBytes(int score, const QByteArray &name)
{
    QByteArray bytes = QByteArray::number(score) + ",\"" + name + "\"\r\n";
    for (int place = 2; place <= gamefiles::Places; ++place)
        bytes += "0,\"\"\r\n";
    return bytes;
}

// Runs `work` where the folder's permissions hold: as root, in a child process that has become
// the unprivileged user "nobody" (the folder is given to it first); as anyone else, here. Returns
// what `work` returned, or a reason to skip.
std::variant<bool, QString> withPermissions(const QString &folder, mode_t mode,
                                            const std::function<bool()> &work)
{
    const QByteArray path = QFile::encodeName(folder);
    // The mode is put back to 0700 whatever the work returned, as the caller still has to list the
    // folder and the cleanup to delete it.
    if (::geteuid() != 0) {
        ::chmod(path.constData(), mode);
        const bool done = work();
        ::chmod(path.constData(), 0700);
        return done;
    }
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return QStringLiteral("running as root, and there is no user \"nobody\" to drop to");
    // The user must reach the folder through its parents.
    for (QDir parent = QFileInfo(folder).dir(); !parent.isRoot();
         parent = QFileInfo(parent.path()).dir()) {
        // QTemporaryDir creates its folder as 0700, which becomes 0701 here: others may pass
        // through it but still not list it.
        struct stat info
        {
        };
        const QByteArray up = QFile::encodeName(parent.path());
        if (::stat(up.constData(), &info) == 0 && !(info.st_mode & S_IXOTH))
            ::chmod(up.constData(), info.st_mode | S_IXOTH);
    }
    // Once one chown fails, the flag stays false and the remaining entries are not tried; the case
    // is then skipped, not failed.
    bool given = ::chown(path.constData(), nobody->pw_uid, nobody->pw_gid) == 0;
    for (const QString &entry : entries(folder))
        given = given
            && ::chown(QFile::encodeName(folder + u'/' + entry).constData(), nobody->pw_uid,
                       nobody->pw_gid)
                == 0;
    if (!given || ::chmod(path.constData(), mode) != 0)
        return QStringLiteral("cannot give the folder to the user \"nobody\"");
    // The child works on a copy of this process's memory, so only its exit status and what it did
    // on disk come back. Variables that the work changes keep their old values here.
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("cannot start a child process");
    if (child == 0) {
        // The order matters: after setuid the process no longer has the right to change its
        // groups. Status 3 marks a failed drop, apart from 0 and 1 for the work's own answer.
        // Leaving by _exit skips destructors and exit handlers, which would otherwise delete the
        // temporary folder under the parent.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0
            || ::setuid(nobody->pw_uid) != 0)
            ::_exit(3);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(path.constData(), 0700);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 3)
        return QStringLiteral("cannot become the user \"nobody\"");
    return WEXITSTATUS(status) == 0;
}

} // namespace

class TstFolder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every data row, not just once for each test function.
    void init();
    void cleanup();

    void resolveIgnoresCase_data();
    void resolveIgnoresCase();
    void writeReplacesFileOfOtherCase();
    void unlistableFolderKeepsOneName_data();
    void unlistableFolderKeepsOneName();
    void unreadableFileKept();
    void keptOnceUnderAFreeName_data();
    void keptOnceUnderAFreeName();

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
    // Destroying the QTemporaryDir deletes the folder with all that the case put into it.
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
    // Neither a longer name that starts with the wanted one nor one that ends with it counts as a
    // match.
    QTest::newRow("whole names only")
        << QStringList {"hiscores.txt.bak", "old-hiscores.txt"} << "HiScores.txt"
        << "HiScores.txt";
    // QDir leaves hidden entries out of a listing unless asked for them.
    QTest::newRow("hidden entry") << QStringList {".Colors.txt"} << ".colors.txt"
                                  << ".Colors.txt";
    // A folder of that name counts as a match too, so its path is returned and not the name as it
    // was asked for.
    QTest::newRow("folder") << QStringList {"COLORS.TXT/"} << "colors.txt"
                            << "COLORS.TXT";
    // Taken as a pattern, a[1].txt would match a1.txt and miss the entry that has the brackets in
    // its name.
    QTest::newRow("brackets are no wildcard") << QStringList {"A[1].TXT", "a1.txt"} << "a[1].txt"
                                              << "A[1].TXT";
    QTest::newRow("question mark is no wildcard") << QStringList {"ab.txt"} << "A?.TXT"
                                                  << "A?.TXT";
    QTest::newRow("star is no wildcard") << QStringList {"hiscores.txt"} << "*"
                                         << "*";
    // The letters outside ASCII differ in case too, so folding A to Z alone would find no match.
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
    // One spelling serves as both names, so each row shows what that spelling alone leads to, and
    // a row without a match expects it back unchanged.
    QCOMPARE(resolve(dir, {name, name}), dir.filePath(expected));
}

void TstFolder::writeReplacesFileOfOtherCase()
{
    const QDir dir(tmp->path());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("hiscores.txt")), "1,\"old\"\r\n"));

    const QString target = resolve(dir, TopTen);
    // The write hands back an error if there was one, so the negation stands for success; the same
    // goes for writeTopTen and keepAside below.
    QVERIFY(!writeRecords(target, {{qint64(2), QStringLiteral("new")}}));
    QCOMPARE(entries(tmp->path()), QStringList {QStringLiteral("hiscores.txt")});

    Reader reader;
    // The name is resolved afresh, as a later start would do it. The fallbacks -1 and an empty
    // field turn a missing value into a failed comparison.
    QVERIFY(reader.open(resolve(dir, TopTen)));
    QCOMPARE(reader.nextInt16().value_or(-1), int16_t(2));
    QCOMPARE(reader.next().value_or(Field()).text, QStringLiteral("new"));
}

void TstFolder::unlistableFolderKeepsOneName_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the reading name") << QStringList {"hiscores.txt"} << "hiscores.txt";
    QTest::newRow("the writing name") << QStringList {"HiScores.txt"} << "HiScores.txt";
    // The same entry the listing would find first.
    QTest::newRow("both") << QStringList {"HiScores.txt", "hiscores.txt"} << "HiScores.txt";
    QTest::newRow("neither") << QStringList {} << "HiScores.txt";
}

// A folder that may be entered and written but not listed: the game cannot see which spelling
// is there, yet reads and replaces one and the same file.
void TstFolder::unlistableFolderKeepsOneName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);

    const QString folder = tmp->filePath(QStringLiteral("unlistable"));
    QVERIFY(QDir().mkdir(folder));
    for (const QString &name : std::as_const(present))
        QVERIFY(writeBytes(folder + u'/' + name, tableBytes(1, "old")));

    const QDir dir(folder);
    // Mode 0300 lets the owner create entries and open them by name, but not list them.
    const auto outcome = withPermissions(folder, 0300, [&] {
        // Not listable here, or the case proves nothing.
        if (::access(QFile::encodeName(folder).constData(), R_OK) == 0)
            return false;
        const QString reading = resolve(dir, TopTen);
        // Built from the same folder and names as the call above, it must arrive at the same path;
        // the write is only tried if it did. It goes out of scope when the lambda returns, so its
        // destructor runs even in the child that ends by _exit.
        const gamefiles::Update update(dir, TopTen);
        return reading == dir.filePath(expected) && update.path() == reading
            && !update.writeTopTen(table(2, QStringLiteral("new")));
    });
    // A string in the outcome is the reason to skip. QSKIP leaves the function, so the std::get
    // below finds a bool.
    if (const QString *reason = std::get_if<QString>(&outcome))
        QSKIP(qPrintable(QStringLiteral("cannot take a folder's read permission: ") + *reason));
    QVERIFY2(std::get<bool>(outcome), "the names read and written differ, or the write failed");

    // What stood under the other spelling is untouched, and nothing else was left behind.
    QStringList all = present;
    if (!all.contains(expected))
        all.append(expected);
    all.sort();
    QCOMPARE(entries(folder), all);
    // With both spellings present, HiScores.txt now holds 2,"new" while hiscores.txt must still
    // hold 1,"old".
    QCOMPARE(readBytes(dir.filePath(expected)), tableBytes(2, "new"));
    for (const QString &other : std::as_const(present)) {
        if (other != expected)
            QCOMPARE(readBytes(dir.filePath(other)), tableBytes(1, "old"));
    }
}

// A file the player may write but not read is kept all the same: a hard link needs no read
// permission.
void TstFolder::unreadableFileKept()
{
    const QString folder = tmp->filePath(QStringLiteral("player"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/HiScores.txt");
    QVERIFY(writeBytes(file, "unread"));
    // Only the owner's write bit is left. As root, the helper hands the file to "nobody", so the
    // bit then applies to that user.
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0200), 0);

    const auto outcome = withPermissions(folder, 0700, [&] {
        if (::access(QFile::encodeName(file).constData(), R_OK) == 0)
            return false;
        // Two game ends: the first keeps the file, the second finds the game's own file.
        const auto end = [&] {
            // The Update is a temporary that is destroyed at the end of this statement, so the
            // first game end is over before the second begins.
            return !gamefiles::Update(QDir(folder), TopTen).writeTopTen(table(1, "new"));
        };
        // The last check shows that the new file did not take over the mode 0200 of the one it
        // replaced.
        return end() && end() && ::access(QFile::encodeName(file).constData(), R_OK) == 0;
    });
    if (const QString *reason = std::get_if<QString>(&outcome))
        QSKIP(qPrintable(QStringLiteral("cannot take a file's read permission: ") + *reason));
    QVERIFY2(std::get<bool>(outcome), "the file was readable, could not be kept or stays unread");
    // A second kept copy, HiScores.unread.2.txt, would show up here if the second game end had
    // taken the game's own file for an unread one.
    QCOMPARE(entries(folder), QStringList({"HiScores.txt", "HiScores.unread.txt"}));
    QCOMPARE(readBytes(folder + QStringLiteral("/HiScores.unread.txt")), QByteArray("unread"));
    QCOMPARE(readBytes(file), tableBytes(1, "new"));
}

void TstFolder::keptOnceUnderAFreeName_data()
{
    // What stands under the kept names already: the former file's bytes or other bytes in a
    // plain file, a link or a pipe; and the name it is then kept under, if any.
    QTest::addColumn<QStringList>("present");
    // Empty where the bytes are kept already and no new name may appear.
    QTest::addColumn<QString>("keptAs");

    QTest::newRow("nothing") << QStringList {} << "HiScores.unread.txt";
    QTest::newRow("other bytes") << QStringList {"other"} << "HiScores.unread.2.txt";
    QTest::newRow("the same bytes") << QStringList {"same"} << QString();
    // The entries stand for the names in order, and an empty one leaves its name free. Here number
    // 2 is free but number 3 holds the bytes, so the search must not stop at the gap.
    QTest::newRow("the same bytes further on, after a gap")
        << QStringList {"other", "", "same"} << QString();
    QTest::newRow("a gap is filled")
        << QStringList {"other", "", "other"} << "HiScores.unread.2.txt";
    // Read through the link, the bytes are the same, but they would be gone as soon as the file
    // itself is replaced.
    QTest::newRow("a link back to the file is no copy")
        << QStringList {"link"} << "HiScores.unread.2.txt";
    // Opening a pipe for reading blocks until a writer comes, so its type has to be known before
    // its bytes are compared.
    QTest::newRow("a pipe is no copy, and is not waited on")
        << QStringList {"pipe"} << "HiScores.unread.2.txt";
}

void TstFolder::keptOnceUnderAFreeName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, keptAs);

    const QString file = tmp->filePath(QStringLiteral("HiScores.txt"));
    QVERIFY(writeBytes(file, "unread"));
    QStringList expected {"HiScores.txt"};
    for (int i = 0; i < present.size(); ++i) {
        // Index 0 has no number and index 1 gives HiScores.unread.2.txt; there is no number 1.
        const QString name = i == 0 ? QStringLiteral("HiScores.unread.txt")
                                    : QStringLiteral("HiScores.unread.%1.txt").arg(i + 1);
        const QByteArray path = QFile::encodeName(tmp->filePath(name));
        if (present[i].isEmpty())
            continue;
        // The relative target is looked up from the link's own folder, so it leads to the file
        // under test.
        if (present[i] == u"link")
            QCOMPARE(::symlink("HiScores.txt", path.constData()), 0);
        else if (present[i] == u"pipe")
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else
            QVERIFY(writeBytes(tmp->filePath(name), present[i] == u"same" ? "unread" : "other"));
        expected.append(name);
    }
    QVERIFY(!keepAside(file, QStringLiteral("HiScores.unread.txt")));
    if (!keptAs.isEmpty()) {
        expected.append(keptAs);
        QCOMPARE(readBytes(tmp->filePath(keptAs)), QByteArray("unread"));
    }
    expected.sort();
    // HiScores.txt is still expected: keeping a file aside adds a name and does not take the old
    // one away.
    QCOMPARE(entries(tmp->path()), expected);
}

// Runs on a QCoreApplication, so these cases need no display.
QTEST_GUILESS_MAIN(TstFolder)
#include "tst_folder.moc"
