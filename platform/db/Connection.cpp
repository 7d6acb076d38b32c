#include "platform/db/Connection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement_p.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

namespace {

// MariaDB 10.11's default without NO_AUTO_CREATE_USER (it only concerns GRANT and MySQL 8
// refuses it), so the same session runs on MySQL 5.5 to 8 as well.
const char *const kSqlMode = "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";

QString LostInUnitMessage()
{
    return QStringLiteral("A conexão com o servidor foi perdida durante a transação; nada foi gravado");
}

// A deadlock has rolled the unit back; a statement that commits implicitly has committed what came
// before it. Either way nothing more of the unit can be committed.
QString UnitEndedMessage(const QString &serverText)
{
    return QStringLiteral("O servidor encerrou a transação (%1); nada mais dela será gravado").arg(serverText);
}

// The server may have committed before the answer was lost: callers must look before writing the
// same work again.
QString CommitOutcomeUnknownMessage(const QString &serverText)
{
    return QStringLiteral("A conexão com o servidor foi perdida durante o COMMIT; o resultado é desconhecido: "
                          "a transação pode ter sido gravada (%1)").arg(serverText);
}

// Statements are written for this session character set only: the quoting of literals relies
// on it (under GBK, Big5, SJIS or CP932 a multibyte character can swallow an escaping
// backslash).
const char *const kCharset = "utf8mb4";

// A session that could not be set up: closed, with the server's error.
[[noreturn]] void FailSession(st_mysql *h)
{
    const unsigned code = mysql_errno(h);
    const QString text = QString::fromUtf8(mysql_error(h));
    mysql_close(h);
    throw EFDDBEngineException(text, code, IsConnectionLostError(code));
}

// A node of a Galera cluster may abort a unit of work for another node's conflicting commit
// without answering 1213 to the unit's next statement or to its COMMIT: the session then goes on
// in a new transaction, and what came after would be committed as if it were the whole unit. On
// such a node every unit first writes a row of its own in nerp_unidades_vivas (an InnoDB table of
// the schema, so that the abort undoes the row with the rest); the COMMIT first checks that it is
// still there, refusing the unit when it is gone, and deletes it after, in a unit of its own,
// which tells that the COMMIT took the unit (docs/cluster.md).
constexpr unsigned VariavelInexistente = 1193;

bool NoDeGalera(st_mysql *h)
{
    const QByteArray sql("SELECT @@GLOBAL.wsrep_on");
    if (mysql_real_query(h, sql.constData(), sql.size()) != 0) {
        if (mysql_errno(h) == VariavelInexistente) return false;  // a server without Galera's variables
        FailSession(h);
    }
    MYSQL_RES *result = mysql_store_result(h);
    if (!result) FailSession(h);
    MYSQL_ROW row = mysql_fetch_row(result);
    const bool ligado = row && row[0] && QByteArray(row[0]) != "0";
    mysql_free_result(result);
    return ligado;
}

QString UnidadeDesfeitaSemAviso()
{
    return UnitEndedMessage(QStringLiteral("um servidor do cluster desfez a transação por um conflito com outro, sem avisar; "
                                           "Deadlock found when trying to get lock"));
}

// A session with the parameters' server, user and password, opened as every session of ours is:
// no reconnection of the client library's own (see the class comment), no local files, utf8mb4.
// Throws the server's error.
st_mysql *OpenSession(const TFDConnectionDefParams &params, const QByteArray &database, unsigned long flags, unsigned int timeout)
{
    st_mysql *h = mysql_init(nullptr);
    if (!h) throw EFDDBEngineException(QStringLiteral("Sem memória para a conexão"), CR_OUT_OF_MEMORY);
    my_bool off = 0;
    mysql_options(h, MYSQL_OPT_RECONNECT, &off);
    unsigned int noLocalFiles = 0;
    mysql_options(h, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    mysql_options(h, MYSQL_SET_CHARSET_NAME, kCharset);
    if (timeout > 0) mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);

    const QByteArray host = params.Value(QStringLiteral("Server")).toUtf8();
    const QByteArray user = params.Value(QStringLiteral("User_Name")).toUtf8();
    const QByteArray password = params.Value(QStringLiteral("Password")).toUtf8();
    const unsigned port = params.Value(QStringLiteral("Port")).toUInt();
    if (!mysql_real_connect(h, host.isEmpty() ? nullptr : host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), port, nullptr, flags))
        FailSession(h);
    return h;
}

// The first word of a statement, past blanks, comments and opening parentheses.
QString FirstWord(const QString &sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--"))) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && sql[j].isLetter()) ++j;
    return sql.mid(i, j - i).toUpper();
}

// Whether losing the session after this statement could lose something: anything but a plain
// read (a read that locks rows or fills variables counts too).
bool MayChangeData(const QString &sql)
{
    static const QStringList reads = {QStringLiteral("SELECT"), QStringLiteral("SHOW"), QStringLiteral("DESCRIBE"),
                                      QStringLiteral("DESC"), QStringLiteral("EXPLAIN"), QStringLiteral("WITH"),
                                      QStringLiteral("HELP")};
    static const QRegularExpression locking(QStringLiteral("\\bFOR\\s+UPDATE\\b|\\bFOR\\s+SHARE\\b|\\bLOCK\\s+IN\\s+SHARE\\s+MODE\\b|\\bINTO\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!reads.contains(FirstWord(sql))) return true;
    // Every locking clause holds "INTO", "FOR" or "LOCK", and most reads none of them: the
    // expression runs only when it may match. Each of the words has an "O", found fast.
    const auto palavraEm = [&](qsizetype inicio, const char *palavra) {
        for (qsizetype k = 0; palavra[k]; ++k) {
            const qsizetype i = inicio + k;
            if (i < 0 || i >= sql.size() || (sql[i].unicode() & ~0x20) != palavra[k]) return false;
        }
        return true;
    };
    for (const QChar o : {QChar(u'O'), QChar(u'o')})
        for (qsizetype i = sql.indexOf(o); i >= 0; i = sql.indexOf(o, i + 1))
            if (palavraEm(i - 3, "INTO") || palavraEm(i - 1, "FOR") || palavraEm(i - 1, "LOCK")) return locking.match(sql).hasMatch();
    return false;
}

bool EndsUnit(const QString &sql)
{
    const QString w = FirstWord(sql);
    return w == QLatin1String("COMMIT") || (w == QLatin1String("ROLLBACK") && !sql.contains(QLatin1String(" TO "), Qt::CaseInsensitive));
}

}  // namespace

// ---- parameters -----------------------------------------------------------------------------

void TFDConnectionDefParams::Add(const QString &nameValue)
{
    const int eq = int(nameValue.indexOf(QLatin1Char('=')));
    if (eq < 0)
        SetValue(nameValue.trimmed(), QString());
    else
        SetValue(nameValue.left(eq).trimmed(), nameValue.mid(eq + 1));
}

QString TFDConnectionDefParams::Value(const QString &name) const
{
    for (const auto &item : fItems)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) return item.second;
    return QString();
}

void TFDConnectionDefParams::SetValue(const QString &name, const QString &value)
{
    for (auto &item : fItems)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    fItems.append({name, value});
}

QStringList TFDConnectionDefParams::Names() const
{
    QStringList names;
    for (const auto &item : fItems) names << item.first;
    return names;
}

// ---- connecting -----------------------------------------------------------------------------

TFDConnection::TFDConnection() = default;

TFDConnection::~TFDConnection()
{
    Close();
    for (TFDQuery *q : std::vector<TFDQuery *>(fQueries)) q->fConnection = nullptr;
}

void TFDConnection::Register(TFDQuery *query) { fQueries.push_back(query); }

void TFDConnection::Unregister(TFDQuery *query)
{
    fQueries.erase(std::remove(fQueries.begin(), fQueries.end(), query), fQueries.end());
    if (fStream == query) fStream = nullptr;
}

void TFDConnection::Connect()
{
    const QString charset = fParams.Value(QStringLiteral("CharacterSet"));
    if (!charset.isEmpty() && charset.compare(QLatin1String(kCharset), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("CharacterSet=%1 não é aceito: a conexão usa sempre %2").arg(charset, QLatin1String(kCharset)));
    // Found rows, not changed rows: an UPDATE that writes the values a row already has still
    // counts that row, so Post can tell "not found" from "unchanged".
    st_mysql *h = OpenSession(fParams, fParams.Value(QStringLiteral("Database")).toUtf8(), CLIENT_FOUND_ROWS,
                              fParams.Value(QStringLiteral("LoginTimeout")).toUInt());
    // A list streams its rows only as the operator scrolls: meanwhile the server waits to send the
    // rest, and past net_write_timeout (a minute unless the server sets another) it drops the
    // session under the list. The wait may last while the list stays open, a working day.
    const QByteArray session = QByteArray("SET NAMES ") + kCharset + ", SESSION sql_mode = '" + kSqlMode +
                               "', SESSION autocommit = 0, SESSION net_write_timeout = 28800";
    for (const QByteArray &sql : {session, QByteArray("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")})
        if (mysql_real_query(h, sql.constData(), sql.size()) != 0) FailSession(h);
    fGalera = NoDeGalera(h);
    fHandle = h;
    fConnected = true;
    fLost = false;
    fExplicit = fPendingWrites = false;
}

void TFDConnection::Open()
{
    if (fHandle) return;
    Connect();
    RunAfterConnect();
}

// AfterConnect's statements (the update-lock check) belong to the new session, not to a unit of
// work lost on the old one: they run even while that unit waits for its owner to end it.
void TFDConnection::RunAfterConnect()
{
    if (!AfterConnect) return;
    const bool outer = fInAfterConnect;
    fInAfterConnect = true;
    try {
        AfterConnect(*this);
    } catch (...) {
        fInAfterConnect = outer;
        throw;
    }
    fInAfterConnect = outer;
}

void TFDConnection::Reconnect()
{
    fReconnecting = true;
    try {
        Connect();
        RunAfterConnect();
    } catch (...) {
        fReconnecting = false;
        if (!fHandle && OnLost) OnLost(*this);
        // Between units of work nothing was lost: once the handler connected again (the
        // operator's "Repetir"), the statement that waited runs on the new session.
        if (fHandle) return;
        throw;
    }
    fReconnecting = false;
    if (!fHandle) throw EDatabaseError(QStringLiteral("O banco de dados não está conectado"));
}

void TFDConnection::Close()
{
    // A query still streaming is stopped through the side session, which goes after it.
    for (TFDQuery *q : std::vector<TFDQuery *>(fQueries)) q->Close();
    if (fSideHandle) {
        mysql_close(fSideHandle);
        fSideHandle = nullptr;
    }
    if (fHandle) {
        if (InTransaction()) mysql_rollback(fHandle);
        mysql_close(fHandle);
        fHandle = nullptr;
    }
    fConnected = false;
    fLost = fUnitLost = fExplicit = fPendingWrites = false;
    fUnitEnded.reset();
    fStream = nullptr;
}

// The server connection is gone: free what hangs on it, then the handle.
void TFDConnection::Lost()
{
    if (fStream) {
        TFDQuery *q = fStream;
        fStream = nullptr;
        q->StreamLost(QStringLiteral("Lost connection to server during query"), CR_SERVER_LOST);
    }
    if (fHandle) mysql_close(fHandle);
    fHandle = nullptr;
    fConnected = false;
    fLost = true;
}

void TFDConnection::LostInUnit()
{
    fUnitLost = true;
    fExplicit = fPendingWrites = false;
    if (OnLost) OnLost(*this);
}

QString TFDConnection::ServerVersion() const
{
    return fHandle ? QString::fromUtf8(mysql_get_server_info(fHandle)) : QString();
}

// ---- running statements ---------------------------------------------------------------------

void TFDConnection::ReleaseStream(TFDQuery *query)
{
    if (fStream == query) fStream = nullptr;
}

// A plain session with the same server, user and password: KILL QUERY needs no more.
st_mysql *TFDConnection::SideConnect() const
{
    try {
        return OpenSession(fParams, {}, 0, 5);
    } catch (const EFDDBEngineException &) {
        return nullptr;
    }
}

bool TFDConnection::StopStream(TFDQuery *query)
{
    if (fStream != query || !fHandle) return false;
    const QByteArray kill = "KILL QUERY " + QByteArray::number(qulonglong(mysql_thread_id(fHandle)));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!fSideHandle) fSideHandle = SideConnect();
        if (!fSideHandle) return false;
        if (mysql_real_query(fSideHandle, kill.constData(), static_cast<unsigned long>(kill.size())) == 0) {
            fStream = nullptr;
            return true;
        }
        // A side session the server has dropped meanwhile: once more with a new one.
        mysql_close(fSideHandle);
        fSideHandle = nullptr;
    }
    return false;
}

void TFDConnection::NoteFetchError(unsigned code)
{
    if (!IsConnectionLostError(code)) return;
    const bool inUnit = InTransaction();
    Lost();
    if (inUnit) LostInUnit();
}

// A query still reading its result reads the rest now, so the connection is free.
void TFDConnection::DrainStream()
{
    if (!fStream) return;
    try {
        fStream->ReadRest();
    } catch (const EFDDBEngineException &e) {
        // The query keeps the error for whoever reads on. A unit the failure ended (a locking read
        // that lost a deadlock) is over here as after a failed statement; a lost connection
        // fails what was to run next.
        const bool inUnit = InTransaction();
        if (!e.ConnectionLost()) {
            if (inUnit) NoteStatementError(e, true);
            return;
        }
        Lost();
        if (inUnit) {
            LostInUnit();
            throw;
        }
    }
}

// Until its owner ends a unit of work that is over, nothing runs on the connection but the
// AfterConnect of a new connection made meanwhile (see RunAfterConnect).
void TFDConnection::CheckUnit() const
{
    if (fInAfterConnect) return;
    if (fUnitLost) throw EFDDBEngineException(LostInUnitMessage(), CR_SERVER_LOST, true);
    if (fUnitEnded) throw EFDDBEngineException(UnitEndedMessage(fUnitEnded->text), fUnitEnded->code);
}

void TFDConnection::Ready()
{
    CheckUnit();
    DrainStream();
    Usable();
}

// Connected, or reconnected when the connection was lost between units of work.
void TFDConnection::Usable()
{
    CheckUnit();
    if (fHandle) return;
    if (fLost && !fReconnecting) {
        Reconnect();
        return;
    }
    throw EDatabaseError(QStringLiteral("O banco de dados não está conectado"));
}

std::unique_ptr<TDbStatement> TFDConnection::Run(const QString &sql, const std::vector<TDbBind> *binds, TFDQuery *owner)
{
    if (fGalera && !fMarcada && !fInAfterConnect && MayChangeData(sql) && !EndsUnit(sql)) Marcar();
    for (int attempt = 0;; ++attempt) {
        Ready();
        const bool inUnit = InTransaction();
        const bool serverTransaction = inUnit && ServerHoldsTransaction();
        try {
            auto statement = TDbStatement::Execute(fHandle, sql, binds);
            if (EndsUnit(sql))
                EndUnit();
            else if (MayChangeData(sql))
                fPendingWrites = true;
            if (statement->InsertId() != 0) fLastInsertId = statement->InsertId();
            if (owner && statement->HasResult() && !statement->Finished()) fStream = owner;
            return statement;
        } catch (const EFDDBEngineException &e) {
            if (!e.ConnectionLost()) {
                if (inUnit) NoteStatementError(e, serverTransaction);
                throw;
            }
            Lost();
            if (inUnit) {
                LostInUnit();
                throw;
            }
            // Between units of work nothing can be lost: reconnect once and run it again.
            if (attempt > 0 || fReconnecting) throw;
        }
    }
}

// The session's transaction flag as the server's last answer gave it (no round trip).
bool TFDConnection::ServerHoldsTransaction() const
{
    unsigned status = 0;
    mariadb_get_infov(fHandle, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return status & SERVER_STATUS_IN_TRANS;
}

// A statement failed inside a unit of work. When the server has rolled the whole unit back (a
// deadlock always does; other errors may, by the server's settings), the unit is over: a caller
// that went on would otherwise commit only what came after.
void TFDConnection::NoteStatementError(const EFDDBEngineException &e, bool serverTransaction)
{
    bool ended = e.ErrorCode() == ER_LOCK_DEADLOCK;
    if (!ended && serverTransaction) {
        // A statement that starts no transaction: its answer tells whether one is still open.
        if (mysql_real_query(fHandle, "DO 0", 4) == 0) {
            ended = !ServerHoldsTransaction();
        } else if (IsConnectionLostError(mysql_errno(fHandle))) {
            Lost();
            LostInUnit();
            return;
        } else {
            ended = true;  // cannot tell: the unit counts as over
        }
    }
    if (!ended) return;
    fUnitEnded = TEndedUnit{e.Message(), e.ErrorCode()};
    fExplicit = fPendingWrites = false;
}

std::unique_ptr<TDbStatement> TFDConnection::RunParams(const QString &sql, const QList<Variant> &params)
{
    const TParsedSQL parsed = TParsedSQL::Parse(sql);
    if (parsed.markers.isEmpty() && params.isEmpty()) return Run(sql, nullptr);
    const QStringList names = parsed.DistinctNames();
    if (names.size() != params.size())
        throw EDatabaseError(QStringLiteral("O comando tem %1 parâmetro(s), mas %2 foram dados").arg(names.size()).arg(params.size()));
    std::vector<TDbBind> binds;
    for (const QString &marker : parsed.markers) {
        int index = 0;
        while (names[index].compare(marker, Qt::CaseInsensitive) != 0) ++index;
        TFDParam p(marker);
        p.SetValue(params[index]);
        binds.push_back({p.DataType(), p.GetValue()});
    }
    return Run(parsed.sql, &binds);
}

qint64 TFDConnection::ExecSQL(const QString &sql)
{
    auto statement = Run(sql, nullptr);
    statement->Discard();
    return statement->AffectedRows();
}

qint64 TFDConnection::ExecSQL(const QString &sql, const QList<Variant> &params)
{
    auto statement = RunParams(sql, params);
    statement->Discard();
    return statement->AffectedRows();
}

Variant TFDConnection::ExecSQLScalar(const QString &sql, const QList<Variant> &params)
{
    auto statement = RunParams(sql, params);
    TDataSet::TRow row;
    Variant value;
    if (statement->HasResult() && statement->Fetch(row)) value = row[0];
    statement->Discard();
    return value;
}

QStringList TFDConnection::GetTableNames()
{
    auto statement = Run(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"), nullptr);
    QStringList names;
    TDataSet::TRow row;
    while (statement->Fetch(row)) names << row[0].toString();
    return names;
}

// ---- units of work --------------------------------------------------------------------------

void TFDConnection::EndUnit()
{
    fExplicit = fPendingWrites = fUnitLost = fMarcada = false;
    fUnitEnded.reset();
}

void TFDConnection::StartTransaction()
{
    if (!InTransaction()) {
        Ready();
        // The session may have ended while idle (a KILL, wait_timeout): find out now, while a
        // new one can still be made, rather than at the first statement of the unit.
        if (mysql_ping(fHandle) != 0) {
            const unsigned code = mysql_errno(fHandle);
            if (!IsConnectionLostError(code)) throw EFDDBEngineException(QString::fromUtf8(mysql_error(fHandle)), code);
            Lost();
            Usable();
        }
    }
    fExplicit = true;
    if (fGalera && !fMarcada) Marcar();
}

// The unit's row of nerp_unidades_vivas (see NoDeGalera), written before anything else of the unit
// under a key of its own.
void TFDConnection::Marcar()
{
    fMarcada = true;
    fChaveDaUnidade = qint64(QRandomGenerator::system()->generate64() >> 1);
    Run(QStringLiteral("INSERT INTO nerp_unidades_vivas (sessao) VALUES (%1)").arg(fChaveDaUnidade), nullptr)->Discard();
}

// Whether the unit's row is still there: gone, the unit was undone by the server without a word.
bool TFDConnection::UnidadeViva()
{
    auto statement = Run(QStringLiteral("SELECT COUNT(*) FROM nerp_unidades_vivas WHERE sessao = %1").arg(fChaveDaUnidade), nullptr);
    TDataSet::TRow row;
    const bool viva = statement->Fetch(row) && !row.empty() && row[0].toInt() == 1;
    statement->Discard();
    return viva;
}

// After the COMMIT, in a unit of its own: the unit's row deleted tells that the COMMIT took the
// unit. A unit the server undid between the check before the COMMIT and the COMMIT took its row
// with it, and the COMMIT then ended an empty transaction without a word. Nothing ran in between,
// so nothing of the unit is committed; what is not known, when this fails, is whether it was.
void TFDConnection::ConferirUnidadeGravada()
{
    const QByteArray sql = QStringLiteral("DELETE FROM nerp_unidades_vivas WHERE sessao = %1").arg(fChaveDaUnidade).toUtf8();
    bool gravada = false;
    if (mysql_real_query(fHandle, sql.constData(), sql.size()) == 0) {
        gravada = mysql_affected_rows(fHandle) == 1;
        if (mysql_commit(fHandle) == 0) {
            if (!gravada) throw EFDDBEngineException(UnidadeDesfeitaSemAviso(), ER_LOCK_DEADLOCK);
            return;
        }
    }
    const unsigned code = mysql_errno(fHandle);
    const QString text = QString::fromUtf8(mysql_error(fHandle));
    if (IsConnectionLostError(code)) {
        Lost();
        if (OnLost) OnLost(*this);
        throw EFDDBEngineException(CommitOutcomeUnknownMessage(text), code, true, true);
    }
    mysql_rollback(fHandle);
    throw EFDDBEngineException(CommitOutcomeUnknownMessage(text), code, false, true);
}

void TFDConnection::Commit()
{
    if (fUnitLost || fUnitEnded) {
        // Whatever ran after the loss must not be committed either.
        const EFDDBEngineException refusal = fUnitLost ? EFDDBEngineException(LostInUnitMessage(), CR_SERVER_LOST, true)
                                                       : EFDDBEngineException(UnitEndedMessage(fUnitEnded->text), fUnitEnded->code);
        EndUnit();
        if (fHandle) mysql_rollback(fHandle);
        throw refusal;
    }
    if (!fHandle) {
        EndUnit();
        return;
    }
    DrainStream();
    if (!fHandle) return;  // lost while reading the rest, between units: nothing to commit
    const bool marcada = fMarcada;
    if (marcada) {
        bool viva = false;
        try {
            viva = UnidadeViva();
        } catch (const EFDDBEngineException &) {
            EndUnit();
            if (fHandle) mysql_rollback(fHandle);
            throw;
        }
        if (!viva) {
            EndUnit();
            mysql_rollback(fHandle);
            throw EFDDBEngineException(UnidadeDesfeitaSemAviso(), ER_LOCK_DEADLOCK);
        }
    }
    if (mysql_commit(fHandle) != 0) {
        const unsigned code = mysql_errno(fHandle);
        const QString text = QString::fromUtf8(mysql_error(fHandle));
        EndUnit();
        if (IsConnectionLostError(code)) {
            Lost();
            if (OnLost) OnLost(*this);
            throw EFDDBEngineException(CommitOutcomeUnknownMessage(text), code, true, true);
        }
        throw EFDDBEngineException(text, code);
    }
    EndUnit();
    if (marcada) ConferirUnidadeGravada();
}

void TFDConnection::Rollback()
{
    EndUnit();
    if (!fHandle) return;
    try {
        DrainStream();
    } catch (const EFDDBEngineException &) {
        // Lost while reading the rest: the server has dropped the work.
    }
    if (fHandle && mysql_rollback(fHandle) != 0) {
        const unsigned code = mysql_errno(fHandle);
        if (IsConnectionLostError(code)) {
            Lost();
            return;
        }
        throw EFDDBEngineException(QString::fromUtf8(mysql_error(fHandle)), code);
    }
}

TFDTransactionGuard::~TFDTransactionGuard()
{
    if (fDone) return;
    try {
        fConnection.Rollback();
    } catch (const Exception &) {
        // Already leaving through another error; the server drops an unfinished unit anyway.
    }
}

// Done only once committed: a commit that fails leaves the unit to the guard, which rolls it
// back on the way out.
void TFDTransactionGuard::Commit()
{
    fConnection.Commit();
    fDone = true;
}
