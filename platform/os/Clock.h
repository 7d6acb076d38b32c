#pragma once

#include "platform/values/DateTime.h"

#include <QDateTime>

// The workstation's "now". Business code asks here, never QDateTime::currentDateTime(),
// so that tests can fix the moment.
namespace Clock {
QDateTime Now();
QDate Today();
TDateTime NowDT();
// Fixes Now() at the given moment until Reset(); tests only.
void SetFixed(const QDateTime &moment);
void Reset();
}
