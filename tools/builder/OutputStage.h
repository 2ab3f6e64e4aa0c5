#pragma once

// A build's output made aside, in ROOT/.building, and moved into ROOT only once the whole of it
// is sound: a build that fails, stops or is refused leaves ROOT as it was, the output of an
// earlier build included.

#include <QString>
#include <QStringList>

namespace qm::builder {

class OutputStage {
public:
    /// Makes ROOT when it is missing and an empty ROOT/.building. Throws std::runtime_error.
    explicit OutputStage(const QString& root);
    /// Removes the stage with whatever was not moved into place.
    ~OutputStage();
    OutputStage(const OutputStage&) = delete;
    OutputStage& operator=(const OutputStage&) = delete;

    /// The stage (an absolute path, so that what is built there can be renamed into a root
    /// given as a relative path).
    const QString& folder() const { return folder_; }

    /// Moves each of `names` (folders directly below the stage) into ROOT in place of the one
    /// there; one the stage does not hold is removed from ROOT, so that ROOT holds this
    /// build's output alone. Throws std::runtime_error when one cannot be moved; what it
    /// replaced is then put back.
    void moveIntoPlace(const QStringList& names);

private:
    QString root_;
    QString folder_;
};

} // namespace qm::builder
