/*
 * Opens the print dialogs and reports of an order, or runs a substitute registered in their place.
 * Each entry point except the PDF one asks its own seam first and falls back to the real dialog
 * when the seam is empty. The order and receipt dialogs take their data from the sale object,
 * whereas the profit report and the instalment booklet get the order's id.
 */
#include "sale_screens/ImpressaoVenda.h"

#include "data/VendaDto.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "platform/values/Exception.h"
#include "reports/PromissoriaVenda.h"
#include "reports/forms/rptCarneBloqueto.h"
#include "reports/forms/rptGanhoPorVenda.h"
#include "reports/forms/rptNotaPromissoria.h"
#include "reports/forms/rptVenda.h"
#include "sales/Venda.h"

namespace {
// The substitute of one seam; the seams of one type are told apart by their enumerator.
enum TSeam { sVenda, sComprovante, sDetalhe, sCarne, sNota };
// Each pair of enumerator and type has its own static, empty until set. Without the enumerator,
// sVenda and sComprovante would share one, as both hold a TImpressaoVenda.
template <TSeam Seam, class T>
T &Substituta()
{
    static T substituta;
    return substituta;
}
TImpressaoVenda &SubstitutaVenda() { return Substituta<sVenda, TImpressaoVenda>(); }
TImpressaoVenda &SubstitutaComprovante() { return Substituta<sComprovante, TImpressaoVenda>(); }
TDetalheVenda &SubstitutaDetalhe() { return Substituta<sDetalhe, TDetalheVenda>(); }
TImpressaoCarne &SubstitutaCarne() { return Substituta<sCarne, TImpressaoCarne>(); }
TImpressaoNota &SubstitutaNota() { return Substituta<sNota, TImpressaoNota>(); }

// The dialog prints the order and its instalments as the sale object holds them.
void Entregar(TrptVenda &dialogo, const TVenda &Venda) { dialogo.UsarVenda(*Venda.GetDados(), Venda.GetValoresParcelas()); }

// The order must be handed over before ShowModal, which returns once the dialog is closed.
// TDialogo has to bind to the TrptVenda reference of Entregar.
template <class TDialogo>
void Mostrar(TVenda &Venda, QWidget *AOwner)
{
    TDialogo dialogo(AOwner);
    Entregar(dialogo, Venda);
    dialogo.ShowModal();
}
}  // namespace

void ImprimirVenda(TVenda &Venda, QWidget *AOwner)
{
    // Runs a copy, so a substitute that registers another while running does not destroy itself.
    if (const TImpressaoVenda impressao = SubstitutaVenda())
        impressao(Venda, AOwner);
    else
        Mostrar<TrptVenda>(Venda, AOwner);
}

void ImprimirComprovanteEntrega(TVenda &Venda, QWidget *AOwner)
{
    if (const TImpressaoVenda impressao = SubstitutaComprovante())
        impressao(Venda, AOwner);
    else
        Mostrar<TrptComprovanteEntrega>(Venda, AOwner);
}

void SalvarPdfVenda(TVenda &Venda, const QString &Arquivo)
{
    TrptVenda dialogo;
    Entregar(dialogo, Venda);
    // SalvarPDF gets a local copy, which leaves the caller's path unchanged.
    QString arquivo = Arquivo;
    dialogo.SalvarPDF(arquivo);
}

// Passing an empty function brings the dialog back.
void SubstituirImpressaoVenda(TImpressaoVenda impressao) { SubstitutaVenda() = std::move(impressao); }

void SubstituirComprovanteEntrega(TImpressaoVenda impressao) { SubstitutaComprovante() = std::move(impressao); }

void DetalharVenda(qint64 IdVenda, QWidget *AOwner)
{
    if (const TDetalheVenda detalhe = SubstitutaDetalhe()) {
        detalhe(IdVenda, AOwner);
        return;
    }
    // Closing the report releases it.
    auto *relatorio = new TrptGanhoPorVenda(AOwner);
    relatorio->ImprimirVenda(IdVenda);
    relatorio->Close();
}

void SubstituirDetalheVenda(TDetalheVenda detalhe) { SubstitutaDetalhe() = std::move(detalhe); }

void ImprimirCarneBloqueto(TVenda &Venda, TFDConnection &Conexao, QWidget *AOwner)
{
    if (const TImpressaoCarne impressao = SubstitutaCarne()) {
        impressao(Venda, Conexao, AOwner);
        return;
    }
    TrptCarneBloqueto carne(AOwner);
    // The connection is set first because the next call prints from the order's id alone, not from
    // the sale object's data.
    carne.UsarConexao(Conexao);
    carne.ImprimirVenda(Venda.GetDados()->IdVenda);
}

void ImprimirNotaPromissoria(TVenda &Venda, TFDConnection &Conexao, QWidget *AOwner)
{
    // The try spans filling, substitute and dialog, so an Exception from any of them ends in the
    // message box and does not reach the caller.
    try {
        TNotaPromissoria nota;
        // A false answer ends the call quietly, with neither dialog nor substitute. Filling comes
        // before the seam, so a substitute receives the completed note.
        if (!PreencherNotaPromissoria(nota, *Venda.GetDados(), SessaoPrograma().Empresa, Conexao)) return;
        if (const TImpressaoNota impressao = SubstitutaNota()) {
            impressao(nota, AOwner);
            return;
        }
        TrptNotaPromissoria dialogo(AOwner);
        dialogo.UsarNota(nota);
        dialogo.ShowModal();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), QStringLiteral("Nota Promissoria"), mbIconError, true);
    }
}

void SubstituirCarneBloqueto(TImpressaoCarne impressao) { SubstitutaCarne() = std::move(impressao); }

void SubstituirNotaPromissoria(TImpressaoNota impressao) { SubstitutaNota() = std::move(impressao); }
