/*
 * Asks Qt for the system's reachability and tests host text for loopback, keeping no state of its
 * own.
 */
#include "platform/net/NetworkState.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInformation>

bool InternetAvailable()
{
    if (!QCoreApplication::instance()) return true;  // the backends need the application object
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    // Unknown, Local and Site also count as connected.
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool IsLoopbackHost(const QString &host)
{
    const QString h = host.trimmed();
    // QHostAddress only parses literals, without a DNS lookup; any other name gives a null
    // address, hence false.
    return h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(h).isLoopback();
}
