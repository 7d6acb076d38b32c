/*
 * Draws ids from the server's counter, one query a round, until one exceeds the floor.
 */
#include "users/NewId.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/values/Exception.h"
#include "users/DataConnector.h"

int GetIdAbove(TUADataConnector &db, const QString &table, int floor)
{
    const QString sql = QStringLiteral("SELECT getId(") + QuotedSQL(table.toLower()) + QStringLiteral(") AS id");
    int last = 0;
    for (;;) {
        const auto ds = db.UAGetSQLDataset(sql);
        const int id = ds->FieldByName(QStringLiteral("id")).AsInteger;
        if (id > floor) return id;
        // With floor 10, ids 9, 10, 11 return 11; 9 followed by 9 throws instead of looping
        // forever.
        if (id <= last) throw Exception(QStringLiteral("GetIdAbove: getId não entregou um código novo"));
        last = id;
    }
}
