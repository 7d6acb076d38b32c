/*
 * Ties the keys of a settings file to the fields of a record and converts between a field and its
 * text. Chained calls of Secao, Chave and Estrito fill a list of TChaveArquivo, each holding a
 * pointer to its field, and Texto and Ler work on the field through that pointer. The record must
 * therefore stay in place for as long as its bindings are used. Binding has to come before the
 * fields are loaded, because the value found at that moment becomes the default.
 */
#include "foundation/ChavesArquivo.h"

#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

#include <cmath>

namespace {

// "True"/"False" in any case, or a number (0 false); anything else is not a Boolean.
bool textoParaBooleano(const QString &texto)
{
    // "1" and "-1" read as true and "0" as false; an empty text is no number and raises.
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor booleano válido").arg(texto));
    return n != 0;
}

}  // namespace

QString TextoArquivo(const QString &valor) { return valor; }
QString TextoArquivo(int valor) { return QString::number(valor); }
QString TextoArquivo(bool valor) { return valor ? QStringLiteral("True") : QStringLiteral("False"); }
// The time of day is dropped by rounding down: 45000,75 is written as 45000.
QString TextoArquivo(TDateTime valor) { return QString::number(qint64(std::floor(valor.Value()))); }
QString TextoArquivo(Currency valor) { return valor.toString(QLatin1Char(',')); }

TChaveArquivo::TChaveArquivo(QString secao, QString chave, TForma forma, TCampo campo, std::optional<int> invalido)
    : fSecao(std::move(secao)), fChave(std::move(chave)), fForma(forma), fCampo(campo), fInvalido(invalido)
{
    // Reads the field through fCampo, which is already set when the body runs.
    fPadrao = Texto();
}

QString TChaveArquivo::Texto() const
{
    // The type of the field picks the TextoArquivo overload, so a new field type in TCampo needs
    // one of its own.
    return std::visit([](auto *campo) { return TextoArquivo(*campo); }, fCampo);
}

void TChaveArquivo::Ler(const QString &texto) const
{
    // Ler can be const because it changes the bound field, not the binding. The constexpr branches
    // let each field type compile only its own assignment.
    std::visit([&](auto *campo) {
        using T = std::remove_pointer_t<decltype(campo)>;
        if constexpr (std::is_same_v<T, QString>) *campo = texto;
        else if constexpr (std::is_same_v<T, bool>) *campo = textoParaBooleano(texto);
        else if constexpr (std::is_same_v<T, int>) {
            // For a lenient field that started at 3, "abc" gives 3, or 0 when the binding named 0
            // as invalido. Converting fPadrao cannot fail, as it was written from an int.
            if (fForma == TForma::InteiroEstrito) *campo = StrToInt(texto);
            else *campo = StrToIntDef(texto, fInvalido.value_or(StrToInt(fPadrao)));
        }
        // A day number with a fraction is not an integer and reads as 0.
        else if constexpr (std::is_same_v<T, TDateTime>) *campo = TDateTime(StrToIntDef(texto, 0));
        else *campo = Currency::parse(texto, QLatin1Char(',')).value_or(Currency());
    }, fCampo);
}

const void *TChaveArquivo::Campo() const
{
    // Drops the type of the pointer so that De can compare addresses whatever the field is.
    return std::visit([](auto *campo) { return static_cast<const void *>(campo); }, fCampo);
}

TChavesArquivo &TChavesArquivo::Vincular(const char *chave, TForma forma, TChaveArquivo::TCampo campo, std::optional<int> invalido)
{
    // Each binding takes its own copy of the current section, so a later call of Secao affects
    // only the keys bound after it.
    fLista.append(TChaveArquivo(fSecao, QString::fromLatin1(chave), forma, campo, invalido));
    return *this;
}

TChavesArquivo &TChavesArquivo::Secao(const char *secao)
{
    fSecao = QString::fromLatin1(secao);
    return *this;
}

TChavesArquivo &TChavesArquivo::Chave(const char *chave, QString &campo) { return Vincular(chave, TForma::Texto, &campo); }
TChavesArquivo &TChavesArquivo::Chave(const char *chave, bool &campo) { return Vincular(chave, TForma::Booleano, &campo); }
TChavesArquivo &TChavesArquivo::Chave(const char *chave, int &campo, std::optional<int> invalido)
{
    return Vincular(chave, TForma::Inteiro, &campo, invalido);
}
TChavesArquivo &TChavesArquivo::Estrito(const char *chave, int &campo) { return Vincular(chave, TForma::InteiroEstrito, &campo); }
TChavesArquivo &TChavesArquivo::Chave(const char *chave, TDateTime &campo) { return Vincular(chave, TForma::Dia, &campo); }
TChavesArquivo &TChavesArquivo::Chave(const char *chave, Currency &campo) { return Vincular(chave, TForma::Moeda, &campo); }

const TChaveArquivo &TChavesArquivo::De(const void *campo) const
{
    // Fields are told apart by address, not by value or name; for one bound twice, the first
    // binding is returned.
    for (const TChaveArquivo &k : fLista)
        if (k.Campo() == campo) return k;
    throw Exception(QStringLiteral("TChavesArquivo.De: campo sem chave na seção ") + fSecao);
}
