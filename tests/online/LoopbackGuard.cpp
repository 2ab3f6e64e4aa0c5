/*
 * Plugs into Qt's application-wide proxy lookup, which is asked before a connection is made: the
 * answer is either a direct connection or a dead proxy together with a test failure.
 */
#include "LoopbackGuard.h"

#include <QNetworkProxyFactory>
#include <gtest/gtest.h>

namespace qm::test {

namespace {

class LoopbackOnlyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        // The name is compared as text, so "localhost" counts as another host.
        if (host == u"127.0.0.1")
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        ADD_FAILURE() << "network connection beyond 127.0.0.1: " << host.toStdString();
        // Port 9 on the loopback: nothing listens there, so the connection fails at once.
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9)};
    }
};

class GuardEnvironment : public ::testing::Environment {
public:
    void SetUp() override { installLoopbackGuard(); }
};

// Registered during static initialization; googletest owns the environment and runs its SetUp
// before the first test.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuardEnvironment);

} // namespace

void installLoopbackGuard()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnlyFactory);
}

} // namespace qm::test
