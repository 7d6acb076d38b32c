#include "platform/net/NetworkState.h"

#include <QCoreApplication>
#include <QNetworkInformation>

bool InternetAvailable()
{
    if (!QCoreApplication::instance()) return true;  // the backends need the application object
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}
