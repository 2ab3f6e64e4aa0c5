/*
 * Keeps one set of services for the whole program in a function-local static, built at first use
 * and replaced as a whole by the setter.
 */
#include "data/reference/ReferenceServices.h"

#include <QDebug>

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

void reportReferenceWarning(const QString& text)
{
    if (current().warn)
        current().warn(text);
    else
        qWarning().noquote() << text;
}

} // namespace qm
