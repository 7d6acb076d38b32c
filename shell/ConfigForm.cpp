/*
 * Maps the columns of config_form to the DTO's fields and builds the SQL that reads them. Select
 * starts from the joined statement of GetDefaultSelect and appends its filter.
 */
#include "shell/ConfigForm.h"

#include "foundation/SqlQuote.h"

TConfigFormDto::TConfigFormDto()
{
    RegisterFields({{"IdConfigForm", &fIdConfigForm},
                    {"Modulo", &fModulo},
                    {"IdOperador", &fIdOperador},
                    {"Form", &fForm},
                    {"Objeto", &fObjeto},
                    {"Config", &fConfig},
                    {"Operador", &fOperador}});
}

QStringList TConfigFormBlo::GetDefaultSelect()
{
    QStringList sql = TBLO::GetDefaultSelect();
    // Goes in as the second line, hence the trailing comma before the columns that follow.
    sql.insert(1, QStringLiteral("  a.nomeExibicao AS operador,"));
    // Extends the last line, so a WHERE can still be appended; LEFT keeps layouts whose operator
    // has no row in acesso_operadores.
    sql.last() += QStringLiteral(" LEFT JOIN acesso_operadores AS a ON (a.idOperador = config_form.idOperador)");
    return sql;
}

void TConfigFormBlo::Select(int aIdOperador, const QString &aForm, TResultado &aResult, const QString &aObjeto)
{
    QStringList sql = GetDefaultSelect();
    sql << QStringLiteral("WHERE") << QStringLiteral("  config_form.modulo         = ") + QuotedSQL(TConfigFormDto::ModuloSistema())
        << QStringLiteral("  AND config_form.idOperador = ") + QString::number(aIdOperador)
        << QStringLiteral("  AND config_form.form       = ") + QuotedSQL(aForm)
        << QStringLiteral("  AND config_form.objeto     = ") + QuotedSQL(aObjeto);
    GetList(sql, aResult);
}
