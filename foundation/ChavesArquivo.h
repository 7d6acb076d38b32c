#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

// The keys of NERP.cfg bound to the fields of a settings record, as TGrupoConfig binds the
// settings table's: each field's initial value is its key's default, and the record's Chaves
// names its sections and keys, so each key's group, name, form and default are written once.
// The file reader (TBaseConfig) reads and writes through these bindings only.

// How a key's text reads.
enum class TForma { Texto, Inteiro, InteiroEstrito, Booleano, Dia, Moeda };

// One key bound to one field.
class TChaveArquivo {
public:
    const QString &Secao() const { return fSecao; }
    const QString &Chave() const { return fChave; }
    TForma Forma() const { return fForma; }
    // The default in the file's form: the field's value when the key was bound.
    const QString &Padrao() const { return fPadrao; }
    // The field's value in the file's form.
    QString Texto() const;
    // Reads a text of the file into the field: a lenient integer that is no number gives the
    // default (or the fallback its binding names), a day with a fraction 0, a money text that
    // is no number 0; a strict integer or a Boolean that does not convert raises.
    void Ler(const QString &texto) const;
    const void *Campo() const;

private:
    friend class TChavesArquivo;
    using TCampo = std::variant<QString *, int *, bool *, TDateTime *, Currency *>;
    TChaveArquivo(QString secao, QString chave, TForma forma, TCampo campo, std::optional<int> invalido = std::nullopt);
    QString fSecao, fChave;
    TForma fForma;
    TCampo fCampo;
    QString fPadrao;
    std::optional<int> fInvalido;
};

class TChavesArquivo {
public:
    explicit TChavesArquivo(const char *secao) : fSecao(QString::fromLatin1(secao)) {}

    // The keys bound after this live in that section.
    TChavesArquivo &Secao(const char *secao);
    TChavesArquivo &Chave(const char *chave, QString &campo);
    TChavesArquivo &Chave(const char *chave, bool &campo);
    // A lenient integer; `invalido`, when given, is what a text that is no number gives instead
    // of the default.
    TChavesArquivo &Chave(const char *chave, int &campo, std::optional<int> invalido = std::nullopt);
    // A strict integer: a text that is no number raises.
    TChavesArquivo &Estrito(const char *chave, int &campo);
    TChavesArquivo &Chave(const char *chave, TDateTime &campo);  // a day number
    TChavesArquivo &Chave(const char *chave, Currency &campo);   // with a decimal comma

    const QList<TChaveArquivo> &Lista() const { return fLista; }
    // The key bound to that field; a field bound to no key is an error of the code and raises.
    const TChaveArquivo &De(const void *campo) const;

private:
    TChavesArquivo &Vincular(const char *chave, TForma forma, TChaveArquivo::TCampo campo, std::optional<int> invalido = std::nullopt);
    QString fSecao;
    QList<TChaveArquivo> fLista;
};

// A value in the form the file holds it: Booleans as "True"/"False", days as their whole day
// number, money with a decimal comma.
QString TextoArquivo(const QString &valor);
QString TextoArquivo(int valor);
QString TextoArquivo(bool valor);
QString TextoArquivo(TDateTime valor);
QString TextoArquivo(Currency valor);
