#pragma once

#include "foundation/Configuracoes.h"
#include "platform/values/Currency.h"

#include <QList>
#include <QString>
#include <variant>
#include <vector>

class TDataSet;
class TFDConnection;

// The keys of one settings group bound to the fields of its record: each field's initial value
// is its key's default, so a record's keys and defaults are written once, in its Vincular.
// Ler reads every key of the group in one statement; a caller that reads settings inside a
// statement of its own takes Pedidas and hands back the values in the same order to Atribuir.
class TGrupoConfig {
public:
    explicit TGrupoConfig(QString grupo) : fGrupo(std::move(grupo)) {}

    // A text, Boolean or integer key; a text or Boolean converts as Variant converts it, an
    // integer key whose text is no number (or none of the field's range) gives its default.
    TGrupoConfig &Chave(const char *chave, QString &campo);
    TGrupoConfig &Chave(const char *chave, bool &campo);
    TGrupoConfig &Chave(const char *chave, int &campo);
    TGrupoConfig &Chave(const char *chave, qint64 &campo);
    TGrupoConfig &Chave(const char *chave, quint16 &campo);
    TGrupoConfig &Chave(const char *chave, Currency &campo);  // as Variant converts the text

    const QString &Grupo() const { return fGrupo; }
    const QList<TConfigPedida> &Pedidas() const { return fPedidas; }
    void Atribuir(const QList<Variant> &valores) const;
    void Ler(TFDConnection &conexao) const;

private:
    using TCampo = std::variant<QString *, bool *, int *, qint64 *, quint16 *, Currency *>;
    TGrupoConfig &Vincular(const char *chave, const Variant &padrao, TCampo campo);
    QString fGrupo;
    QList<TConfigPedida> fPedidas;
    std::vector<TCampo> fCampos;
};

// A settings record read whole: its fields at their defaults, then its group's rows over them.
template <class TRegistro>
TRegistro LerGrupo(TFDConnection &conexao)
{
    TRegistro r;
    r.Chaves().Ler(conexao);
    return r;
}
