#pragma once

// What the Browse Media window is given to show (QMM_SHOWMEDIALIST): the chosen item and the
// list of items it may step through beside it (an article's media items, or a search's
// results).

#include "data/reference/ReferenceList.h"

#include <memory>

struct CMediaDisplayRef {
    std::unique_ptr<CReference> reference;
    CReferenceList list;
};
