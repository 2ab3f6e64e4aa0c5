#pragma once

// Fails the running test when anything in the process opens a network connection to a host
// other than 127.0.0.1, and sends that connection to a closed local port instead. Every
// online test suite links this guard.

namespace qm::test {

/// Installs the guard once; the suites call it from their environment.
void installLoopbackGuard();

} // namespace qm::test
