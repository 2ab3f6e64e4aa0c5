#pragma once

// For targets whose reader fills a Qt GUI object (a QTextDocument): one offscreen
// QGuiApplication for the life of the process, made on first use.

namespace qmfuzz {

void ensureGuiApplication();

} // namespace qmfuzz
