#pragma once

// Registered messages: a name turns into one message id for the whole run of the program,
// the same id for the same name (compared without regard to case), above every private
// message. Windows receive them as MessageEvents like any other message.

#include <QString>

namespace qm {

/// The id of the registered message `name`, registering it on first use.
int RegisterMessage(const QString& name);

} // namespace qm
