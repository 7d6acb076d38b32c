#include "foundation/forms/DBEditEx.h"

#include "foundation/forms/Balao.h"
#include "foundation/forms/EdicaoDados.h"
#include "platform/db/Field.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

#include <QKeyEvent>
#include <QTimer>

namespace {
// A number as the system writes it: shortest text, decimal comma.
QString TextoNumero(double valor) { return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

int CasasDecimais(double valor)
{
    const QString texto = TextoNumero(valor);
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    return virgula < 0 ? 0 : int(texto.size() - virgula - 1);
}

bool Inteiro(TFieldDataType tipo)
{
    return tipo == ftShortint || tipo == ftSmallint || tipo == ftInteger || tipo == ftLargeint || tipo == ftAutoInc;
}

}

TDBEditEx::TDBEditEx(QWidget *parent)
    : TCustomEditEx(parent, true, ErrosAoSair::Mostrar), fLink([this](TFieldDataLink::TMudanca m) { MostrarCampo(m); })
{
    SetUpperCase(true);
}

void TDBEditEx::SetDataBinding(TDataSet *dataSet, const QString &fieldName) { fLink.SetDataBinding(dataSet, fieldName); }

bool TDBEditEx::CampoNumerico() const
{
    const TField *field = Field();
    if (!field)
        return false;
    switch (field->DataType()) {
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD:
        return true;
    default:
        return false;
    }
}

void TDBEditEx::SetDecimais(qint16 value)
{
    FDecimais = qMax<qint16>(0, value);
    try {
        FMinValue = Truncar(FMinValue);
        FMaxValue = Truncar(FMaxValue);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Truncamento: \r") + e.Message());
    }
}

void TDBEditEx::SetMaxValue(double value)
{
    FMaxValue = value;
    FDecimais = qMax<qint16>(FDecimais, qint16(CasasDecimais(value)));
}

void TDBEditEx::SetMinValue(double value)
{
    FMinValue = value;
    FDecimais = qMax<qint16>(FDecimais, qint16(CasasDecimais(value)));
}

// Cut, not rounded: written as text and cut after Decimais places, then read back.
double TDBEditEx::Truncar(double valor) const
{
    QString texto = TextoNumero(valor);
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula < 0)
        return valor;
    texto = texto.left(FDecimais > 0 ? virgula + 1 + FDecimais : virgula);
    return StrToFloat(texto);
}

QString TDBEditEx::PadraoDecimais() const
{
    return FDecimais > 0 ? QStringLiteral("0.") + QString(FDecimais, QLatin1Char('0')) : QStringLiteral("0");
}

void TDBEditEx::SetReadOnlyEx(bool on)
{
    fReadOnlyProprio = on;
    AtualizarLeitura();
}

void TDBEditEx::AtualizarLeitura()
{
    // Painted only when it changes: a repaint would take the focus colour away.
    const bool somenteLeitura = fReadOnlyProprio || (fLink.DataSet() && !fLink.CanModify());
    if (somenteLeitura != isReadOnly())
        TCustomEditEx::SetReadOnlyEx(somenteLeitura);
}

void TDBEditEx::MostrarCampo(TFieldDataLink::TMudanca mudanca)
{
    AtualizarLeitura();
    // A value changed elsewhere in the record does not wipe what the operator is typing here.
    if (mudanca == TFieldDataLink::TMudanca::Valor && hasFocus() && isModified())
        return;
    const TField *field = Field();
    QString texto;
    if (field && !field->IsNull()) {
        if (IsNumericType(field->DataType()) && !Inteiro(field->DataType())) {
            texto = field->DataType() == ftFloat ? FormatFloat(PadraoDecimais(), field->GetAsFloat())
                                                 : FormatFloat(PadraoDecimais(), field->GetAsCurrency());
        } else {
            texto = field->GetAsString();
        }
    }
    if (field && field->OnGetText()) field->OnGetText()(*field, texto, false);
    setText(texto);
}

bool TDBEditEx::AceitaTecla(QChar c) const
{
    const QString texto = text();
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    const qsizetype decimaisDigitados = FDecimais > 0 && virgula >= 0 ? texto.size() - virgula - 1 : 0;
    const bool tudoSelecionado = !texto.isEmpty() && selectedText() == texto;
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digito && c != QLatin1Char('-') && c != QLatin1Char(','))
        return false;
    if (c == QLatin1Char(',') && (FDecimais == 0 || virgula >= 0))
        return false;
    if (c == QLatin1Char('-') && ((FMinValue >= 0 && FMaxValue > 0) || texto.contains(QLatin1Char('-'))))
        return false;
    return tudoSelecionado || FDecimais == 0 || decimaisDigitados < FDecimais;
}

bool TDBEditEx::Rejects(QChar c) const { return (CampoNumerico() && !AceitaTecla(c)) || TCustomEditEx::Rejects(c); }

std::optional<TFormaNumero> TDBEditEx::FormaNumero() const
{
    if (!CampoNumerico()) return TCustomEditEx::FormaNumero();
    // Not AceitaTecla's answers, which hang on the text and selection that the paste replaces.
    TFormaNumero forma;
    forma.valor = true;
    forma.negativo = !(FMinValue >= 0 && FMaxValue > 0) && !TCustomEditEx::Rejects(QLatin1Char('-'));
    forma.decimais = TCustomEditEx::Rejects(QLatin1Char(',')) ? 0 : FDecimais;
    if (FMaxValue != 0) forma.maximo = Currency::fromDouble(FMaxValue);
    if (FMaxValue != 0 || FMinValue != 0) forma.minimo = Currency::fromDouble(FMinValue);
    return forma;
}

// Pasted or dropped text changes the value as typing does: the data set goes into edit mode first.
bool TDBEditEx::BeforeTextChange() { return isReadOnly() || EditarDados(fLink); }

void TDBEditEx::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier);
    if (printable && CampoNumerico()) {
        for (QChar c : typed) {
            if (!AceitaTecla(c)) {
                event->accept();
                return;
            }
        }
    }
    if (!isReadOnly() && !EditarParaTecla(fLink, *event)) {
        event->accept();
        return;
    }
    TCustomEditEx::keyPressEvent(event);
}

void TDBEditEx::SaidaBase()
{
    if (!DentroDosLimites())
        return;
    Gravar();
    TCustomEditEx::SaidaBase();
}

bool TDBEditEx::DentroDosLimites()
{
    if (isReadOnly() || !((!text().isEmpty() && FMaxValue != 0) || FMinValue != 0))
        return true;
    // An upper limit of 0 is none: no value could pass it but 0 and below.
    if (FMaxValue != 0 && StrToFloatDef(text(), 0) > FMaxValue) {
        Corrigir(FMaxValue, QStringLiteral("O Valor não pode ser superior a "));
        return false;
    }
    // Once the range is checked the minimum applies as it is, 0 included.
    if (StrToFloatDef(text(), 0) < FMinValue) {
        Corrigir(FMinValue, QStringLiteral("O Valor não pode ser inferior a "));
        return false;
    }
    return true;
}

void TDBEditEx::Corrigir(double limite, const QString &aviso)
{
    const QString texto = FormatFloat(PadraoDecimais(), limite);
    setText(texto);
    selectAll();
    // The focus is on its way to another control: it is called back once it has arrived, and
    // the warning shown then (a change of focus would take it away).
    QTimer::singleShot(0, this, [this, mensagem = aviso + texto] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        MostrarBalao(this, QStringLiteral("Alerta"), mensagem, 2000);
    });
}

void TDBEditEx::Gravar()
{
    TField *field = Field();
    if (isReadOnly() || !field || !fLink.Editing())
        return;
    // An emptied text clears the field; an empty one left untouched leaves it as it was.
    if (text().isEmpty() && !Alterado())
        return;
    field->SetAsString(text());
}
