/*
 * Ties settings keys to the fields of a record through two parallel lists matched by index. The
 * Chave overloads fill them; reading passes the requests to GetConfigs and Atribuir stores the
 * results through the kept pointers, while writing finds a key by its field's address. As only
 * addresses are kept, the record must stay alive and in place while the group is used.
 */
#include "foundation/GrupoConfig.h"

#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

TGrupoConfig &TGrupoConfig::Vincular(const QString &chave, const Variant &padrao, TCampo campo)
{
    // Both lists must grow together. The default is the field's value at binding time, so initial
    // values have to be set before.
    fPedidas.append(TConfigPedida{fGrupo, chave, padrao});
    fCampos.push_back(campo);
    return *this;
}

TGrupoConfig &TGrupoConfig::Chave(const QString &chave, QString &campo) { return Vincular(chave, Variant(campo), &campo); }
TGrupoConfig &TGrupoConfig::Chave(const QString &chave, bool &campo) { return Vincular(chave, Variant(campo), &campo); }
TGrupoConfig &TGrupoConfig::Chave(const QString &chave, int &campo) { return Vincular(chave, Variant(campo), &campo); }
TGrupoConfig &TGrupoConfig::Chave(const QString &chave, qint64 &campo) { return Vincular(chave, Variant(campo), &campo); }
TGrupoConfig &TGrupoConfig::Chave(const QString &chave, quint16 &campo) { return Vincular(chave, Variant(int(campo)), &campo); }
TGrupoConfig &TGrupoConfig::Chave(const QString &chave, Currency &campo) { return Vincular(chave, Variant(campo), &campo); }

void TGrupoConfig::Atribuir(const QList<Variant> &valores) const
{
    // Checked before the first assignment, so a mismatch leaves the record untouched.
    if (valores.size() != fPedidas.size())
        throw Exception(QStringLiteral("TGrupoConfig.Atribuir: %1 valores para %2 chaves do grupo %3")
                            .arg(valores.size())
                            .arg(fPedidas.size())
                            .arg(fGrupo));
    for (size_t i = 0; i < fCampos.size(); ++i) {
        const Variant &v = valores[qsizetype(i)];
        const Variant &padrao = fPedidas[qsizetype(i)].Padrao;
        // visit passes the pointer in its real type, and only that type's conversion is compiled;
        // the last else is Currency.
        std::visit([&](auto *campo) {
            using T = std::remove_pointer_t<decltype(campo)>;
            if constexpr (std::is_same_v<T, QString>) *campo = v.toString();
            else if constexpr (std::is_same_v<T, bool>) *campo = v.toBool();
            else if constexpr (std::is_same_v<T, int>) *campo = StrToIntDef(v.toString(), padrao.toInt());
            else if constexpr (std::is_same_v<T, qint64>) *campo = StrToInt64Def(v.toString(), padrao.toInt64());
            else if constexpr (std::is_same_v<T, quint16>) {
                // "70000" and "abc" both give the default; a bare cast would turn 70000 into 4464.
                const qint64 n = StrToInt64Def(v.toString(), -1);
                *campo = n >= 0 && n <= 0xFFFF ? quint16(n) : quint16(padrao.toInt());
            }
            else *campo = v.toCurrency();
        }, fCampos[i]);
    }
}

void TGrupoConfig::Ler(TFDConnection &conexao) const { Atribuir(GetConfigs(fPedidas, conexao)); }

const TConfigPedida &TGrupoConfig::Pedida(const void *campo) const
{
    // Compares addresses, so the same field in a copy of the record is not found.
    for (size_t i = 0; i < fCampos.size(); ++i)
        if (std::visit([campo](auto *vinculado) { return static_cast<const void *>(vinculado) == campo; }, fCampos[i]))
            return fPedidas[qsizetype(i)];
    throw Exception(QStringLiteral("TGrupoConfig.Pedida: campo sem chave no grupo ") + fGrupo);
}

void TGrupoConfig::Gravar(const void *campo, const Variant &valor, bool commit, TFDConnection &conexao) const
{
    GravarConfig(Pedida(campo), valor, commit, conexao);
}

void GravarConfig(const TConfigPedida &chave, const Variant &valor, bool commit, TFDConnection &conexao)
{
    SetConfig(chave.Grupo, chave.Chave, valor, commit, conexao);
}
