#pragma once

// What the checks of one disc build found, part by part ("the content", "the site", "the
// maps", ...), and the count of it in words. qmbuild gathers every check's findings of a run
// here, each told as it is added, and refuses the discs when there is any: a new check adds
// its findings with one call of `add`.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace qm::builder {

class BuildFindings {
public:
    using Tell = std::function<void(const QString&)>;

    /// `tell`, when given, hears each finding as it is added.
    explicit BuildFindings(Tell tell = {});

    /// Adds what a check found in `part`, one line a finding; nothing when `lines` is empty.
    void add(const QString& part, const QStringList& lines);

    bool isEmpty() const { return parts_.empty(); }
    qsizetype count() const;

    /// The count in plain words: "no faults", "1 fault in the content", "3 faults in the
    /// references", "3 faults: 1 in the content and 2 in the site", "6 faults: 1 in the
    /// content, 2 in the maps and 3 in the references"; parts in the order first found.
    QString tally() const;

private:
    Tell tell_;
    std::vector<std::pair<QString, qsizetype>> parts_; ///< part, findings in it
};

} // namespace qm::builder
