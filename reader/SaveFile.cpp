#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Whether two names are one and the same file, also where a file system ignores letter case.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    if (!infoA.exists() || !infoB.exists())
        return false;
    if (infoA == infoB)
        return true;
#ifdef Q_OS_UNIX
    // One entry reached under two spellings of its name; hard links with other names stay apart.
    struct stat sa, sb;
    if (infoA.fileName().compare(infoB.fileName(), Qt::CaseInsensitive) == 0 &&
        ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return false;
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
    if (QFileInfo::exists(fileName)) {
        const QString backup = QDir::current().absoluteFilePath(backupFileName(fileName));
        // A chosen file that is its own backup is written over, never deleted.
        if (!sameFile(backup, fileName)) {
            if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())
                QFile::remove(backup);
            if (!QFile::rename(fileName, backup))
                throw ui::Exception(QStringLiteral("Unable to create backup file."));
        }
    }

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError("Cannot create file", file);
    file.close();

    const QByteArray bytes = ui::toCodePage936(text());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError("Cannot create file", file);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw fileError("Cannot write file", file);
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
