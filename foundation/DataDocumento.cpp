#include "foundation/DataDocumento.h"

#include "platform/os/Clock.h"

#include <cmath>

TDateTime DataHoraAtual() { return Clock::NowDT(); }

TDateTime FimDoMes(TDateTime data)
{
    // Counted from the epoch, so that the empty date 0 is 30 December 1899 as the system has it.
    const QDate dia = QDate(1899, 12, 30).addDays(qint64(std::floor(data.Value())));
    const QDate ultimo(dia.year(), dia.month(), dia.daysInMonth());
    return TDateTime::fromDate(ultimo) + TDateTime::fromTime(QTime(23, 59, 59, 999));
}
