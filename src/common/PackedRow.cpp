#include "common/PackedRow.h"

#include <charconv>
#include <cstring>

PackedRow::PackedRow(int columns) : columns_(qMax(columns, 0)) {}

void PackedRow::start()
{
    // The row's list is made at its first cell, so a packer that takes no
    // further row allocates none. Made at its size in one allocation: a
    // resize from empty goes through the list's growth path.
    row_ = QStringList(columns_);
    cells_ = row_.data();
}

void PackedRow::drop(int column)
{
    if (column < 64 && !(packed_ & (quint64(1) << column))) return;
    // Rare (a text packed, then replaced by a shared or empty one): a look
    // at the few spans of the row.
    for (Span& s : spans_)
        if (s.column == column) s.column = -1;
}

void PackedRow::set(int column, QStringView text)
{
    if (column < 0 || column >= columns_) return;
    QString* const row = cells();
    if (text.isEmpty()) {
        // An empty text shares Qt's static empty array; a null stays null.
        drop(column);
        row[column] = text.isNull() ? QString() : QString(QLatin1StringView(""));
        return;
    }
    // A column packed twice keeps the later text: take() makes the cells in
    // order, and the earlier one's reference goes when it is replaced.
    const qsizetype offset = chars_.size();
    chars_.resize(offset + text.size() + 1);
    std::memcpy(chars_.data() + offset, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    chars_[offset + text.size()] = u'\0';
    spans_.append({column, offset, text.size()});
    if (column < 64) packed_ |= quint64(1) << column;
}

void PackedRow::setDecimal(int column, qint64 n)
{
    char text[24];
    const char* const end = std::to_chars(text, text + sizeof text, n).ptr;
    char16_t wide[24];
    for (const char* c = text; c != end; ++c) wide[c - text] = char16_t(*c);
    set(column, QStringView(wide, end - text));
}

void PackedRow::setShared(int column, const QString& text)
{
    if (column < 0 || column >= columns_) return;
    QString* const row = cells();
    drop(column);
    row[column] = text;
}

QStringList PackedRow::take()
{
    int holders = 0;
    for (const Span& s : spans_)
        if (s.column >= 0) ++holders;
    if (holders > 0) {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(chars_.size(), QArrayData::KeepSize);
        Q_CHECK_PTR(data);
        std::memcpy(data, chars_.constData(), size_t(chars_.size()) * sizeof(char16_t));
        // The block is ours alone until the cells are made, so its count is
        // set once to the number of cells that will hold it.
        header->ref_.storeRelaxed(holders);
        QString* const row = cells();
        for (const Span& s : spans_)
            if (s.column >= 0)
                row[s.column] = QString(QString::DataPointer(header, data + s.offset, s.size));
    }
    cells();
    QStringList out = std::move(row_);
    row_ = QStringList();
    cells_ = nullptr;
    chars_.clear();
    spans_.clear();
    packed_ = 0;
    return out;
}
