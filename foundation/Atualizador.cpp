#include "foundation/Atualizador.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"

#include <QSysInfo>

QString IdentificadorMaquina()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}

bool TAtualizador::ChecaPermissaoConexao()
{
    try {
        // With auto-commit off the read opens a transaction that holds table block until it ends;
        // when no unit of work was open, end it, so that the machine upgrading the database is not
        // kept waiting by this one.
        const bool semTrabalho = !Conector->InTransaction();
        TFDQuery q(Conector);
        q.SQL.Add(QStringLiteral("SELECT serial FROM block"));
        q.Open();
        const bool permitido = q.IsEmpty() || q.FieldByName(QStringLiteral("serial")).GetAsString() == IdentificadorMaquina();
        q.Close();
        if (semTrabalho) Conector->Rollback();
        return permitido;
    } catch (const Exception &) {
        return true;
    }
}
