#include "reports/PromissoriaVenda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/TextUtils.h"
#include "foundation/Empresa.h"
#include "platform/db/Query.h"
#include "reports/NotaPromissoria.h"

#include <optional>

namespace {

// The last due date of the receivables of the order's movement that are not cancelled, when one
// of them is still open; none otherwise (nothing is owed: a sale paid at the counter).
std::optional<TDateTime> UltimoVencimento(qint64 idVenda, TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT MAX(c.dtVencimento) AS vencimento, COUNT(CASE WHEN c.status = 'A' THEN 1 END) AS abertas FROM contas c"));
    q.SQL.Add(QStringLiteral("  INNER JOIN movimentacao m ON (c.idOrigem = m.idMovimentacao)"));
    q.SQL.Add(QStringLiteral("WHERE c.tpOrigem = 'MOV' AND c.tipo = 'C' AND c.status <> 'C' AND m.idVenda = :idVenda"));
    q.ParamByName(QStringLiteral("idVenda")).AsInt64 = idVenda;
    q.Open();
    const TField &vencimento = q.FieldByName(QStringLiteral("vencimento"));
    std::optional<TDateTime> data;
    if (!vencimento.IsNull() && q.FieldByName(QStringLiteral("abertas")).AsInteger() > 0) data = vencimento.AsDateTime().DatePart();
    q.Close();
    return data;
}

}  // namespace

bool PreencherNotaPromissoria(TNotaPromissoria &Nota, const TVendaDto &Venda, const TEmpresa &Empresa, TFDConnection &Conexao)
{
    const std::optional<TDateTime> vencimento = UltimoVencimento(Venda.IdVenda, Conexao);
    if (!vencimento) return false;
    if (const TPessoaDto *cliente = Venda.Cliente) {
        Nota.Emitente.Nome = QString::number(cliente->Idpessoa()) + QStringLiteral(" - ") + cliente->Razaosocial;
        Nota.Emitente.CpfCnpj = cliente->Cpfcnpj;
        Nota.Emitente.Estado = cliente->Uf;
        Nota.Emitente.Cidade = cliente->Cidade;
        Nota.Emitente.Bairro = cliente->Bairro;
        Nota.Emitente.Logradouro = cliente->Logradouro;
        Nota.Emitente.Numero = cliente->Numero;
    }
    Nota.Credor.Nome = Empresa.RazaoSocial;
    Nota.Credor.CpfCnpj = SomenteNumeros(Empresa.CNPJ);
    Nota.Credor.Estado = Empresa.UF;
    Nota.Credor.Cidade = Empresa.Cidade;
    Nota.Credor.Bairro = Empresa.Bairro;
    Nota.Credor.Logradouro = Empresa.Logradouro;
    Nota.Credor.Numero = Empresa.Numero;
    Nota.Nota.Numero = Venda.IdVenda;
    Nota.Nota.Emissao = Venda.DtVenda;
    Nota.Nota.Vencimento = *vencimento;
    // The amount financed, which the instalments add up to: the freight is paid with the entry.
    Nota.Nota.Valor = Venda.VParcela > Currency() ? Venda.GetTotal(true, true, false) - Venda.VEntrada : Venda.GetTotal(true, true, true);
    return true;
}
