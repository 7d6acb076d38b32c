/*
 * Adds, replaces, removes, cancels and reprices the lines of a sale. Each of these changes runs
 * inside Inteira with MudarBase within it, after the checks that can be made beforehand. AddItem
 * and AddItens meet in Incluir, and EditarItem goes through Substituir. The clearances in
 * fLiberacoesItens are keyed by line number, so they have to follow the lines as these come and
 * go.
 */
#include "sales/VendaOperacao_p.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/Exceptions.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "platform/os/Clock.h"
#include "sales/MotivoCancelamento_p.h"

namespace {

// Also applied to what Find returns, so a line number the sale does not have is refused like a
// null line.
void ExigirItem(const void *item)
{
    if (!item) throw EParamError(QStringLiteral("O items está em branco."));
}

// Takes the line out and frees it; a stored line of a stored sale is remembered for the next
// save to delete.
void RemoverItem(TVendaDto &venda, int indice)
{
    const TItemVendaDto *item = venda.Itens[indice];
    // Noted before the Delete below, which frees the line the number is read from.
    if (venda.IdVenda > 0 && item->IdItem > 0) venda.DeleteItems << item->IdItem;
    venda.Itens.Delete(indice);
}

}  // namespace

// The results are thrown away: the point is that the currency arithmetic raises an exception when
// a figure does not fit. That becomes an EParamError naming the item.
void TVenda::ExigirNoLimiteDaMoeda(const TItemVendaDto &item) const
{
    try {
        // The line's own figures, then the order's totals with it.
        (void)item.GetTotal(true);
        (void)item.GetComissao3();
        (void)item.GetCustoTotal();
        (void)(Registro().GetTotal(true, true, true) + item.GetTotal(true));
    } catch (const Exception &) {
        throw EParamError(QStringLiteral("O valor do item ") + item.Nome.trimmed() +
                          QStringLiteral(" passa do limite da moeda: confira a quantidade e o valor unitário."));
    }
}

// Returns the index of the new line, which is the last one because Incluir appends.
TReturnInteger TVenda::AddItem(std::unique_ptr<TItemVendaDto> item)
{
    ExigirItem(item.get());
    std::vector<std::unique_ptr<TItemVendaDto>> itens;
    itens.push_back(std::move(item));
    Incluir(std::move(itens), {});
    return TReturnInteger::Sucesso(Registro().Itens.Count() - 1);
}

void TVenda::AddItens(std::vector<std::unique_ptr<TItemVendaDto>> itens)
{
    // The whole batch is looked at first, so one null line refuses it before any line is added.
    for (const auto &item : itens) ExigirItem(item.get());
    Incluir(std::move(itens), {});
}

// Takes ownership of the lines and numbers them. Clearances are matched by position and may be
// fewer than the lines, or none; lines beyond them get no entry.
void TVenda::Incluir(std::vector<std::unique_ptr<TItemVendaDto>> itens, const std::vector<TLiberacoesItem> &liberacoes)
{
    TVendaDto &venda = Registro();
    for (const auto &item : itens) ExigirNoLimiteDaMoeda(*item);
    Inteira([&] {
        // Above the deleted lines too: deliveries match lines by number, so a reused number would
        // take the delivery of the line that had it.
        qint32 maior = 0;
        for (const TItemVendaDto *linha : venda.Itens) maior = qMax(maior, linha->IdItem);
        for (qint32 excluido : venda.DeleteItems) maior = qMax(maior, excluido);
        MudarBase([&] {
            for (size_t n = 0; n < itens.size(); ++n) {
                std::unique_ptr<TItemVendaDto> &item = itens[n];
                item->IdItem = ++maior;
                item->DtInclusao = Clock::NowDT();
                if (n < liberacoes.size()) fLiberacoesItens[item->IdItem] = liberacoes[n];
                // Comes last, since the move leaves item empty and its number is still needed
                // above.
                venda.Itens.Add(std::move(item));
            }
        });
    });
}

void TVenda::EditarItem(std::unique_ptr<TItemVendaDto> item)
{
    ExigirItem(item.get());
    const auto liberacoes = fLiberacoesItens.find(item->IdItem);
    // The conditional yields a copy of the clearances, so Substituir can write the map entry they
    // came from.
    Substituir(std::move(item), liberacoes == fLiberacoesItens.end() ? TLiberacoesItem{} : liberacoes->second);
}

void TVenda::Substituir(std::unique_ptr<TItemVendaDto> item, const TLiberacoesItem &liberacoes)
{
    TVendaDto &venda = Registro();
    ExigirItem(item.get());
    const TItemVendaDto *antigo = venda.Itens.Find(item->IdItem);
    ExigirItem(antigo);
    ExigirNoLimiteDaMoeda(*item);
    // Taken now because antigo is freed by the Delete below. That Delete is called directly, not
    // through RemoverItem, so the number stays out of DeleteItems and the save does not delete the
    // row.
    const int indice = venda.Itens.IndexOf(antigo);
    // In place, not deleted and added: the stored row keeps its key and what other programs
    // wrote on it; the save updates the columns this station writes.
    Inteira([&] {
        MudarBase([&] {
            fLiberacoesItens[item->IdItem] = liberacoes;
            venda.Itens.Delete(indice);
            venda.Itens.Insert(indice, std::move(item));
        });
    });
}

// Returns the index the line had, or -1 with nothing changed when the pointer is not one of this
// sale's lines.
int TVenda::DeletarItem(const TItemVendaDto *item)
{
    TVendaDto &venda = Registro();
    ExigirItem(item);
    const int indice = venda.Itens.IndexOf(item);
    if (indice < 0) return -1;
    // Copied because RemoverItem frees the line before the clearance is erased.
    const qint32 idItem = item->IdItem;
    Inteira([&] {
        MudarBase([&] {
            RemoverItem(venda, indice);
            fLiberacoesItens.erase(idItem);
        });
    });
    return indice;
}

// Unlike DeletarItem it keeps the line in the list, marked S, and the stock check and the
// documents then pass over it. The line is looked up by number, so the caller may hand in a copy.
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
        const std::optional<QString> digitado = PerguntarMotivoCancelamento(Perguntas.DigitarMotivoCancelamento);
        if (!digitado) {  // given up: the line stays as it was
            aResult.Mensage = LegendaMotivoCancelamento;
            return;
        }
        motivo = *digitado;
    }
    Inteira([&] {
        MudarBase([&] {
            linha->Cancelado = QStringLiteral("S");
            linha->IdOperadorCancelamento = fSessao.IdOperador;
            linha->DhCancelamento = Clock::NowDT();
            linha->MotivoCancelamento = motivo;
        });
    });
    aResult = TReturnBoolean::Sucesso(true);
}

// Turns an exception into a refusal with its message, where the other changes here let it reach
// the caller. Prices for line numbers the sale does not have are skipped.
TDesfechoVenda TVenda::TrocarPrecos(const std::vector<TPrecoItem> &precos)
{
    TVendaDto &venda = Registro();
    try {
        Inteira([&] {
            MudarBase([&] {
                for (const TPrecoItem &preco : precos) {
                    TItemVendaDto *linha = venda.Itens.Find(preco.IdItem);
                    if (!linha) continue;
                    linha->ValUn = preco.ValUn;
                    linha->IdTabelaPreco = preco.IdTabelaPreco;
                    linha->PComissaoTabelaPreco = preco.PComissaoTabelaPreco;
                    linha->Promocional = preco.Promocional;
                    // Has to follow the new price, as the check calculates from the line's own
                    // values.
                    ExigirNoLimiteDaMoeda(*linha);
                }
            });
        });
    } catch (const Exception &e) {
        return TDesfechoVenda::Recusa(MotivoDaFalha(e));
    }
    return TDesfechoVenda::Aplicacao();
}

void TVenda::LimparItensDeletados()
{
    // From here on these numbers no longer hold back the numbering: with 5 the highest line left
    // and 7 deleted, Incluir would give 6 instead of 8.
    Registro().DeleteItems.clear();
}
