/*
 * Tests saving text to a chosen file while its old content moves to a .BAK file in the current
 * directory, together with the file dialog that picks the name. init gives every test two fresh
 * temporary directories and makes one of them current, and cleanup restores the earlier current
 * directory before deleting them. The save takes its text from a callback, and several tests use
 * that callback to inspect the files between the backup and the write, or to break the target in
 * between. Errors come back as ui::Exception messages, and FileSizeLimit makes writes fail as they
 * would on a full disk.
 */
#include "SaveFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as "<missing>", so it differs from any expected content,
// including an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// QVERIFY and QCOMPARE return from the function on failure, which is why this helper returns
// nothing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives a null string when nothing is thrown, so a comparison with an expected message then fails;
// exceptions of other types pass through.
QString exceptionText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ui::Exception &e) {
        return e.message();
    }
    return QString();
}

// While it lives, no file of the process grows past `bytes`: a write beyond fails with EFBIG, as a
// full disk fails one with ENOSPC, after the part that fits.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, because by default going past the limit ends the process; with the
    // signal ignored, the write returns EFBIG instead. Only the soft limit changes, and ok tells
    // whether setrlimit accepted it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Puts back the saved limit and handler so later tests can write normally.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    bool ok = false;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

}  // namespace

// Each test runs with a fresh current directory and a second folder for the chosen files.
class TestSaveFile : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> current;
    // current becomes the process's working directory for the test and folder holds the chosen
    // files; oldCurrent is the directory to return to.
    std::unique_ptr<QTemporaryDir> folder;
    QString oldCurrent;

    QString inCurrent(const QString &name) const { return current->filePath(name); }
    QString inFolder(const QString &name) const { return folder->filePath(name); }
    // Lists folders as well as files, so a check catches any leftover, whatever its kind.
    QStringList currentEntries() const { return QDir(current->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

private slots:
    void init()
    {
        current = std::make_unique<QTemporaryDir>();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(current->isValid() && folder->isValid());
        oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current->path()));
    }
    void cleanup()
    {
        // The process leaves current before that directory is deleted.
        QDir::setCurrent(oldCurrent);
        folder.reset();
        current.reset();
    }

    void backupNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("backup");
        // The backup name drops the folder and replaces only the last extension with BAK, so
        // a.b.txt gives a.b.BAK.
        QTest::newRow("extension") << "/data/list.txt" << "list.BAK";
        QTest::newRow("no extension") << "/data/list" << "list.BAK";
        QTest::newRow("last extension only") << "/data/a.b.txt" << "a.b.BAK";
        // A name whose only dot comes first counts as all extension, and a dot in a folder name is
        // not an extension.
        QTest::newRow("extension only") << "/data/.Txt" << ".BAK";
        QTest::newRow("trailing dot") << "/data/list." << "list.BAK";
        QTest::newRow("dotted folder") << "/data.d/list" << "list.BAK";
        QTest::newRow("relative") << "sub/x.BAK" << "x.BAK";
    }
    void backupNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, backup);
        QCOMPARE(backupFileName(chosen), backup);
    }

    void newNameMakesNoBackup()
    {
        const QString chosen = inFolder("list.txt");
        // Every line ends with CR LF, the last one included, and an empty line becomes a bare CR
        // LF; with no earlier file, no backup appears.
        SaveWithBackup(chosen, [] { return joinLines({"a", "", "b c"}); });
        QCOMPARE(readAll(chosen), QByteArray("a\r\n\r\nb c\r\n"));
        QVERIFY(currentEntries().isEmpty());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"list.txt"});
    }

    // The backup goes to the current directory, not the chosen file's folder, replacing an older one.
    void backupIntoCurrentDirectory()
    {
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        writeFile(inCurrent("list.BAK"), "older");
        // The older list.BAK is replaced by the previous content, and nothing extra is left beside
        // the chosen file.
        SaveWithBackup(chosen, [] { return QString("new"); });
        QCOMPARE(readAll(chosen), QByteArray("new"));
        QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("old"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"list.txt"});

        // The backup follows the current directory at the moment of the save.
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        SaveWithBackup(chosen, [] { return QString("newer"); });
        QCOMPARE(readAll(elsewhere.filePath("list.BAK")), QByteArray("new"));
        QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("old"));
        // Returns to current before elsewhere is destroyed at the end of the scope, so the process
        // is not left inside a deleted folder.
        QVERIFY(QDir::setCurrent(current->path()));
    }

    // The text is taken after the backup, from an existing, empty file.
    void textTakenAfterTheBackup()
    {
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        bool asked = false;
        SaveWithBackup(chosen, [&] {
            asked = true;
            // QCOMPARE returns from the function it is in, and the outer lambda must return a
            // QString, so the checks run in a lambda of their own.
            [&] {
                QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("old"));
                // When the text is asked for, the chosen file already exists again and is empty,
                // and the backup holds the old content.
                QCOMPARE(readAll(chosen), QByteArray());
            }();
            return QString("new");
        });
        QVERIFY(asked);
        QCOMPARE(readAll(chosen), QByteArray("new"));
    }

    // An older backup that cannot be deleted (here a folder with a file in it) stops the move.
    void moveFailureKeepsTheOldContent()
    {
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        // A folder with a file inside cannot be removed to make way for the new backup.
        QVERIFY(QDir(current->path()).mkpath("list.BAK/inner"));
        bool asked = false;
        const QString error = exceptionText([&] {
            SaveWithBackup(chosen, [&] {
                asked = true;
                return QString("new");
            });
        });
        QCOMPARE(error, QString("Unable to create backup file."));
        QCOMPARE(ui::errorBoxText(error), QString("Unable to create backup file."));
        // The failure comes before the text is asked for, and the chosen file keeps its content.
        QVERIFY(!asked);
        QCOMPARE(readAll(chosen), QByteArray("old"));
    }

    // A ".BAK" file in the current directory is its own backup: it is written over, never deleted.
    void ownBackupName_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("direct") << QString();
        QTest::newRow("through a linked folder") << "folder";
        QTest::newRow("a chosen name linking to it") << "file";
    }
    // In all three rows the chosen name reaches list.BAK in the current directory: directly,
    // through a linked folder, or through a linked file.
    void ownBackupName()
    {
        QFETCH(QString, link);
        writeFile(inCurrent("list.BAK"), "old");
        QString chosen = inCurrent("list.BAK");
        if (link == "folder") {
            QVERIFY(QFile::link(current->path(), inFolder("link")));
            chosen = inFolder("link/list.BAK");
        } else if (link == "file") {
            chosen = inFolder("list.txt");
            QVERIFY(QFile::link(inCurrent("list.BAK"), chosen));
        }
        SaveWithBackup(chosen, [] { return QString("new"); });
        QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("new"));
        // The content is replaced in place, and the current directory still holds only list.BAK,
        // so no separate backup is made.
        QCOMPARE(currentEntries(), QStringList{"list.BAK"});
    }

    // Written over in place, a pipe would block the save: it is refused and stays.
    void ownBackupThatIsAPipe()
    {
        const QString chosen = inCurrent("list.BAK");
        // mkfifo returns 0 on success, and the pipe takes the backup's own name.
        QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
        const QString error = exceptionText([&] { SaveWithBackup(chosen, [] { return QString("new"); }); });
        QCOMPARE(error, QString("Cannot create file \"%1\". Not a regular file").arg(QDir::toNativeSeparators(chosen)));
        // After the refusal the pipe still exists and is still not a regular file.
        QVERIFY(!QFileInfo(chosen).isFile() && QFileInfo::exists(chosen));
    }

    // A backup name that links to the chosen file is a link to replace: the old content moves there.
    void backupNameLinkingToTheTarget()
    {
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        QVERIFY(QFile::link(chosen, inCurrent("list.BAK")));
        SaveWithBackup(chosen, [] { return QString("new"); });
        QCOMPARE(readAll(chosen), QByteArray("new"));
        // list.BAK ends up a regular file holding the old content while the chosen file holds the
        // new one, so the link was replaced rather than written through.
        QVERIFY(!QFileInfo(inCurrent("list.BAK")).isSymLink());
        QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("old"));
    }

    // A folder under the chosen name (here reached by the default extension) is left alone.
    void folderAsTarget_data()
    {
        QTest::addColumn<bool>("viaLink");
        QTest::newRow("folder") << false;
        QTest::newRow("link to a folder") << true;
    }
    void folderAsTarget()
    {
        QFETCH(bool, viaLink);
        QVERIFY(QDir(folder->path()).mkpath("adir.txt/inner"));
        writeFile(inFolder("adir.txt/inner/keep"), "kept");
        writeFile(inCurrent("adir.BAK"), "older");
        // The name is typed without an extension; defaultExt adds .txt, which names the folder, or
        // in the second row the link to it.
        QString typed = inFolder("adir");
        if (viaLink) {
            QVERIFY(QFile::link(inFolder("adir.txt"), inFolder("alink.txt")));
            typed = inFolder("alink");
        }
        ui::FileDialog dialog(ui::FileDialog::Save);
        dialog.defaultExt = "txt";
        DialogAnswers answers(typed);
        ErrorBoxes boxes;
        bool asked = false;
        // ui::guarded catches the error and shows it in a box, and ErrorBoxes collects the box
        // texts.
        ui::guarded([&] {
            saveWithDialog(dialog, nullptr, [&] {
                asked = true;
                return QString("x");
            });
        });
        QCOMPARE(boxes.texts, QStringList{QString("Cannot create file \"%1\". Is a directory.")
                                              .arg(QDir::toNativeSeparators(typed + ".txt"))});
        QVERIFY(!asked);
        QCOMPARE(readAll(inFolder("adir.txt/inner/keep")), QByteArray("kept"));
        QCOMPARE(readAll(inCurrent("adir.BAK")), QByteArray("older"));
        QCOMPARE(currentEntries(), QStringList{"adir.BAK"});
        // The link itself is neither removed nor replaced.
        QCOMPARE(QFileInfo(inFolder("alink.txt")).isSymLink(), viaLink);
    }

    void emptyTextGivesAnEmptyFile()
    {
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        // joinLines of no lines gives no text, and the file is kept and emptied rather than
        // deleted.
        SaveWithBackup(chosen, [] { return joinLines({}); });
        QVERIFY(QFileInfo::exists(chosen));
        QCOMPARE(QFileInfo(chosen).size(), 0);
    }

    void codePage936WithoutByteOrderMark()
    {
        const QString chosen = inFolder("list.txt");
        SaveWithBackup(chosen, [] { return joinLines({"1   0    10:20:30   1    -60   正常", "2   0    10:20:31   3    0   异常"}); });
        // The expected bytes are the code page 936 encodings of the Chinese words, with no
        // byte-order mark before the first line.
        QCOMPARE(readAll(chosen), QByteArray("1   0    10:20:30   1    -60   \xD5\xFD\xB3\xA3\r\n"
                                             "2   0    10:20:31   3    0   \xD2\xEC\xB3\xA3\r\n"));
    }

    // A memo is written as its whole text: a loaded file keeps its final line end or its lack of one.
    void memoText_data()
    {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("no final line end") << QByteArray("a\nb") << QStringList() << QByteArray("a\r\nb");
        // Loaded line ends, whether LF or CR alone, are rewritten as CR LF. Lines added after a
        // last line with no end start on a new line, and still no final end is added: a\rb plus c
        // and d gives a\r\nb\r\nc\r\nd.
        QTest::newRow("lines added after it") << QByteArray("a\rb") << QStringList{"c", "d"}
                                              << QByteArray("a\r\nb\r\nc\r\nd");
        QTest::newRow("final line end") << QByteArray("a\r\nb\r\n") << QStringList{"c"} << QByteArray("a\r\nb\r\nc\r\n");
        // With nothing loaded, each added line gets its own CR LF, the last one included.
        QTest::newRow("filled by the program") << QByteArray() << QStringList{"c", "正常"}
                                               << QByteArray("c\r\n\xD5\xFD\xB3\xA3\r\n");
    }
    void memoText()
    {
        QFETCH(QByteArray, loaded);
        QFETCH(QStringList, added);
        QFETCH(QByteArray, written);
        ui::Memo memo;
        ui::MemoLines lines(&memo);
        // An empty row means the memo is never loaded from a file at all, not loaded from an empty
        // one.
        if (!loaded.isEmpty()) {
            writeFile(inFolder("in.txt"), loaded);
            lines.loadFromFile(inFolder("in.txt"));
        }
        for (const QString &line : added)
            lines.add(line);
        SaveWithBackup(inFolder("out.txt"), [&] { return lines.text(); });
        QCOMPARE(readAll(inFolder("out.txt")), written);
    }

    void cannotCreateInAMissingFolder()
    {
        const QString chosen = inFolder("missing/list.txt");
        const QString error = exceptionText([&] { SaveWithBackup(chosen, [] { return QString("x"); }); });
        // The system's reason for the missing folder follows the file name, which is written with
        // native separators.
        QCOMPARE(error, QString("Cannot create file \"%1\". No such file or directory").arg(QDir::toNativeSeparators(chosen)));
    }

    // The file cannot be made again after the backup: the error names the file, the backup stays.
    void creationFailureKeepsTheBackup()
    {
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        const QString error = exceptionText([&] {
            SaveWithBackup(chosen, [&] {
                QFile::remove(chosen);
                // Removing the file and putting a folder in its place makes the reopening after
                // the backup fail.
                QDir(folder->path()).mkdir("list.txt");  // something that cannot be opened as a file
                return QString("new");
            });
        });
        // Only the prefix is compared; the reason after it is not checked.
        QVERIFY2(error.startsWith(QString("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(chosen))),
                 qPrintable(error));
        QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("old"));
    }

    void writeFailureNamesFileAndReason()
    {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full");
        const QString chosen = inFolder("list.txt");
        writeFile(chosen, "old");
        const QString error = exceptionText([&] {
            SaveWithBackup(chosen, [&] {
                QFile::remove(chosen);
                // The link opens, but writes to /dev/full fail with ENOSPC, so the error is a
                // write error rather than a create error.
                QFile::link("/dev/full", chosen);  // a disk that is full
                return QString("new");
            });
        });
        QCOMPARE(error, QString("Cannot write file \"%1\". No space left on device").arg(QDir::toNativeSeparators(chosen)));
        QCOMPARE(readAll(inCurrent("list.BAK")), QByteArray("old"));
    }

    // A write that stops part-way (the file system full) names the system's reason; the backup and
    // the part written stay.
    void partWriteNamesTheReason_data()
    {
        QTest::addColumn<int>("size");   // characters saved
        QTest::addColumn<int>("limit");  // bytes that fit
        QTest::newRow("a large memo") << 300000 << 65536;
        QTest::newRow("a small memo") << 1000 << 100;
        QTest::newRow("nothing fits") << 1000 << 0;
    }
    void partWriteNamesTheReason()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        const QString chosen = inFolder("full.txt");
        writeFile(chosen, "old");
        QString text;
        // The text cycles through sixteen ASCII characters of one byte each, so a byte limit
        // equals a character count: 1000 characters with a limit of 100 leave the first 100 in the
        // file.
        for (int i = 0; i < size; ++i)
            text += QChar(u"0123456789ABCDEF"[i % 16]);
        QString error;
        {
            // The limit is scoped to this block, so the checks below read and compare without it.
            FileSizeLimit full(limit);
            QVERIFY(full.ok);
            error = exceptionText([&] { SaveWithBackup(chosen, [&] { return text; }); });
        }
        QCOMPARE(error, QString("Cannot write file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(chosen), QString::fromLocal8Bit(strerror(EFBIG))));
        // Even with a limit of 0 the backup still holds old, so the backup is not made by writing
        // its bytes.
        QCOMPARE(readAll(inCurrent("full.BAK")), QByteArray("old"));
        // toLatin1 matches the saved bytes because every character is ASCII.
        QCOMPARE(readAll(chosen), text.left(limit).toLatin1());
    }

    // A choice in a file dialog leaves the process in the chosen file's folder, a cancel where it was.
    void dialogLeavesTheChosenFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");   // C/: the current directory, F/: the other folder; none: cancel
        QTest::addColumn<QString>("chosen");   // the name handed back
        QTest::addColumn<QString>("after");    // the current directory afterwards
        for (const int kind : {ui::FileDialog::Open, ui::FileDialog::Save}) {
            const char *name = kind == ui::FileDialog::Open ? "open" : "save";
            // Adds a row named after the dialog kind and the case, with the kind as its first
            // column.
            auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what) << kind; };
            row("another folder") << "F/list.txt" << "F/list.txt" << "F";
            // A relative answer is resolved against the current directory, which then moves to
            // that answer's folder.
            row("a name relative to the current directory") << "sub/list.txt" << "C/sub/list.txt" << "C/sub";
            // A missing folder cannot become current, so the current directory stays where it was
            // while the name is still handed back.
            row("a folder that does not exist") << "F/missing/list.txt" << "F/missing/list.txt" << "C";
            row("cancel") << QString() << QString() << "C";
        }
    }
    void dialogLeavesTheChosenFolder()
    {
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(QString, chosen);
        QFETCH(QString, after);
        // Expands the C/ and F/ prefixes into the two temporary directories; any other text, such
        // as the relative answer, is used as it stands.
        const auto path = [this](const QString &text) {
            const QString rest = text.mid(2);
            if (text.startsWith(u'C'))
                return QDir::cleanPath(current->path() + u'/' + rest);
            return text.startsWith(u'F') ? QDir::cleanPath(folder->path() + u'/' + rest) : text;
        };
        // The relative answer's folder must exist for the process to move into it.
        QVERIFY(QDir(current->path()).mkdir("sub"));
        ui::FileDialog dialog{ui::FileDialog::Kind(kind)};
        // A null answer becomes nullopt, which cancels the dialog; execute returns whether a name
        // was chosen.
        DialogAnswers answers(answer.isNull() ? std::nullopt : std::optional<QString>(path(answer)));
        QCOMPARE(dialog.execute(nullptr), !answer.isNull());
        if (!answer.isNull())
            QCOMPARE(dialog.fileName, path(chosen));
        QCOMPARE(QDir::currentPath(), path(after));
    }

    // The dialog: cancel touches nothing, a bare name gets the default extension, the last
    // chosen name is proposed next time.
    void dialog()
    {
        ui::FileDialog dialog(ui::FileDialog::Save);
        dialog.defaultExt = "txt";
        const QString existing = inFolder("list.txt");
        writeFile(existing, "old");

        DialogAnswers answers(std::nullopt);
        bool asked = false;
        // A cancel returns false without asking for text, touching the file or making a backup.
        QVERIFY(!saveWithDialog(dialog, nullptr, [&] {
            asked = true;
            return QString("x");
        }));
        QVERIFY(!asked);
        QCOMPARE(readAll(existing), QByteArray("old"));
        QVERIFY(currentEntries().isEmpty());

        // The bare name gets .txt and so names the existing file.
        answers.answer(inFolder("list"));
        QVERIFY(saveWithDialog(dialog, nullptr, [] { return QString("new"); }));
        QCOMPARE(dialog.fileName, existing);
        QCOMPARE(readAll(existing), QByteArray("new"));
        QCOMPARE(readAll(inFolder("list.BAK")), QByteArray("old"));  // the dialog left the folder current
        QVERIFY(currentEntries().isEmpty());

        answers.answer(inFolder("other.dat"));
        QVERIFY(saveWithDialog(dialog, nullptr, [] { return QString("dat"); }));
        QCOMPARE(readAll(inFolder("other.dat")), QByteArray("dat"));
        // Each dialog proposes the name chosen last: nothing before the first choice, the cancel
        // included, and then list.txt.
        QCOMPARE(answers.proposedNames, (QStringList{"", "", existing}));
    }
};

QTEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
