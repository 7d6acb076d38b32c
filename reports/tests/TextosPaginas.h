#pragma once

#include "platform/print/PreparedReport.h"

#include <QStringList>

// Every text of a prepared report's pages, in page and drawing order.
inline QStringList TextosPaginas(const PreparedReport &r)
{
    QStringList t;
    for (const PreparedPage &p : r.pages) t << p.Texts();
    return t;
}
