/*
 * Lets a test steer and watch viewers that it never holds itself. The test fills in one control
 * and passes it to the factory; each viewer made from it adds to the same counts and takes its
 * answers from there at the time of the call.
 */
#pragma once

// A bubble viewer that opens nothing: it counts what the bubble window asks of it and answers
// spots from a table of window rectangles.

#include "media/ui/BubbleViewer.h"

#include <QRect>
#include <QStringList>
#include <utility>
#include <vector>

struct FakeBubbleControl {
    int created = 0;
    int destroyed = 0;
    int resets = 0;
    bool openSucceeds = true;
    // Refused paths are recorded too.
    QStringList opened;
    std::vector<std::pair<QRect, QString>> spots;
    std::vector<QColor> colours;
};

class FakeBubbleViewer : public qm::media::BubbleViewer {
public:
    explicit FakeBubbleViewer(FakeBubbleControl& control)
        : control_(control)
    {
        ++control_.created;
    }
    ~FakeBubbleViewer() override { ++control_.destroyed; }

    int Open(const QString& path) override
    {
        control_.opened << path;
        // Zero means opened; any other value counts as failure.
        return control_.openSucceeds ? 0 : 3;
    }
    QString ErrorText() const override { return QStringLiteral("the fake viewer refused it"); }
    void Reset() override { ++control_.resets; }
    std::optional<QString> SpotAt(QPoint point) override
    {
        // The first match wins where rectangles overlap.
        for (const auto& [rect, name] : control_.spots)
            if (rect.contains(point))
                return name;
        return std::nullopt;
    }
    int Redraw() override { return 0; }
    std::vector<QColor> Colours() const override { return control_.colours; }

private:
    // Not owned: the control must outlive the factory and its viewers.
    FakeBubbleControl& control_;
};

inline qm::media::BubbleViewerFactory fakeBubbleFactory(FakeBubbleControl& control)
{
    return [&control](QWidget*) { return std::make_unique<FakeBubbleViewer>(control); };
}
