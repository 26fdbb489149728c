#pragma once
// The reading part of an open, as a plain function: the lines of a media
// file (raw Big5 bytes) become a record table, the file-wide values and the
// messages the open shows, in order. It shows nothing and touches no
// editor; MediaOpenFlow shows the messages and swaps the records in.

#include "media/common/MediaError.h"
#include "media/common/MediaFileLayout.h"
#include "media/common/MediaRecordTable.h"
#include "platform/Dialogs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

#include <span>

// One message of the open, to be shown in the order read.
struct MediaReadMessage {
    // Box: an OK box of `text` with `icon` under `title` (empty: the default
    // title). Error: the media error box of `error`.
    enum class Kind { Box, Error };
    Kind kind = Kind::Box;
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MediaError error;
};

struct MediaLinesRead {
    // Rows 1..nextSerial-1 hold the records read; sized to the limit.
    MediaRecordTable records;
    // The values the file's lines carried, a later value of a name replacing
    // an earlier one.
    QMap<QString, QString> fileValues;
    int nextSerial = 1;      // one past the last record stored
    // Read to the end or to the record limit; false when a line stopped the
    // open, and then the records are not to be used.
    bool complete = true;
    // Records of the file lay past the record limit.
    bool truncated = false;
    QList<MediaReadMessage> messages;
    // How many records, rows 1 on, the counter given took in; -1 when the
    // records did not come in row order, and the counter is not to be used.
    int recordsCounted = 0;
};

// Reads `lines` by `layout`'s rules into a table of `recordLimit` rows. The
// lines need live only for the call: nothing read keeps a view of them.
// `counter`, when given, takes each record as it is stored.
MediaLinesRead ReadMediaLines(std::span<const QByteArrayView> lines, const MediaFileLayout& layout,
                              int recordLimit, MediaRecordCounter* counter = nullptr);
MediaLinesRead ReadMediaLines(const QList<QByteArray>& lines, const MediaFileLayout& layout,
                              int recordLimit, MediaRecordCounter* counter = nullptr);
