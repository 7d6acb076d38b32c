/*
 * Runs a statement over a connection, reads its result into the data set block by block, and
 * writes edited records back with INSERT, UPDATE and DELETE commands it builds from the fields'
 * origins. fStatement is set while a result still streams and is dropped once its last row is
 * read. Rows arrive either on the caller's thread, through FetchRows, ReadRows and ReadBlock, or
 * from a background read held in fBackground. Both use the same statement, so a direct read
 * settles the background one first, and the thread has to end before the statement is destroyed.
 */
#include "platform/db/Query.h"

#include "platform/db/BackgroundFetch_p.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement_p.h"


namespace {

// The most a turn of the event loop spends taking the rows a read on its thread has brought.
constexpr std::chrono::milliseconds kTurnBudget{15};

// An identifier from the server's metadata or from code, between grave accents.
QString QuotedName(QString name) { return QLatin1Char('`') + name.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`'); }

// The first table after the FROM of the outermost SELECT (quoted texts, comments and
// parentheses skipped), without a database prefix.
QString FirstFromTable(const QString &sql)
{
    const int n = int(sql.size());
    int depth = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A doubled quote needs no case of its own: it closes the text here and the next
            // character opens another. A backslash skips one character, except inside grave
            // accents.
            for (++i; i < n && sql[i] != c; ++i)
                if (sql[i] == QLatin1Char('\\') && c != QLatin1Char('`')) ++i;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && (i == 0 || !sql[i - 1].isLetterOrNumber()) &&
                   sql.mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0 &&
                   (i + 4 >= n || !sql[i + 4].isLetterOrNumber())) {
            int j = i + 4;
            while (j < n && sql[j].isSpace()) ++j;
            QString name;
            while (j < n && !sql[j].isSpace() && sql[j] != QLatin1Char(',') && sql[j] != QLatin1Char(')') &&
                   sql[j] != QLatin1Char(';'))
                name += sql[j++];
            // `loja`.`venda` gives venda: the accents go first, then everything up to the last
            // dot.
            name.remove(QLatin1Char('`'));
            return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        }
    }
    return QString();
}

}  // namespace

TFDQuery::TFDQuery(TFDConnection *connection)
{
    SQL.OnChange = [this] {
        Close();
        // Only the parse is dropped. The parameters stay until Parsed rebuilds them for the new
        // text, so names found in both texts keep their values.
        fParsed.reset();
    };
    SetConnection(connection);
}

TFDQuery::~TFDQuery()
{
    Close();
    fBackground.reset();
    // Unregistered last, because closing still needs the connection to stop and release a stream.
    if (fConnection) fConnection->Unregister(this);
}

void TFDQuery::SetConnection(TFDConnection *connection)
{
    if (connection == fConnection) return;
    // Closed while the old connection is still set, since that is the one holding the stream to be
    // stopped.
    Close();
    if (fConnection) fConnection->Unregister(this);
    fConnection = connection;
    if (fConnection) fConnection->Register(this);
}

TFDConnection &TFDQuery::CheckConnection() const
{
    if (!fConnection) Error(QStringLiteral("Conexão não definida"));
    return *fConnection;
}

// Parses on first need and keeps the result until the SQL changes. The parameter list is rebuilt
// in the same step, so the markers and the parameters describe the same text.
const TParsedSQL &TFDQuery::Parsed()
{
    if (!fParsed) {
        fParsed = TParsedSQL::Parse(SQL.Text());
        fParams.Rebuild(fParsed->DistinctNames());
    }
    return *fParsed;
}

TFDParams &TFDQuery::Params()
{
    Parsed();
    return fParams;
}

// Makes one bind for each marker, not for each name: "a = :id OR b = :id" gives two binds with the
// same value, matching its two question marks. With times above 0 the single value is left NULL
// and the list carries the values of executions 0 to times - 1.
std::vector<TDbBind> TFDQuery::Binds(int times)
{
    std::vector<TDbBind> binds;
    for (const QString &marker : Parsed().markers) {
        const TFDParam &p = fParams.ParamByName(marker);
        if (!p.Assigned()) Error(QStringLiteral("Parâmetro '%1' sem valor").arg(p.Name()));
        TDbBind b(p.DataType(), times > 0 ? Variant() : p.GetValue());
        b.values.reserve(size_t(times));
        for (int i = 0; i < times; ++i) b.values.push_back(p.ValueAt(i));
        binds.push_back(std::move(b));
    }
    return binds;
}

// ---- reading --------------------------------------------------------------------------------

void TFDQuery::DoOpen()
{
    TFDConnection &connection = CheckConnection();
    const TParsedSQL &parsed = Parsed();
    const std::vector<TDbBind> binds = Binds();
    fFetchError.reset();
    fStatement = connection.Run(parsed.sql, parsed.markers.isEmpty() ? nullptr : &binds, this);
    if (!fStatement->HasResult()) {
        // Dropped before the error is raised, so the failed open leaves no statement behind.
        DropStatement();
        Error(QStringLiteral("O comando não retornou registros"));
    }
    BeginFieldLayout();
    for (const TDbColumn &c : fStatement->Columns()) {
        TField &f = DefineDataField(c.name, c.type, c.size);
        f.fPrecision = c.precision;
        f.fOriginTable = c.originTable;
        f.fOriginColumn = c.originColumn;
        // What the column says of itself is taken once; settings made by code after that stay.
        if (!f.fDescribed) {
            f.fDescribed = true;
            f.fRequired = c.required;
            // A column without a base table, such as an expression, gets no pfInUpdate and so
            // stays out of the INSERT and UPDATE lists. Primary key columns get pfInKey, which
            // KeyFieldList looks for.
            f.fProviderFlags = (c.originTable.isEmpty() ? 0 : pfInUpdate) | pfInWhere | (c.primaryKey ? pfInKey : 0);
            f.fAutoGenerateValue = c.autoIncrement ? arAutoInc : arNone;
        }
    }
    EndFieldLayout();
    FetchRows(FetchOptions.RowsetSize);
}

void TFDQuery::DropStatement()
{
    // The connection is told first, while the statement still exists.
    if (fConnection) fConnection->ReleaseStream(this);
    fStatement.reset();
}

// A result still streaming is stopped on the server rather than read to its end: whoever closes
// a query wants none of its rows, and reading them could take as long as the whole statement.
void TFDQuery::DoClose()
{
    AbandonStream();
    // What a read on its thread brought goes with the rows, and its Done does not run.
    fBackground.reset();
    fFetchError.reset();
}

void TFDQuery::AbandonStream()
{
    // The order matters: the thread is asked to stop, then the server is interrupted, and only
    // then is the thread joined. Joining first could wait for as long as the statement takes to
    // send its next row.
    if (fBackground) fBackground->Stop();
    const bool stopped = fStatement && fConnection && fConnection->StopStream(this);
    // A read on its thread ends at the stop.
    if (fBackground) fBackground->Join();
    if (stopped) {
        try {
            fStatement->Discard();
        } catch (const EFDDBEngineException &) {
            // The interrupted statement's own error: nothing of it is kept.
        }
    }
    DropStatement();
}

// Reads raw rows only: no handler runs while the result holds the connection.
bool TFDQuery::ReadBlock(int count, std::vector<TRow> &rows)
{
    TRow row;
    try {
        while (int(rows.size()) < count && fStatement->Fetch(row)) rows.push_back(std::move(row));
    } catch (const EFDDBEngineException &) {
        // The rows read before the failure stay in the caller's list; FetchRows and ReadRest
        // append them before passing the error on.
        DropStatement();
        throw;
    }
    if (fStatement->Finished()) DropStatement();
    return !rows.empty();
}

bool TFDQuery::ReadRows(int count, std::vector<TRow> &rows)
{
    // A read on its thread ends first: its rows join the data set's, in their order.
    if (FetchingInBackground()) SettleBackground();
    if (!fStatement) {
        if (fFetchError) {
            const auto [message, code] = *fFetchError;
            // A kept error is raised once, by the first read that needs the lost rows. Cleared
            // before the throw, it leaves later reads to report a plain end of the result.
            fFetchError.reset();
            throw EFDDBEngineException(message, code, IsConnectionLostError(code));
        }
        return false;
    }
    try {
        ReadBlock(std::max(count, FetchOptions.RowsetSize), rows);
    } catch (const EFDDBEngineException &e) {
        // A failure while rows are read ends the unit as a failed statement does: a locking read
        // that loses a deadlock has rolled the whole unit back on the server.
        if (fConnection && !e.ConnectionLost() && fConnection->InTransaction()) fConnection->NoteStatementError(e, true);
        if (fConnection) fConnection->NoteFetchError(e.ErrorCode());
        throw;
    }
    return !rows.empty();
}

bool TFDQuery::FetchRows(int count)
{
    if (FetchingInBackground()) {
        // Rows brought by the background read meet the request by themselves; only when it added
        // none does the loop below read more.
        const int held = RecordCount();
        SettleBackground();
        if (RecordCount() > held) return true;
    }
    bool any = false;
    // RowsetSize is the least that is asked for: with 50, a request for 1 row asks for 50. Larger
    // requests go in batches, each appended before the next is read, and ReadRows raises a last
    // batch of 20 to 50 again, so more rows than requested may arrive.
    for (int left = std::max(count, FetchOptions.RowsetSize); left > 0;) {
        std::vector<TRow> rows;
        try {
            ReadRows(std::min(left, kUnpackedRows), rows);
        } catch (const EFDDBEngineException &) {
            AppendRows(std::move(rows));
            throw;
        }
        if (rows.empty()) break;
        any = true;
        left -= int(rows.size());
        AppendRows(std::move(rows));
    }
    return any;
}

void TFDQuery::ReadRest()
{
    if (FetchingInBackground()) SettleBackground();
    while (fStatement) {
        std::vector<TRow> rows;
        try {
            ReadBlock(kUnpackedRows, rows);
        } catch (const EFDDBEngineException &e) {
            // Raised to this caller and also kept, so that a later ReadRows reports the cut result
            // instead of a normal end.
            fFetchError = std::make_pair(e.Message(), e.ErrorCode());
            AppendRows(std::move(rows));
            throw;
        }
        if (rows.empty()) return;
        AppendRows(std::move(rows));
    }
}

void TFDQuery::StreamLost(const QString &message, unsigned code)
{
    // The handle goes next: a read on its thread stops first.
    fBackground.reset();
    fStatement.reset();
    // The rows the data set already holds are not touched; the next read that needs more raises
    // this error.
    fFetchError = std::make_pair(message, code);
}

void TFDQuery::FetchInBackground(std::function<bool(const TRow &Row)> Enough, std::function<void(std::exception_ptr Error)> Done)
{
    CheckActive();
    if (FetchingInBackground()) Error(QStringLiteral("FetchInBackground: o resto já está sendo lido"));
    // A read that was settled by a direct call may still wait for its final tick. Starting another
    // discards it, and its Done does not run.
    fBackground.reset();
    if (!fStatement) {
        // With nothing left to read, Done runs before this call returns, without an error.
        if (Done) Done(nullptr);
        return;
    }
    fBackground = std::make_unique<TBackgroundFetch>(*fStatement, FetchOptions.RowsetSize, std::move(Enough), std::move(Done),
                                                     [this] { BackgroundTick(); });
}

// The test is joined, not ended: a thread that has finished still counts as reading until its
// waiting rows are taken.
bool TFDQuery::FetchingInBackground() const { return fBackground && !fBackground->Joined(); }

bool TFDQuery::TakeBackgroundRows(std::optional<std::chrono::milliseconds> Budget)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<TRow> block;
    for (;;) {
        // Asked before taking: once the thread has ended, every block it read waits already.
        const bool ended = fBackground->Ended();
        // With no block waiting, true means that the thread had ended and all its rows are taken;
        // false means that more may come.
        if (!fBackground->Take(block)) return ended;
        AppendRows(std::move(block));
        // Checked after a block is appended, so a turn makes progress even when a single block
        // outlasts the budget. Without a budget the loop goes on until no block waits.
        if (Budget && std::chrono::steady_clock::now() - start >= *Budget) return false;
    }
}

void TFDQuery::EndBackgroundRead()
{
    fBackground->Join();
    bool failed = false;
    try {
        // Rethrown only to sort it by type. A database error drops the statement and is reported
        // to the connection; the error object stays in fBackground, where BackgroundTick picks it
        // up for Done.
        if (const std::exception_ptr error = fBackground->Error()) std::rethrow_exception(error);
    } catch (const EFDDBEngineException &e) {
        // As a read here that fails (FetchRows).
        failed = true;
        DropStatement();
        if (fConnection && !e.ConnectionLost() && fConnection->InTransaction()) fConnection->NoteStatementError(e, true);
        if (fConnection) fConnection->NoteFetchError(e.ErrorCode());
    } catch (...) {
        // Enough's own failure: the result streams on.
    }
    // A read that Enough ended early leaves the statement in place, and later fetches continue
    // from the row after it.
    if (!failed && fStatement && fStatement->Finished()) DropStatement();
}

void TFDQuery::SettleBackground()
{
    // Joined first, so that every block is already waiting and the take below gets them all in
    // order. fBackground itself stays, because its Done has yet to be run by BackgroundTick.
    fBackground->Join();
    try {
        TakeBackgroundRows(std::nullopt);
    } catch (...) {
        // A row the data set refused: the rows after it are not wanted either.
        AbandonStream();
        throw;
    }
    EndBackgroundRead();
}

void TFDQuery::BackgroundTick()
{
    std::exception_ptr error;
    if (!fBackground->Joined()) {
        try {
            if (!TakeBackgroundRows(kTurnBudget)) return;
            EndBackgroundRead();
            error = fBackground->Error();
        } catch (...) {
            // A row the data set refused: the read ends with the rows held, and the rest of the
            // result is not wanted.
            error = std::current_exception();
            AbandonStream();
        }
    } else {
        // The read was settled by a direct call in the meantime: its rows are already in the data
        // set and only Done remains.
        error = fBackground->Error();
    }
    // Done is moved out and fBackground cleared before the call, so that Done may start another
    // background read or close the query.
    const std::function<void(std::exception_ptr)> done = fBackground->TakeDone();
    fBackground.reset();
    if (done) done(error);
}

void TFDQuery::ExecSQL()
{
    Close();
    TFDConnection &connection = CheckConnection();
    const TParsedSQL &parsed = Parsed();
    const std::vector<TDbBind> binds = Binds();
    auto statement = connection.Run(parsed.sql, parsed.markers.isEmpty() ? nullptr : &binds);
    statement->Discard();
    fRowsAffected = statement->AffectedRows();
}

void TFDQuery::Execute(int ATimes)
{
    Close();
    TFDConnection &connection = CheckConnection();
    const TParsedSQL &parsed = Parsed();
    if (ATimes < 1 || parsed.markers.isEmpty())
        Error(QStringLiteral("Execute(%1): um comando com parâmetros, uma vez ou mais").arg(ATimes));
    // The statement has one text and ATimes sets of values. A parameter given fewer values than
    // that sends NULL for the rest.
    const std::vector<TDbBind> binds = Binds(ATimes);
    auto statement = connection.Run(parsed.sql, &binds);
    statement->Discard();
    fRowsAffected = statement->AffectedRows();
}

void TFDQuery::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    // The position is kept by number, not by key. From record 120, rows are fetched until 120 are
    // held or the result ends; if only 80 remain, the cursor goes to 80.
    const int recNo = RecNo();
    Close();
    Open();
    while (RecordCount() < recNo && FetchRows(FetchOptions.RowsetSize)) {}
    if (recNo > 1 && RecordCount() > 0) SetRecNo(std::min(recNo, RecordCount()));
}

// ---- writing --------------------------------------------------------------------------------

QString TFDQuery::UpdateTable() const
{
    // A table name set in the options wins, then the FROM table if some field comes from it, then
    // the first table that any field comes from. For a join this settles on one table, and only
    // its columns are written. The result is empty when no field has a base table, which DoPost
    // and DoDelete refuse.
    if (!UpdateOptions.UpdateTableName.isEmpty()) return UpdateOptions.UpdateTableName;
    const QString fromTable = FirstFromTable(SQL.Text());
    QString first;
    for (TField *f : Fields()) {
        if (f->fOriginTable.isEmpty()) continue;
        if (f->fOriginTable.compare(fromTable, Qt::CaseInsensitive) == 0) return f->fOriginTable;
        if (first.isEmpty()) first = f->fOriginTable;
    }
    return first;
}

std::vector<TField *> TFDQuery::UpdatableFields(const QString &table) const
{
    std::vector<TField *> fields;
    for (TField *f : Fields())
        if (f->FieldKind() == fkData && (f->fProviderFlags & pfInUpdate) &&
            f->fOriginTable.compare(table, Qt::CaseInsensitive) == 0)
            fields.push_back(f);
    return fields;
}

std::vector<TField *> TFDQuery::KeyFieldList(const QString &table) const
{
    std::vector<TField *> keys;
    // KeyFields replaces the flags altogether: "idVenda; item" gives those two fields in that
    // order. Without it, a key column must also carry pfInUpdate to be found here.
    if (!UpdateOptions.KeyFields.isEmpty()) {
        for (const QString &name : UpdateOptions.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keys.push_back(&FieldByName(name.trimmed()));
    } else {
        for (TField *f : UpdatableFields(table))
            if (f->fProviderFlags & pfInKey) keys.push_back(f);
    }
    // Without a key no condition could single out the record, so the write is refused before any
    // command is built.
    if (keys.empty()) Error(QStringLiteral("A tabela %1 não tem campos-chave para localizar o registro").arg(table));
    return keys;
}

void TFDQuery::Write(const QString &sql, const std::vector<TDbBind> &binds)
{
    auto statement = CheckConnection().Run(sql, &binds);
    fRowsAffected = statement->AffectedRows();
    fInsertId = statement->InsertId();
    // The command has already run when its count is checked, so a change to several rows is undone
    // only if the caller rolls back.
    if (fRowsAffected != 1)
        Error(QStringLiteral("O comando afetou %1 registros em vez de 1 (o registro foi alterado ou apagado por outro usuário?)")
                  .arg(fRowsAffected));
}

namespace {

void AddKeyConditions(QStringList &where, std::vector<TDbBind> &binds, const std::vector<TField *> &keys,
                      const TDataSet::TRow &values)
{
    for (TField *k : keys) {
        const Variant &v = values[k->Index()];
        const QString column = QuotedName(k->OriginColumn().isEmpty() ? k->FieldName() : k->OriginColumn());
        // In SQL a comparison with NULL by "=" is never true, hence IS NULL. That form has no
        // question mark, so it adds no bind and the two stay equal in number.
        if (v.isNull()) {
            where << column + QStringLiteral(" IS NULL");
        } else {
            where << column + QStringLiteral(" = ?");
            binds.push_back({k->DataType(), v});
        }
    }
}

}  // namespace

void TFDQuery::DoPost(const TRow *old, TRow &record, const std::vector<bool> &assigned)
{
    if (UpdateOptions.ReadOnly) Error(QStringLiteral("Consulta somente para leitura"));
    const QString table = UpdateTable();
    if (table.isEmpty()) Error(QStringLiteral("Não há tabela para gravar o registro"));
    std::vector<TDbBind> binds;
    if (!old) {
        QStringList columns, marks;
        for (TField *f : UpdatableFields(table)) {
            // A field never assigned and still NULL is left out, so the server applies its default
            // or next number. One set to NULL on purpose is sent as NULL.
            if (!assigned[f->Index()] && record[f->Index()].isNull()) continue;
            columns << QuotedName(f->OriginColumn());
            marks << QStringLiteral("?");
            binds.push_back({f->DataType(), record[f->Index()]});
        }
        Write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotedName(table), columns.join(QStringLiteral(", ")),
                                                                     marks.join(QStringLiteral(", "))),
              binds);
        // The generated number goes back into the record, so that a later update or delete can
        // find the row by its key. A number supplied by the code is kept, and an insert id of 0
        // leaves the field as it is.
        for (TField *f : UpdatableFields(table))
            if (f->fAutoGenerateValue == arAutoInc && record[f->Index()].isNull() && fInsertId != 0)
                record[f->Index()] = f->ToStorage(Variant(fInsertId));
        return;
    }
    QStringList sets, where;
    for (TField *f : UpdatableFields(table)) {
        // Only changed columns are sent, so an edit does not overwrite what another user saved in
        // the other columns.
        if (record[f->Index()] == (*old)[f->Index()]) continue;
        sets << QuotedName(f->OriginColumn()) + QStringLiteral(" = ?");
        binds.push_back({f->DataType(), record[f->Index()]});
    }
    // An unchanged record sends nothing; going on would build an UPDATE with an empty SET list.
    if (sets.isEmpty()) return;
    // The key binds are added after those of SET, in the order of the question marks. Their values
    // come from the old record: changing a key from 5 to 6 must look for the row that still has 5.
    AddKeyConditions(where, binds, KeyFieldList(table), *old);
    Write(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QuotedName(table), sets.join(QStringLiteral(", ")),
                                                         where.join(QStringLiteral(" AND "))),
          binds);
}

void TFDQuery::DoDelete(const TRow &record)
{
    if (UpdateOptions.ReadOnly) Error(QStringLiteral("Consulta somente para leitura"));
    const QString table = UpdateTable();
    if (table.isEmpty()) Error(QStringLiteral("Não há tabela para apagar o registro"));
    QStringList where;
    std::vector<TDbBind> binds;
    // Only the key locates the row, so changes another user made to its other columns do not stop
    // the delete.
    AddKeyConditions(where, binds, KeyFieldList(table), record);
    Write(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuotedName(table), where.join(QStringLiteral(" AND "))), binds);
}
