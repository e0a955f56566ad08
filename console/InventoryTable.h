// The identification table: rows kept in ascending locale-aware order of their caption text,
// found by caption in constant time.
#pragma once

#include "Inventory.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QList>

#include <memory>
#include <vector>

class InventoryTable : public QAbstractTableModel {
    Q_OBJECT
public:
    class Entry;  // a row of the table, stable while it exists

    explicit InventoryTable(QObject *parent = nullptr);
    ~InventoryTable() override;

    int count() const { return count_; }
    Entry *entry(int position) const;
    const inventory::Row &at(int position) const;
    const inventory::Row &row(const Entry *entry) const;
    int positionOf(const Entry *entry) const;

    // The row a search from the last row to the first stops at: the last row, in table order,
    // whose caption equals `caption` exactly. Null when no row shows it.
    Entry *findLast(const QString &caption) const;
    // Readies the memory that a coming findLast of `caption` reads.
    void prefetchFind(const QString &caption) const;

    // Adds a row at its place in text order (after the rows whose captions compare equal).
    Entry *add(inventory::Row row);
    void update(Entry *entry, const inventory::Reading &reading, const QString &time);
    // A new caption moves the row to its place in text order, as a stable sort would.
    void setCaption(int position, const QString &caption);
    void clear();

    // Rows added or removed between the start and the end of a batch are announced together as
    // one layout change (views redo their layout once, not once per row); updates as they happen.
    class Batch {
    public:
        explicit Batch(InventoryTable &table) : table_(table) { table_.beginBatch(); }
        ~Batch() { table_.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        InventoryTable &table_;
    };

    // The order of the rows: QString::localeAwareCompare's, with the collator made once.
    int compare(QStringView a, QStringView b) const;
    static int columnWidth(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    struct Block;
    struct SearchText;
    class CaptionIndex;

    // First position whose row does not satisfy `before` (which holds for a prefix of the rows).
    template <typename Before>
    int partitionPoint(Before before) const;
    int lowerBound(const QString &caption) const;
    int upperBound(const QString &caption) const;
    void insertAt(int position, std::unique_ptr<Entry> entry);
    std::unique_ptr<Entry> takeAt(int position);
    std::size_t blockAt(int position) const;
    void renumberBlocks(std::size_t from);
    void beginBatch();
    void endBatch();
    void beginLayoutChange();

    QCollator collator_;
    // The rows in order, in blocks of a bounded size.
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<int> firsts_;         // position of each block's first row
    std::vector<SearchText> fronts_;  // caption of each block's first row
    std::unique_ptr<CaptionIndex> byCaption_;
    int count_ = 0;

    bool batching_ = false;
    bool layoutChanging_ = false;
    QModelIndexList layoutIndexes_;                  // persistent indexes when the layout change began
    std::vector<std::pair<Entry *, int>> layoutCells_;  // their rows and columns
    std::vector<std::unique_ptr<Entry>> removed_;      // rows removed during the layout change
};
