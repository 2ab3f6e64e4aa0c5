#pragma once

// Whether an article record file (a downloaded ".rcv") opens as an article: it is read as the
// article window reads a record file and decoded with every check of the record's layout.

#include <QString>

namespace qm {

bool OpensAsArticle(const QString& path);

} // namespace qm
