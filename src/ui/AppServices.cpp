#include "ui/AppServices.h"

namespace qm {

namespace {
AppServices* g_services = nullptr;
}

AppServices* appServices()
{
    return g_services;
}

void setAppServices(AppServices* services)
{
    g_services = services;
}

} // namespace qm
