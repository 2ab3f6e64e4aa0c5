#include "data/reference/ReferenceServices.h"

namespace qm {

namespace {
ReferenceServices& current()
{
    static ReferenceServices services;
    return services;
}
} // namespace

const ReferenceServices& referenceServices()
{
    return current();
}
void setReferenceServices(ReferenceServices services)
{
    current() = std::move(services);
}

} // namespace qm
