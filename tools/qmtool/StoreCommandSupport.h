#pragma once

// Argument handling shared by the store sub-commands.

#include "data/store/CompressedStore.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace qmtool {

/// A key given in decimal or, with "0x", in hexadecimal; prints an error when it is not one.
inline bool parseKey(const QString& text, std::uint32_t& key)
{
    bool ok = false;
    key = text.toUInt(&ok, 0);
    if (!ok)
        std::fprintf(stderr, "qmtool: not a key: %s\n", qPrintable(text));
    return ok;
}

/// The store at `basePath`, or null after printing why it did not open.
inline std::unique_ptr<CCompressedStore> openStore(const QString& basePath)
{
    auto store = std::make_unique<CCompressedStore>(basePath);
    if (store->IsReady())
        return store;
    std::fprintf(stderr, "qmtool: %s\n", qPrintable(store->ErrorString()));
    return nullptr;
}

} // namespace qmtool
