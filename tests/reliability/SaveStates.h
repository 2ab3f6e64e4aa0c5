#pragma once

// The two contents the save child alternates between, shared by the child and the test that
// kills it: every save writes one of them whole, so a file found after a kill must hold one
// of them exactly.

#include "article/HiliteStore.h"
#include "data/notes/StickyNotes.h"

#include <QString>
#include <vector>

namespace qmtest::saves {

inline constexpr int kSettingsValueLength = 150000;

/// The settings value of state `which` (0 or 1): long, so that a write takes a while.
inline QString settingsValue(int which)
{
    return QString(kSettingsValueLength, which == 0 ? QLatin1Char('a') : QLatin1Char('b'));
}

/// The highlight records of state `which`: many marks on many articles.
inline std::vector<qm::HiliteRecord> hiliteRecords(int which)
{
    std::vector<qm::HiliteRecord> records;
    for (std::uint32_t rin = 100; rin < 400; ++rin) {
        qm::HiliteRecord record{rin, {}};
        for (int m = 0; m < 40; ++m)
            record.marks.push_back({m % 7, m * 10 + which, 5 + which, 1998 + which});
        records.push_back(std::move(record));
    }
    return records;
}

/// The sticky notes of state `which`: many notes with long texts, on many articles.
inline std::vector<CStickyNote> stickyNotes(int which)
{
    std::vector<CStickyNote> notes;
    for (std::uint32_t rin = 100; rin < 1100; ++rin) {
        CStickyNote note;
        note.title = "Note " + std::to_string(rin) + (which == 0 ? " (old)" : " (new)");
        note.text = std::string(400 + rin % 50, which == 0 ? 'o' : 'n');
        note.rin = rin;
        note.stored = true;
        note.position = CStickyPosition(static_cast<std::uint16_t>(rin % 30),
                                        static_cast<std::uint16_t>(which), 0, 0);
        notes.push_back(std::move(note));
    }
    return notes;
}

/// Add lines of an update file with `count` new online items.
inline QByteArray importLines(int count)
{
    QByteArray text = "; a large update\r\n";
    for (int i = 0; i < count; ++i)
        text += "+|ws" + QByteArray::number(100000 + i) + "|Site " + QByteArray::number(i) +
                "|http://example.com/" + QByteArray::number(i) +
                "|20030301|WS|GEO|A site|maps;rivers|7;8\r\n";
    return text;
}

} // namespace qmtest::saves
