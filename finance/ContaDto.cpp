/*
 * Turns the account enums into the letters their columns hold and registers an account's fields by
 * name. Each Letra overload indexes a table by the enum's numeric value, so table and enum must
 * keep the same order. The constructor hands TDto the address of every field the header declares,
 * which ties the registered names to this one object's members.
 */
#include "finance/ContaDto.h"

// Aberto is 0, Pago 1 and Cancelado 2, so Pago gives "P". A status added to the enum needs its
// letter at the same position here, or the index reads past the table.
QString Letra(TStatusConta aStatus)
{
    static const char *const letras[] = {"A", "P", "C"};
    return QLatin1String(letras[int(aStatus)]);
}

// Sem gives an empty text, not a letter; Debito is 2 and gives "D".
QString Letra(TTipoConta aTipo)
{
    static const char *const letras[] = {"", "C", "D"};
    return QLatin1String(letras[int(aTipo)]);
}

// Here Sem gives "-", unlike the kind above, whose Sem is empty. Venda is 3 and gives "VEN".
QString Letra(TTipoOrigem aOrigem)
{
    static const char *const letras[] = {"-", "DNF", "MOV", "VEN", "SER", "CON", "OS"};
    return QLatin1String(letras[int(aOrigem)]);
}

// The body runs after the member initialisers, so the fields whose addresses are taken already
// exist. The names registered here begin with a capital, while most column names in the header do
// not: "IdConta" stands for the column idConta. A new field needs its entry here as well as its
// member and accessor.
TContaDto::TContaDto()
{
    RegisterFields({{"IdConta", &fIdConta},
                    {"TpOrigem", &fTpOrigem},
                    {"Tipo", &fTipo},
                    {"Status", &fStatus},
                    {"IdOrigem", &fIdOrigem},
                    {"IdPessoa", &fIdPessoa},
                    {"RazaoSocial", &fRazaoSocial},
                    {"Parcela", &fParcela},
                    {"QtdeParcelas", &fQtdeParcelas},
                    {"Historico", &fHistorico},
                    {"CodContasCaixa", &fCodContasCaixa},
                    {"CaixaLancamento", &fCaixaLancamento},
                    {"IdCaixa", &fIdCaixa},
                    {"DtLancamento", &fDtLancamento},
                    {"DtVencimento", &fDtVencimento},
                    {"Valor", &fValor},
                    {"ValDesconto", &fValDesconto},
                    {"ValMulta", &fValMulta},
                    {"ValJuros", &fValJuros},
                    {"CaixaBaixa", &fCaixaBaixa},
                    {"DtBaixa", &fDtBaixa},
                    {"CodTipoPg", &fCodTipoPg},
                    {"ValBaixa", &fValBaixa},
                    {"MotivoExtorno", &fMotivoExtorno},
                    {"CaixaExtorno", &fCaixaExtorno},
                    {"DtExtorno", &fDtExtorno},
                    {"IdCentroCusto", &fIdCentroCusto},
                    {"TipoIntegracao", &fTipoIntegracao},
                    {"NumeroControle", &fNumeroControle},
                    {"CNPJRedeAdquirente", &fCNPJRedeAdquirente},
                    {"CodigoBandeira", &fCodigoBandeira},
                    {"NumeroAutorizacaoRede", &fNumeroAutorizacaoRede},
                    {"IdFila", &fIdFila},
                    {"BinCartao", &fBinCartao},
                    {"DonoCartao", &fDonoCartao},
                    {"DataExpiracao", &fDataExpiracao},
                    {"InstituicaoFinanceira", &fInstituicaoFinanceira},
                    {"UltimosQuatroDigitos", &fUltimosQuatroDigitos},
                    {"IdBancoBoleto", &fIdBancoBoleto},
                    {"EnvioEMail", &fEnvioEMail},
                    {"CodTipoPgLanc", &fCodTipoPgLanc},
                    {"TxID", &fTxID},
                    {"E2eID", &fE2eID},
                    {"MotivoCancelamento", &fMotivoCancelamento},
                    {"DtCancelamento", &fDtCancelamento},
                    {"DtUltimaAlteracao", &fDtUltimaAlteracao},
                    {"Obs", &fObs},
                    {"DtPrevisao", &fDtPrevisao},
                    {"IdMaquineta", &fIdMaquineta},
                    {"Recusado", &fRecusado},
                    {"NumeroBoleto", &fNumeroBoleto},
                    {"DtGeracaoBoleto", &fDtGeracaoBoleto},
                    {"IdCaixaBaixa", &fIdCaixaBaixa}});
}
