#pragma once

// Time Frame's navigation state (feature 8006): one view of the window, titled with the
// period it shows.

#include "browse/timeframe/TFSelection.h"
#include "ui/CQMStateObj.h"

class CTFStateObj : public CQMStateObj {
public:
    static constexpr int kFeatureId = 8006;

    /// A state with every number 0 but A.D., and empty texts.
    CTFStateObj();
    explicit CTFStateObj(const CTFSelection& selection);

    std::unique_ptr<CQMStateObj> Clone() const override;
    using CQMStateObj::Assign;
    /// Copies the selection and takes its title.
    CTFStateObj& Assign(const CTFStateObj& other);

    const CTFSelection& GetSelection() const { return selection_; }
    CTFSelection& GetSelection() { return selection_; }

private:
    CTFSelection selection_;
};
