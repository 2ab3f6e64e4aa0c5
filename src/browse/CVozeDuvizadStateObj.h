#pragma once

// The navigation state of the Voze Duvizad window: the category, the content and the results
// in slot order, which restoring shows again exactly.

#include "browse/VozeDuvizadRandomPick.h"
#include "platform/MessageIds.h"
#include "ui/CQMStateObj.h"

class CVozeDuvizadStateObj : public CQMStateObj {
public:
    CVozeDuvizadStateObj(VozeDuvizadResults results, int content, int category);
    CVozeDuvizadStateObj(const CVozeDuvizadStateObj&) = default;

    std::unique_ptr<CQMStateObj> Clone() const override;
    /// Takes the category, content and results of `other`.
    CVozeDuvizadStateObj& AssignState(const CVozeDuvizadStateObj& other);

    int category() const { return category_; }
    int content() const { return content_; }
    const VozeDuvizadResults& results() const { return results_; }

private:
    int category_;
    int content_;
    VozeDuvizadResults results_;
};
