// Saving a text file with a backup of the file it replaces.
#pragma once

#include "Vcl.h"

#include <QString>

#include <functional>

// The backup name of a chosen file: its bare name with the extension replaced by ".BAK",
// in the current directory.
QString backupFileName(const QString &chosen);

// Moves an existing file of that name to its backup, then writes the text in code page 936.
// The text is taken only after the backup. Failures throw ui::Exception.
void SaveWithBackup(const QString &fileName, const std::function<QString()> &text);

// The whole save: the dialog, then SaveWithBackup. False when the dialog was cancelled.
bool saveWithDialog(ui::FileDialog &dialog, QWidget *parent, const std::function<QString()> &text);

// Lines each followed by CR LF, the last one included.
QString joinLines(const QStringList &lines);
