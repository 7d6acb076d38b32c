// TVenda: the order's figures that are not money: observation, vehicle, prazo, the RT
// beneficiary, the date of an order opened.

#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"

namespace {

// Sets the field and answers whether it changed.
template <class T>
bool Trocar(T &campo, const T &valor)
{
    // Returning before the assignment keeps an equal value from counting as a change, so the
    // callers leave fRegistroAlterado as it was.
    if (campo == valor) return false;
    campo = valor;
    return true;
}

}  // namespace

void TVenda::InformarObservacao(const QString &obs)
{
    if (Trocar(Registro().Obs, obs)) fRegistroAlterado = true;
}

// Adds a note on a line of its own, unless the text already holds it. The test is by substring:
// with "Entregar cedo" stored, adding "cedo" changes nothing.
void TVenda::CompletarObservacao(const QString &adicional)
{
    QString &obs = Registro().Obs;
    if (adicional.isEmpty()) return;
    if (obs.isEmpty())
        obs = adicional;
    else if (!obs.contains(adicional))
        obs += QLatin1Char('\n') + adicional;
}

void TVenda::InformarPlaca(const QString &placa)
{
    if (Trocar(Registro().PlacaVeiculo, placa)) fRegistroAlterado = true;
}

void TVenda::InformarChassi(const QString &chassi)
{
    if (Trocar(Registro().ChassiVeiculo, chassi)) fRegistroAlterado = true;
}

void TVenda::InformarCelularCliente(const QString &celular)
{
    if (TPessoaDto *cliente = Registro().Cliente) cliente->Cel = celular;
}

void TVenda::InformarPrazo(qint32 prazo)
{
    if (Trocar(Registro().Prazo, prazo)) fRegistroAlterado = true;
}

TDesfechoVenda TVenda::EscolherRT(qint32 idPessoa, const QString &nome, Currency percentual)
{
    TVendaDto &venda = Registro();
    if (percentual < Currency() || percentual > Currency::fromInt(100))
        return TDesfechoVenda::Recusa(QStringLiteral("O percentual do RT deve estar entre 0 e 100."));
    // A percentage of zero gives a zero value without working out the total.
    const Currency valor = percentual > Currency() ? ValorRT(venda.GetTotal(false, false, false), percentual) : Currency();
    bool mudou = Trocar(venda.IdPessoaRT, idPessoa);
    // Trocar stands to the left of || so that it runs even when mudou is already true; the other
    // way round, the first changed field would keep the later ones from being written.
    mudou = Trocar(venda.NomeRT, nome) || mudou;
    mudou = Trocar(venda.PRT, percentual) || mudou;
    mudou = Trocar(venda.VRT, valor) || mudou;
    if (mudou) fRegistroAlterado = true;
    return TDesfechoVenda::Aplicacao();
}

void TVenda::DatarPedido(TDateTime agora, bool nova)
{
    TVendaDto &venda = Registro();
    if (nova) {
        venda.Status = svAberta;
        venda.Prazo = 0;
    }
    // A stored order that already has its date keeps it. DtVenda takes the day alone, HrVenda the
    // full moment.
    if (nova || venda.DtVenda.IsZero()) {
        venda.DtVenda = TDateTime::fromDate(agora.toDate());
        venda.HrVenda = agora;
    }
}
