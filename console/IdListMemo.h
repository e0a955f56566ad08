// The matched-ID list as the memo shows it, with a copy of every line's 8-bit text for the
// collection's merge walk.
#pragma once

#include "IdList.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <vector>

namespace ui {
class Memo;
}

// Changes made through this class keep the copy in step with the memo; any other change of
// the memo's text makes the copy rebuild itself when next needed.
class IdListMemo : public QObject {
public:
    explicit IdListMemo(ui::Memo *memo);  // owned by the memo

    int count() const;  // the memo's lines
    // Line `index` as 8-bit text (code page 936); empty past the last line.
    QByteArray bytes(int index);

    // Merges the lines one after the other in the collection's order; returns how many were added.
    int merge(const QStringList &lines);
    void append(const QStringList &lines);
    void clear();
    // Replaces the text with the file's (see ui::MemoLines::loadFromFile).
    void loadFromFile(const QString &path);

private:
    class Editing;
    void sync();
    void rebuild();
    void insertCopy(std::size_t index, const QByteArray &text);
    static QByteArray encode(const QString &line);

    ui::Memo *memo_;
    // The lines' texts, and their keys apart, so that the walk reads one small block of memory.
    std::vector<QByteArray> texts_;
    std::vector<idlist::LineKey> keys_;
    bool stale_ = true;
    bool editing_ = false;
};
