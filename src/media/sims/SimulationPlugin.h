#pragma once

// The interface a simulation module implements. A module ("siNNNNNN.dll" in a disc's "Sims"
// folder) is a Qt plugin whose metadata names kSimulationPluginIid; the version is part of
// the IID, so a module made for another version of this interface is refused before any of
// its code runs. The reader owns nothing of a simulation but its widget's place: the plugin
// makes the widget in the parent it is given and ends it again.

#include <QRect>
#include <QString>
#include <QtPlugin>

class QWidget;

namespace qm::sims {

class SimulationPlugin {
public:
    virtual ~SimulationPlugin() = default;

    /// Makes the simulation's widget as a child of `parent` at `rect` (parent coordinates) and
    /// starts it; null when it cannot start. `options` is passed through from the reader
    /// (empty today).
    virtual QWidget* CreateSimulation(QWidget* parent, const QRect& rect,
                                      const QString& options) = 0;
    /// The rectangle the simulation wants when offered `proposed`; false when it has no
    /// preference.
    virtual bool QuerySize(QWidget* simulation, const QRect& proposed, QRect& answer) = 0;
    /// Ends the simulation and deletes its widget.
    virtual void EndSimulation(QWidget* simulation) = 0;
};

} // namespace qm::sims

#define QM_SIMULATION_PLUGIN_IID "org.quillmark.reader.SimulationPlugin/1"
Q_DECLARE_INTERFACE(qm::sims::SimulationPlugin, QM_SIMULATION_PLUGIN_IID)

namespace qm::sims {
inline constexpr char kSimulationPluginIid[] = QM_SIMULATION_PLUGIN_IID;
}
