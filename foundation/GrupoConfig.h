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
// is its key's default, so a record's keys and defaults are written once, in its Chaves.
// Ler reads every key of the group in one statement; a caller that reads settings inside a
// statement of its own takes Pedidas and hands back the values in the same order to Atribuir.
// A key is named by its field for a write (Gravar) or for a screen that reads it as stored
// (Pedida), so no copy of its name or default is written elsewhere.
class TGrupoConfig {
public:
    explicit TGrupoConfig(QString grupo) : fGrupo(std::move(grupo)) {}

    // A text, Boolean or integer key; a text or Boolean converts as Variant converts it, an
    // integer key whose text is no number (or none of the field's range) gives its default.
    // A key whose name is made at run time (after a screen, a module) is given as a QString.
    TGrupoConfig &Chave(const QString &chave, QString &campo);
    TGrupoConfig &Chave(const QString &chave, bool &campo);
    TGrupoConfig &Chave(const QString &chave, int &campo);
    TGrupoConfig &Chave(const QString &chave, qint64 &campo);
    TGrupoConfig &Chave(const QString &chave, quint16 &campo);
    TGrupoConfig &Chave(const QString &chave, Currency &campo);  // as Variant converts the text
    template <class T>
    TGrupoConfig &Chave(const char *chave, T &campo) { return Chave(QString::fromLatin1(chave), campo); }

    const QString &Grupo() const { return fGrupo; }
    const QList<TConfigPedida> &Pedidas() const { return fPedidas; }
    void Atribuir(const QList<Variant> &valores) const;
    void Ler(TFDConnection &conexao) const;

    // The group, key and default bound to that field of the record these keys were made of;
    // a field bound to no key is an error of the code and raises.
    const TConfigPedida &Pedida(const void *campo) const;
    // Writes the field's key, as GravarConfig.
    void Gravar(const void *campo, const Variant &valor, bool commit, TFDConnection &conexao) const;

private:
    using TCampo = std::variant<QString *, bool *, int *, qint64 *, quint16 *, Currency *>;
    TGrupoConfig &Vincular(const QString &chave, const Variant &padrao, TCampo campo);
    QString fGrupo;
    QList<TConfigPedida> fPedidas;
    std::vector<TCampo> fCampos;
};

// A settings record read whole: its fields at their defaults, then its group's rows over them.
// A record whose group or keys are named at run time is made by the caller and read in place.
template <class TRegistro>
TRegistro LerGrupo(TRegistro r, TFDConnection &conexao)
{
    r.Chaves().Ler(conexao);
    return r;
}
template <class TRegistro>
TRegistro LerGrupo(TFDConnection &conexao) { return LerGrupo(TRegistro(), conexao); }

// Writes one key as SetConfig writes it (the value's text, NULL for a null one), in the caller's
// unit of work unless told to commit.
void GravarConfig(const TConfigPedida &chave, const Variant &valor, bool commit, TFDConnection &conexao);

// The key of one field of a settings record, named by the field: &TConfigVendas::ImpressaoReduzida.
template <class TRegistro, class T>
TConfigPedida PedidaConfig(T TRegistro::*campo, TRegistro r = TRegistro())
{
    return r.Chaves().Pedida(&(r.*campo));
}
// Writes the key of one field of a settings record, as TGrupoConfig::Gravar.
template <class TRegistro, class T>
void GravarConfig(T TRegistro::*campo, const Variant &valor, bool commit, TFDConnection &conexao, TRegistro r = TRegistro())
{
    r.Chaves().Gravar(&(r.*campo), valor, commit, conexao);
}
