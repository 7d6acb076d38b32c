#pragma once

#include "platform/values/DateTime.h"

// The date and time with which documents (a new order, for example) are stamped: the workstation's
// clock.
TDateTime DataHoraAtual();
// The last day of the date's month at its last millisecond (23:59:59.999).
TDateTime FimDoMes(TDateTime data);
