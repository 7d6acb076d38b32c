#include "sales/Venda.h"

#include "data/VendaDto.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/os/Clock.h"
#include "sales/MotivoCancelamento_p.h"

namespace {

void ExigirItem(const void *item)
{
    if (!item) throw EParamError(QStringLiteral("O items está em branco."));
}

// Takes the line out and frees it; a stored line of a stored sale is remembered for the next
// save to delete.
void RemoverItem(TVendaDto &venda, int indice)
{
    const TItemVendaDto *item = venda.Itens[indice];
    if (venda.IdVenda > 0 && item->IdItem > 0) venda.DeleteItems << item->IdItem;
    venda.Itens.Delete(indice);
}

}  // namespace

TReturnInteger TVenda::AddItem(std::unique_ptr<TItemVendaDto> item)
{
    TVendaDto &venda = Registro();
    ExigirItem(item.get());
    // Above the deleted lines too: deliveries match lines by number, so a reused number would
    // take the delivery of the line that had it.
    qint32 maior = 0;
    for (const TItemVendaDto *linha : venda.Itens) maior = qMax(maior, linha->IdItem);
    for (qint32 excluido : venda.DeleteItems) maior = qMax(maior, excluido);
    item->IdItem = maior + 1;
    item->DtInclusao = Clock::NowDT();
    qint32 posicao = 0;
    MudarBase([&] {
        posicao = venda.Itens.Add(std::move(item));
        Alterado();
    });
    return TReturnInteger::Sucesso(posicao);
}

void TVenda::EditarItem(std::unique_ptr<TItemVendaDto> item)
{
    TVendaDto &venda = Registro();
    ExigirItem(item.get());
    const TItemVendaDto *antigo = venda.Itens.Find(item->IdItem);
    ExigirItem(antigo);
    const int indice = venda.Itens.IndexOf(antigo);
    // In place, not deleted and added: the stored row keeps its key and what other programs
    // wrote on it; the save updates the columns this station writes.
    MudarBase([&] {
        venda.Itens.Delete(indice);
        venda.Itens.Insert(indice, std::move(item));
        Alterado();
    });
}

int TVenda::DeletarItem(const TItemVendaDto *item)
{
    TVendaDto &venda = Registro();
    ExigirItem(item);
    const int indice = venda.Itens.IndexOf(item);
    if (indice < 0) return -1;
    MudarBase([&] {
        RemoverItem(venda, indice);
        Alterado();
    });
    return indice;
}

void TVenda::CancelItem(const TItemVendaDto *item, TReturnBoolean &aResult)
{
    aResult.Clear();
    TVendaDto &venda = Registro();
    ExigirItem(item);
    TItemVendaDto *linha = venda.Itens.Find(item->IdItem);
    ExigirItem(linha);
    const bool informarMotivo = TConfigInfoGeral::Ler(*fConector).InformarMotivoCancelamento;
    QString motivo;
    if (informarMotivo) {
        const std::optional<QString> digitado = PerguntarMotivoCancelamento(DigitarMotivoCancelamento);
        if (!digitado) {  // given up: the line stays as it was
            aResult.Mensage = LegendaMotivoCancelamento;
            return;
        }
        motivo = *digitado;
    }
    MudarBase([&] {
        linha->Cancelado = QStringLiteral("S");
        linha->IdOperadorCancelamento = fSessao.IdOperador;
        linha->DhCancelamento = Clock::NowDT();
        linha->MotivoCancelamento = motivo;
        Alterado();
    });
    aResult = TReturnBoolean::Sucesso(true);
}

TDesfechoVenda TVenda::TrocarPrecos(const std::vector<TPrecoItem> &precos)
{
    TVendaDto &venda = Registro();
    MudarBase([&] {
        for (const TPrecoItem &preco : precos) {
            TItemVendaDto *linha = venda.Itens.Find(preco.IdItem);
            if (!linha) continue;
            linha->ValUn = preco.ValUn;
            linha->IdTabelaPreco = preco.IdTabelaPreco;
            linha->PComissaoTabelaPreco = preco.PComissaoTabelaPreco;
            linha->Promocional = preco.Promocional;
        }
        Alterado();
    });
    return ConferirLimites();
}

void TVenda::LimparItensDeletados()
{
    Registro().DeleteItems.clear();
}
