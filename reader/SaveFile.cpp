#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString backupFileName(const QString &chosen)
{
    const QFileInfo info(chosen);
    const QString bare = info.fileName();
    const int dot = bare.lastIndexOf(u'.');
    return (dot < 0 ? bare : bare.left(dot)) + QStringLiteral(".BAK");
}

void SaveWithBackup(const QString &fileName, const std::function<QString()> &text)
{
    if (QFileInfo::exists(fileName)) {
        const QString backup = QDir::current().absoluteFilePath(backupFileName(fileName));
        // A chosen file that is its own backup is written over without a backup.
        if (QFileInfo(backup) != QFileInfo(fileName)) {
            if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())
                QFile::remove(backup);
            if (!QFile::rename(fileName, backup))
                throw ui::Exception(QStringLiteral("Unable to create backup file."));
        }
    }
    QFile file(fileName);
    const auto cannotCreate = [&] {
        return ui::Exception(QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()),
                                      file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw cannotCreate();
    file.close();
    const QByteArray bytes = ui::toCodePage936(text());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw cannotCreate();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw ui::Exception(QStringLiteral("Stream write error"));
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
