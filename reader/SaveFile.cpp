#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// A directory entry: the folder it lies in (links followed), its name, and what it is itself
// (a link at the name not followed).
struct Entry {
    dev_t folderDevice;
    ino_t folderInode;
    QString name;
    dev_t device;
    ino_t inode;
};

std::optional<Entry> entryOf(const QString &path)
{
    const QFileInfo info(path);
    struct stat folder, self;
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &folder) != 0 ||
        ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &self) != 0)
        return std::nullopt;
    return Entry{folder.st_dev, folder.st_ino, info.fileName(), self.st_dev, self.st_ino};
}

// One entry, also when reached under another spelling of its name on a file system that
// ignores letter case; hard links with their own names stay apart.
bool sameEntry(const Entry &a, const Entry &b)
{
    return a.folderDevice == b.folderDevice && a.folderInode == b.folderInode && a.device == b.device &&
           a.inode == b.inode && a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}
#endif

// Whether moving the chosen file to its backup would delete the chosen file itself: the backup
// name is the chosen file's own entry, or the entry that the chosen name leads to through links.
// A link lying at the backup name is its own entry, so it is removed, never what it points to.
bool isOwnBackup(const QString &backup, const QString &chosen)
{
#ifdef Q_OS_UNIX
    const std::optional<Entry> atBackup = entryOf(backup);
    if (!atBackup)
        return false;
    for (const QString &name : {chosen, QFileInfo(chosen).canonicalFilePath()}) {
        if (name.isEmpty())
            continue;
        const std::optional<Entry> entry = entryOf(name);
        if (entry && sameEntry(*entry, *atBackup))
            return true;
    }
    return false;
#else
    const QString target = QFileInfo(chosen).canonicalFilePath();
    return !target.isEmpty() && !QFileInfo(backup).isSymLink() &&
           target.compare(QFileInfo(backup).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

ui::Exception fileError(const char *what, const QFile &file)
{
    return ui::Exception(QStringLiteral("%1 \"%2\". %3")
                             .arg(QLatin1String(what),
                                  QDir::toNativeSeparators(QFileInfo(file.fileName()).absoluteFilePath()),
                                  file.errorString()));
}

}  // namespace

QString backupFileName(const QString &chosen)
{
    const QString bare = QFileInfo(chosen).fileName();
    const int dot = bare.lastIndexOf(u'.');
    return (dot < 0 ? bare : bare.left(dot)) + QStringLiteral(".BAK");
}

void SaveWithBackup(const QString &fileName, const std::function<QString()> &text)
{
    const auto cannotCreate = [&](const QString &reason) {
        return ui::Exception(QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), reason));
    };
    // A folder of that name is neither moved aside nor replaced.
    if (QFileInfo(fileName).isDir())
        throw cannotCreate(qt_error_string(EISDIR));
    if (QFileInfo::exists(fileName)) {
        const QString backup = QDir::current().absoluteFilePath(backupFileName(fileName));
        // A chosen file that is its own backup is written over, never deleted; a pipe or device
        // in its place would block the write or swallow it.
        if (!isOwnBackup(backup, fileName)) {
            if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())
                QFile::remove(backup);
            if (!QFile::rename(fileName, backup))
                throw ui::Exception(QStringLiteral("Unable to create backup file."));
        } else if (!QFileInfo(fileName).isFile()) {
            throw cannotCreate(QStringLiteral("Not a regular file"));
        }
    }

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError("Cannot create file", file);
    file.close();

    const QByteArray bytes = ui::toCodePage936(text());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw fileError("Cannot create file", file);
    // A write cut short (a full disk) is tried again for the rest, which fails with the reason.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            throw fileError("Cannot write file", file);
        written += n;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw fileError("Cannot write file", file);
}

bool saveWithDialog(ui::FileDialog &dialog, QWidget *parent, const std::function<QString()> &text)
{
    if (!dialog.execute(parent))
        return false;
    SaveWithBackup(dialog.fileName, text);
    return true;
}

QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
