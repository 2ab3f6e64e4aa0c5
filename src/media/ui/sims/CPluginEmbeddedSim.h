#pragma once

// The simulation host: loads the item's module as a Qt plugin of ours and runs it in a child
// widget. A module is taken only from a simulation folder the data locator found (disc 1 or
// 2), and only when its metadata names this reader's simulation interface; anything else is
// refused with a message for the reader (LastError), before any of its code runs.

#include "media/ui/sims/CAbstractEmbeddedSim.h"

namespace qm::sims {
class SimulationPlugin;
}

class CPluginEmbeddedSim : public CAbstractEmbeddedSim {
public:
    CPluginEmbeddedSim() = default;
    ~CPluginEmbeddedSim() override; // ends a simulation that still runs
    CPluginEmbeddedSim(const CPluginEmbeddedSim&) = delete;
    CPluginEmbeddedSim& operator=(const CPluginEmbeddedSim&) = delete;

    bool Create(const QString& folder, const QString& file, const QString& options, QWidget* parent,
                const QRect& rect, int flag) override;
    int Destroy() override;
    std::vector<std::uint32_t> GetPalette() const override { return {}; }
    int QuerySize(const QRect& proposed, QRect& answer) override;

private:
    bool refuse(const QString& text);

    qm::sims::SimulationPlugin* plugin_ = nullptr;
};
