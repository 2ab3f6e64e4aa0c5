// A plugin of a later simulation interface: its metadata names version 2, so the reader must
// refuse it without calling into it.

#include <QObject>
#include <QtPlugin>

class OtherVersionPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.quillmark.reader.SimulationPlugin/2")
};

#include "OtherVersionPlugin.moc"
