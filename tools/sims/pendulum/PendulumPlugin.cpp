// The pendulum as a simulation module of the reader.

#include "PendulumSimulation.h"
#include "media/sims/SimulationPlugin.h"

#include <QObject>

namespace qm::sims {

// Lets the host create, size and end the pendulum through the plugin interface, without knowing
// its widget class.
class PendulumPlugin : public QObject, public SimulationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QM_SIMULATION_PLUGIN_IID)
    Q_INTERFACES(qm::sims::SimulationPlugin)
public:
    QWidget* CreateSimulation(QWidget* parent, const QRect& rect, const QString&) override
    {
        auto* simulation = new PendulumSimulation(parent);
        simulation->setGeometry(rect);
        return simulation;
    }
    // Keeps the proposed corner and limits only the size: a proposal of 100 by 100 is answered
    // with 320 by 280.
    bool QuerySize(QWidget*, const QRect& proposed, QRect& answer) override
    {
        answer = QRect(proposed.topLeft(), PendulumSimulation::sizeFor(proposed.size()));
        return true;
    }
    // Deletes at once, so the host must not use the pointer afterwards.
    void EndSimulation(QWidget* simulation) override { delete simulation; }
};

} // namespace qm::sims

#include "PendulumPlugin.moc"
