/*
 * Keeps the identification rows as a Qt table model, sorted by caption under a collator, in blocks
 * of at most 128 entries. Each block stores its captions side by side as SearchText. fronts_ holds
 * each block's first caption and firsts_ each block's first row position, so a sorted search picks
 * a block from fronts_ and then searches inside it. A CaptionIndex finds rows by exact caption.
 * insertAt and takeAt keep blocks_, firsts_, fronts_, the block indexes and the entries' block
 * pointers in step, while add, removeRows and setCaption also update the index and signal each
 * change, or one layout change while batching.
 */
#include "InventoryTable.h"

#include <algorithm>
#include <utility>

namespace {

// A block that grows past this size is split in half by insertAt.
constexpr std::size_t MaxBlockSize = 128;

struct Column {
    const char16_t *caption;
    int width;
    Qt::Alignment alignment;
};
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;
// There is one column for the caption, then one per Row::subItems entry in their order; data and
// headerData index this array by column.
const Column Columns[] = {
    {u"ID", 87, Left},      {u"标签类型", 70, Left}, {u"时间", 70, Centred},
    {u"次数", 55, Centred}, {u"RSSI", 60, Centred},  {u"电池", 70, Centred},
    {u"温度", 80, Centred}, {u"震动", 70, Centred},  {u"防拆", 50, Centred},
};
constexpr int ColumnCount = int(std::size(Columns));

// Asks for a piece of memory ahead of a search through it, so that its cache misses overlap.
inline void prefetch(const void *data, std::size_t bytes)
{
#if defined(__GNUC__)
    const char *p = static_cast<const char *>(data);
    for (std::size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(p + offset);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

}  // namespace

class InventoryTable::Entry {
public:
    inventory::Row row;
    Block *block = nullptr;  // null once taken out of the table
};

// A caption as the searches read it: a short one (every tag ID) held inline, so that a search
// reads one block's captions from one piece of memory; a longer one from its row.
struct InventoryTable::SearchText {
    static constexpr int InlineSize = 11;  // "-2147483648"
    char16_t chars[InlineSize];
    qint8 size;               // -1 for a longer caption
    const QString *longText;  // the row's caption when longer

    static SearchText of(const QString &caption)
    {
        SearchText t{};
        if (caption.size() <= InlineSize) {
            std::copy(caption.utf16(), caption.utf16() + caption.size(), t.chars);
            t.size = qint8(caption.size());
        } else {
            t.size = -1;
            // The pointer refers to the Entry's own caption. insertAt and setCaption make a fresh
            // SearchText whenever that caption is placed or changed.
            t.longText = &caption;
        }
        return t;
    }
    QStringView view() const { return size >= 0 ? QStringView(chars, size) : QStringView(*longText); }
};

// A run of rows, their captions side by side for the searches.
struct InventoryTable::Block {
    std::vector<SearchText> captions;  // of entries, the same order
    QList<Entry *> entries;  // owned by the table
    std::size_t index = 0;   // in blocks_
};

// The rows by caption: open addressing over a flat array that keeps each caption's hash next to
// its row, so that a lookup reads one slot's line and a row's caption only on a hash match.
class InventoryTable::CaptionIndex {
public:
    void insert(Entry *entry)
    {
        // The table grows before an insert would use more than half the slots. Removed slots count
        // as used because they lengthen probes too. The first insert finds no slots and so
        // rehashes to 16.
        if ((used_ + 1) * 2 > slots_.size())
            rehash();
        const std::size_t h = hashOf(entry->row.caption);
        std::size_t i = h & mask();
        // The probe takes the first slot without a row, so a removed slot is reused; used_ goes up
        // only when an empty slot is taken.
        while (slots_[i].entry)
            i = (i + 1) & mask();
        if (slots_[i].hash == Empty)
            ++used_;
        slots_[i] = {h, entry};
        ++live_;
    }

    void remove(const Entry *entry)
    {
        if (slots_.empty())
            return;
        // Removal leaves a Removed marker rather than an empty slot, so probes for rows stored
        // further along still pass it.
        for (std::size_t i = hashOf(entry->row.caption) & mask(); !isEmpty(slots_[i]); i = (i + 1) & mask()) {
            if (slots_[i].entry == entry) {
                slots_[i] = {Removed, nullptr};
                --live_;
                return;
            }
        }
    }

    // Calls f for every row whose caption is `caption`.
    template <typename F>
    void forEach(const QString &caption, F f) const
    {
        if (slots_.empty())
            return;
        const std::size_t h = hashOf(caption);
        for (std::size_t i = h & mask(); !isEmpty(slots_[i]); i = (i + 1) & mask()) {
            // The hash is compared first so that a caption is read only on a likely match.
            // Equality here is exact, not the collator's.
            if (slots_[i].entry && slots_[i].hash == h && slots_[i].entry->row.caption == caption)
                f(slots_[i].entry);
        }
    }

    void prefetch(const QString &caption) const
    {
        if (!slots_.empty())
            ::prefetch(&slots_[hashOf(caption) & mask()], sizeof(Slot));
    }

    void clear()
    {
        slots_.clear();
        used_ = live_ = 0;
    }

private:
    // A slot without a row is empty (hash Empty) or had one (hash Removed); a probe stops at empty.
    struct Slot {
        std::size_t hash;
        Entry *entry;
    };
    static constexpr std::size_t Empty = 0;
    static constexpr std::size_t Removed = 1;

    // Setting bit 1 keeps every hash apart from Empty (0) and Removed (1), so the hash field alone
    // tells a slot's state.
    static std::size_t hashOf(const QString &caption) { return std::size_t(qHash(caption)) | 2; }
    static bool isEmpty(const Slot &s) { return !s.entry && s.hash == Empty; }
    std::size_t mask() const { return slots_.size() - 1; }

    // At most half the slots used, rows or removed; removed slots are dropped.
    void rehash()
    {
        // Example: with 7 live rows the size becomes 32, the first power of two from 16 upward
        // that is at least 4 × 8. Keeping powers of two is what lets mask() replace a modulo.
        std::size_t size = 16;
        while (size < (live_ + 1) * 4)
            size *= 2;
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size, Slot{Empty, nullptr}));
        // Removed slots are not copied, so afterwards only the rows count as used.
        used_ = live_;
        for (const Slot &s : old) {
            if (!s.entry)
                continue;
            std::size_t i = s.hash & mask();
            while (slots_[i].entry)
                i = (i + 1) & mask();
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // slots with a row or removed
    std::size_t live_ = 0;  // slots with a row
};

InventoryTable::InventoryTable(QObject *parent)
    : QAbstractTableModel(parent), byCaption_(std::make_unique<CaptionIndex>())
{
}

InventoryTable::~InventoryTable()
{
    // The table owns each Entry through raw pointers in its blocks, so they are deleted here and
    // in clear.
    for (const auto &block : blocks_)
        qDeleteAll(block->entries);
}

int InventoryTable::columnWidth(int column)
{
    return Columns[column].width;
}

int InventoryTable::compare(QStringView a, QStringView b) const
{
    // An empty caption is ordered by plain comparison, which puts it before any non-empty one;
    // only non-empty text reaches the collator.
    if (a.isEmpty() || b.isEmpty())
        return a.compare(b);
    return collator_.compare(a, b);
}

// The block that holds `position`; the last block for the position after the last row.
std::size_t InventoryTable::blockAt(int position) const
{
    // Example: with firsts_ {0, 128, 200}, positions 128 and 199 give block 1 and position 200
    // gives block 2. This needs a first block starting at 0, which insertAt creates for an empty
    // table.
    return std::size_t(std::upper_bound(firsts_.begin(), firsts_.end(), position) - firsts_.begin()) - 1;
}

InventoryTable::Entry *InventoryTable::entry(int position) const
{
    const std::size_t b = blockAt(position);
    return blocks_[b]->entries[position - firsts_[b]];
}

const inventory::Row &InventoryTable::at(int position) const
{
    return entry(position)->row;
}

const inventory::Row &InventoryTable::row(const Entry *entry) const
{
    return entry->row;
}

int InventoryTable::positionOf(const Entry *entry) const
{
    const Block &block = *entry->block;
    return firsts_[block.index] + int(block.entries.indexOf(entry));
}

template <typename Before>
int InventoryTable::partitionPoint(Before before) const
{
    const auto textBefore = [&](const SearchText &t) { return before(t.view()); };
    // fronts_ is sorted, so the last block whose first caption is still before the point holds the
    // point. If even the first block's front is not before it, the point is row 0.
    const auto front = std::partition_point(fronts_.begin(), fronts_.end(), textBefore);
    if (front == fronts_.begin())
        return 0;
    const std::size_t b = std::size_t(front - fronts_.begin()) - 1;
    const Block &block = *blocks_[b];
    const std::vector<SearchText> &captions = block.captions;
    // The block's captions are fetched ahead, because the binary search over them reads them out
    // of order.
    prefetch(captions.data(), captions.size() * sizeof(SearchText));
    prefetch(block.entries.constData(), std::size_t(block.entries.size()) * sizeof(Entry *));  // an insert moves them
    return firsts_[b] + int(std::partition_point(captions.begin(), captions.end(), textBefore) - captions.begin());
}

int InventoryTable::lowerBound(const QString &caption) const
{
    // Rows that compare equal under the collator form one run; lowerBound gives its start and
    // upperBound the row after its end.
    return partitionPoint([&](QStringView c) { return compare(c, caption) < 0; });
}

int InventoryTable::upperBound(const QString &caption) const
{
    return partitionPoint([&](QStringView c) { return compare(c, caption) <= 0; });
}

void InventoryTable::renumberBlocks(std::size_t from)
{
    for (std::size_t b = from; b < blocks_.size(); ++b)
        blocks_[b]->index = b;
}

void InventoryTable::insertAt(int position, std::unique_ptr<Entry> entry)
{
    if (blocks_.empty()) {
        blocks_.push_back(std::make_unique<Block>());
        firsts_.push_back(0);
        fronts_.push_back({});
    }
    const std::size_t b = blockAt(position);
    Block &block = *blocks_[b];
    const qsizetype slot = position - firsts_[b];
    entry->block = &block;
    block.captions.insert(block.captions.begin() + slot, SearchText::of(entry->row.caption));
    block.entries.insert(slot, entry.release());
    // A caption inserted at the front of a block becomes that block's front, or block searches
    // would miss it.
    if (slot == 0)
        fronts_[b] = block.captions.front();
    ++count_;
    for (std::size_t next = b + 1; next < firsts_.size(); ++next)
        ++firsts_[next];

    if (std::size_t(block.entries.size()) > MaxBlockSize) {
        auto second = std::make_unique<Block>();
        // Example: a block of 129 keeps 64 rows and the new block takes 65, starting at firsts_[b]
        // + 64.
        const qsizetype half = block.entries.size() / 2;
        second->captions.assign(block.captions.begin() + half, block.captions.end());
        second->entries = block.entries.mid(half);
        block.captions.resize(half);
        block.entries.resize(half);
        for (Entry *e : std::as_const(second->entries))
            e->block = second.get();
        firsts_.insert(firsts_.begin() + std::ptrdiff_t(b) + 1, firsts_[b] + int(half));
        fronts_.insert(fronts_.begin() + std::ptrdiff_t(b) + 1, second->captions.front());
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(b) + 1, std::move(second));
        // Blocks after the split move up by one, so their index is renumbered for positionOf.
        renumberBlocks(b + 1);
    }
}

std::unique_ptr<InventoryTable::Entry> InventoryTable::takeAt(int position)
{
    const std::size_t b = blockAt(position);
    Block &block = *blocks_[b];
    const qsizetype slot = position - firsts_[b];
    std::unique_ptr<Entry> taken(block.entries.takeAt(slot));
    block.captions.erase(block.captions.begin() + slot);
    --count_;
    for (std::size_t next = b + 1; next < firsts_.size(); ++next)
        --firsts_[next];
    // An empty block is dropped entirely, so every remaining block keeps a front caption for the
    // searches.
    if (block.entries.isEmpty()) {
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
        firsts_.erase(firsts_.begin() + std::ptrdiff_t(b));
        fronts_.erase(fronts_.begin() + std::ptrdiff_t(b));
        renumberBlocks(b);
    } else if (slot == 0) {
        fronts_[b] = block.captions.front();
    }
    // A null block marks the entry as out of the table, which endBatch checks.
    taken->block = nullptr;
    return taken;
}

InventoryTable::Entry *InventoryTable::findLast(const QString &caption) const
{
    // Of the rows sharing the exact caption, the one at the highest position is returned, or null
    // when no row has it.
    Entry *last = nullptr;
    int lastPosition = -1;
    byCaption_->forEach(caption, [&](Entry *e) {
        const int position = positionOf(e);
        if (position > lastPosition) {
            last = e;
            lastPosition = position;
        }
    });
    return last;
}

void InventoryTable::prefetchFind(const QString &caption) const
{
    byCaption_->prefetch(caption);
}

InventoryTable::Entry *InventoryTable::add(inventory::Row row)
{
    // Inserting after every row that compares equal keeps rows with equal captions in the order
    // they were added.
    const int position = upperBound(row.caption);
    auto entry = std::make_unique<Entry>();
    entry->row = std::move(row);
    Entry *added = entry.get();
    // While batching, the first change opens one layout change and no row-insert signals are sent;
    // endBatch closes the layout change.
    if (batching_) {
        beginLayoutChange();
        insertAt(position, std::move(entry));
        byCaption_->insert(added);
        return added;
    }
    beginInsertRows({}, position, position);
    insertAt(position, std::move(entry));
    byCaption_->insert(added);
    endInsertRows();
    return added;
}

void InventoryTable::update(Entry *entry, const inventory::Reading &reading, const QString &time)
{
    inventory::updateRow(entry->row, reading, time);
    if (layoutChanging_)
        return;  // the layout change repaints it
    // updateRow rewrites columns 1 + Time to 1 + Tamper, which are columns 2 to 8, so those cells
    // are signalled.
    const int position = positionOf(entry);
    emit dataChanged(index(position, 1 + inventory::Time), index(position, 1 + inventory::Tamper));
}

void InventoryTable::setCaption(int position, const QString &caption)
{
    Entry *edited = entry(position);
    if (edited->row.caption == caption)
        return;
    // The bounds of the rows comparing equal to the new caption, counted without this row.
    int low = lowerBound(caption);
    int high = upperBound(caption);
    if (position < low)
        --low;
    if (position < high)
        --high;
    const int target = std::clamp(position, low, high);

    // The index is keyed by caption, so the entry comes out before its caption changes and goes
    // back in afterwards.
    byCaption_->remove(edited);
    if (target != position) {
        beginMoveRows({}, position, position, {}, target > position ? target + 1 : target);
        std::unique_ptr<Entry> moved = takeAt(position);
        moved->row.caption = caption;
        insertAt(target, std::move(moved));
        endMoveRows();
    } else {
        edited->row.caption = caption;
        const std::size_t b = blockAt(position);
        const qsizetype slot = position - firsts_[b];
        // When the row stays in place, its SearchText must be made again, because an inline copy
        // would keep the old text.
        blocks_[b]->captions[std::size_t(slot)] = SearchText::of(edited->row.caption);
        if (slot == 0)
            fronts_[b] = blocks_[b]->captions.front();
    }
    byCaption_->insert(edited);
    emit dataChanged(index(target, 0), index(target, 0));
}

void InventoryTable::beginBatch()
{
    batching_ = true;
}

void InventoryTable::beginLayoutChange()
{
    // Only the first change of a batch records the persistent indexes, by entry and column, so
    // endBatch can put each back at its entry's new position.
    if (layoutChanging_)
        return;
    layoutChanging_ = true;
    emit layoutAboutToBeChanged();
    layoutIndexes_ = persistentIndexList();
    layoutCells_.clear();
    for (const QModelIndex &index : std::as_const(layoutIndexes_))
        layoutCells_.emplace_back(entry(index.row()), index.column());
}

void InventoryTable::endBatch()
{
    batching_ = false;
    if (!layoutChanging_)
        return;
    layoutChanging_ = false;
    QModelIndexList moved;
    moved.reserve(layoutIndexes_.size());
    for (const auto &[e, column] : layoutCells_)
        moved.append(e->block ? index(positionOf(e), column) : QModelIndex());
    changePersistentIndexList(layoutIndexes_, moved);
    layoutIndexes_.clear();
    layoutCells_.clear();
    removed_.clear();
    emit layoutChanged();
}

void InventoryTable::clear()
{
    beginResetModel();
    for (const auto &block : blocks_)
        qDeleteAll(block->entries);
    blocks_.clear();
    firsts_.clear();
    fronts_.clear();
    byCaption_->clear();
    count_ = 0;
    endResetModel();
}

int InventoryTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count_;
}

int InventoryTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InventoryTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count_ || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const inventory::Row &r = at(index.row());
        return index.column() == 0 ? r.caption : r.subItems[std::size_t(index.column() - 1)];
    }
    case Qt::TextAlignmentRole:
        return int(Columns[index.column()].alignment);
    default:
        return {};
    }
}

QVariant InventoryTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf16(Columns[section].caption);
    if (role == Qt::TextAlignmentRole)
        return int(Columns[section].alignment);
    return {};
}

Qt::ItemFlags InventoryTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return index.column() == 0 ? base | Qt::ItemIsEditable : base;
}

bool InventoryTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole || index.row() >= count_)
        return false;
    setCaption(index.row(), value.toString());
    return true;
}

bool InventoryTable::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > count_)
        return false;
    // While batching, rows are taken out under the one layout change and their entries are kept in
    // removed_ until endBatch.
    if (batching_) {
        beginLayoutChange();
        for (int i = 0; i < count; ++i) {
            removed_.push_back(takeAt(row));
            byCaption_->remove(removed_.back().get());
        }
        return true;
    }
    beginRemoveRows({}, row, row + count - 1);
    // Each take is at the same position, because the rows behind move up after every removal.
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Entry> taken = takeAt(row);
        byCaption_->remove(taken.get());
    }
    endRemoveRows();
    return true;
}
