/*
 * Describes one row of contas as an object whose columns are typed field members. Each field is
 * built with its owner, its column name and its starting value, and the constructor then registers
 * it under a name. Callers reach a field through the accessor of the same name, which returns a
 * reference, so reading and changing go through the same call. Status, kind and origin are kept as
 * text, and the Letra overloads translate the enums into that text.
 */
#pragma once

#include "data/Dto.h"
#include "data/Fields.h"

#include <QString>

// The letters of an account's status, kind and origin, as the columns hold them.
enum class TStatusConta { Aberto, Pago, Cancelado };
// The values index Letra's table, so a new one goes at the end, together with its letter.
enum class TTipoConta { Sem, Credito, Debito };
// As with the kind, the position chooses the text. The queries on contas compare with that text,
// such as "MOV" for Movimentacao, so reordering would make new rows miss them.
enum class TTipoOrigem { Sem, DocNaoFiscal, Movimentacao, Venda, Servico, Conta, OrdemServico };

// "A", "P", "C".
QString Letra(TStatusConta aStatus);
// "", "C" (receivable), "D" (payable).
QString Letra(TTipoConta aTipo);
// "-", "DNF", "MOV", "VEN", "SER", "CON", "OS".
QString Letra(TTipoOrigem aOrigem);

// One receivable or payable instalment of contas. Amounts keep two places; RazaoSocial is the
// person's name read through the business object's join and never written.
class TContaDto : public TDto {
public:
    // Registers the fields; a fresh object holds the starting values given at the members below.
    TContaDto();
    // Static, so the table's name can be had without building an account.
    static QString GetTableName() { return QStringLiteral("contas"); }

    // The accessors return the field itself, not a copy: what a caller changes through the
    // reference changes this account, and the reference is good only while the account lives.
    TInt64Field &IdConta() { return fIdConta; }
    // Holds a text of Letra(TTipoOrigem), not the enum.
    TStringField &TpOrigem() { return fTpOrigem; }
    TStringField &Tipo() { return fTipo; }
    // Takes a plain text, so nothing here stops a letter outside "A", "P" and "C"; use
    // Letra(TStatusConta) to fill it.
    TStringField &Status() { return fStatus; }
    // What the id points to depends on TpOrigem: with "MOV" the cash register's queries join it to
    // movimentacao.idMovimentacao.
    TInt64Field &IdOrigem() { return fIdOrigem; }
    TIntegerField &IdPessoa() { return fIdPessoa; }
    TStringField &RazaoSocial() { return fRazaoSocial; }
    TIntegerField &Parcela() { return fParcela; }
    TIntegerField &QtdeParcelas() { return fQtdeParcelas; }
    // Free text that also carries links: "RST:" followed by an account's id ties this account to
    // that one, and the pending NFC-e check leaves out accounts holding that mark. Keep the mark
    // when editing the text.
    TStringField &Historico() { return fHistorico; }
    TStringField &CodContasCaixa() { return fCodContasCaixa; }
    TIntegerField &CaixaLancamento() { return fCaixaLancamento; }
    // The register by which the cash register's queries find the account, both for pending NFC-e
    // and for the shift that took a sale's receipts. CaixaLancamento, CaixaBaixa and CaixaExtorno
    // are separate columns.
    TIntegerField &IdCaixa() { return fIdCaixa; }
    TDateTimeField &DtLancamento() { return fDtLancamento; }
    TDateField &DtVencimento() { return fDtVencimento; }
    TCurrencyField &Valor() { return fValor; }
    TCurrencyField &ValDesconto() { return fValDesconto; }
    TCurrencyField &ValMulta() { return fValMulta; }
    TCurrencyField &ValJuros() { return fValJuros; }
    TIntegerField &CaixaBaixa() { return fCaixaBaixa; }
    TDateTimeField &DtBaixa() { return fDtBaixa; }
    TStringField &CodTipoPg() { return fCodTipoPg; }
    TCurrencyField &ValBaixa() { return fValBaixa; }
    TStringField &MotivoExtorno() { return fMotivoExtorno; }
    TIntegerField &CaixaExtorno() { return fCaixaExtorno; }
    TDateTimeField &DtExtorno() { return fDtExtorno; }
    TIntegerField &IdCentroCusto() { return fIdCentroCusto; }
    TIntegerField &TipoIntegracao() { return fTipoIntegracao; }
    TStringField &NumeroControle() { return fNumeroControle; }
    TStringField &CNPJRedeAdquirente() { return fCNPJRedeAdquirente; }
    TIntegerField &CodigoBandeira() { return fCodigoBandeira; }
    TStringField &NumeroAutorizacaoRede() { return fNumeroAutorizacaoRede; }
    TStringField &IdFila() { return fIdFila; }
    TStringField &BinCartao() { return fBinCartao; }
    TStringField &DonoCartao() { return fDonoCartao; }
    TStringField &DataExpiracao() { return fDataExpiracao; }
    TStringField &InstituicaoFinanceira() { return fInstituicaoFinanceira; }
    TStringField &UltimosQuatroDigitos() { return fUltimosQuatroDigitos; }
    TIntegerField &IdBancoBoleto() { return fIdBancoBoleto; }
    TBooleanField &EnvioEMail() { return fEnvioEMail; }
    TStringField &CodTipoPgLanc() { return fCodTipoPgLanc; }
    TStringField &TxID() { return fTxID; }
    TStringField &E2eID() { return fE2eID; }
    TStringField &MotivoCancelamento() { return fMotivoCancelamento; }
    TDateTimeField &DtCancelamento() { return fDtCancelamento; }
    TDateTimeField &DtUltimaAlteracao() { return fDtUltimaAlteracao; }
    TStringField &Obs() { return fObs; }
    TDateField &DtPrevisao() { return fDtPrevisao; }
    TIntegerField &IdMaquineta() { return fIdMaquineta; }
    TStringField &Recusado() { return fRecusado; }
    TInt64Field &NumeroBoleto() { return fNumeroBoleto; }
    TDateField &DtGeracaoBoleto() { return fDtGeracaoBoleto; }
    // A column of its own, idCaixaBaixa; CaixaBaixa above maps to caixaBaixa. Setting one does not
    // set the other.
    TIntegerField &IdCaixaBaixa() { return fIdCaixaBaixa; }

private:
    // Short name for the kind most columns share, so the two fields of another kind, fIdConta and
    // fRazaoSocial, stand out.
    static constexpr TKeyField N = TKeyField::Normal;
    // The base TDto is built before the members, so passing this to each field is valid. AutoInc
    // marks the key as numbered by the database.
    TInt64Field fIdConta{this, "idConta", "ID", 0, TKeyField::AutoInc};
    TStringField fTpOrigem{this, "tpOrigem", "", -1, "", N};
    TStringField fTipo{this, "tipo", "", -1, "", N};
    TStringField fStatus{this, "status", "", -1, "", N};
    TInt64Field fIdOrigem{this, "idOrigem", "", 0, N};
    TIntegerField fIdPessoa{this, "idPessoa", "", 0, N};
    // ForeignField sets the name apart from the table's own columns: it is filled by the join on
    // the person, so changing it here does not rename anyone.
    TStringField fRazaoSocial{this, "razaoSocial", "", 45, "", TKeyField::ForeignField};
    TIntegerField fParcela{this, "parcela", "Parcela", 0, N};
    TIntegerField fQtdeParcelas{this, "qtdeParcelas", "Q. Parcelas", 0, N};
    TStringField fHistorico{this, "historico", "Historico", 1000, "", N};
    TStringField fCodContasCaixa{this, "codContasCaixa", "", -1, "", N};
    TIntegerField fCaixaLancamento{this, "caixaLancamento", "", 0, N};
    TIntegerField fIdCaixa{this, "idCaixa", "", 0, N};
    // An empty TDateTime is the starting value of every date field here, so a new account has no
    // launch, due or payment date until one is set.
    TDateTimeField fDtLancamento{this, "dtLancamento", "", TDateTime(), N};
    TDateField fDtVencimento{this, "dtVencimento", "", TDateTime(), N};
    // The 2 is the number of decimal places; discount, fine, interest and paid amount are separate
    // fields with the same setting, and nothing in this class adds them up.
    TCurrencyField fValor{this, "valor", "Valor", 2, Currency(), N};
    TCurrencyField fValDesconto{this, "valDesconto", "", 2, Currency(), N};
    TCurrencyField fValMulta{this, "valMulta", "", 2, Currency(), N};
    TCurrencyField fValJuros{this, "valJuros", "", 2, Currency(), N};
    TIntegerField fCaixaBaixa{this, "caixaBaixa", "", 0, N};
    TDateTimeField fDtBaixa{this, "dtBaixa", "", TDateTime(), N};
    TStringField fCodTipoPg{this, "codTipoPg", "", -1, "", N};
    TCurrencyField fValBaixa{this, "valBaixa", "", 2, Currency(), N};
    TStringField fMotivoExtorno{this, "motivoExtorno", "", -1, "", N};
    TIntegerField fCaixaExtorno{this, "caixaExtorno", "", 0, N};
    TDateTimeField fDtExtorno{this, "dtExtorno", "", TDateTime(), N};
    TIntegerField fIdCentroCusto{this, "idCentroCusto", "", 0, N};
    TIntegerField fTipoIntegracao{this, "tipoIntegracao", "", 0, N};
    TStringField fNumeroControle{this, "numeroControle", "", -1, "", N};
    // The column name starts with a small c although the member and accessor start with CNPJ. Text
    // keeps leading zeros, which a number would lose.
    TStringField fCNPJRedeAdquirente{this, "cNPJRedeAdquirente", "", -1, "", N};
    TIntegerField fCodigoBandeira{this, "codigoBandeira", "", 0, N};
    TStringField fNumeroAutorizacaoRede{this, "numeroAutorizacaoRede", "", -1, "", N};
    TStringField fIdFila{this, "idFila", "", -1, "", N};
    TStringField fBinCartao{this, "binCartao", "", -1, "", N};
    TStringField fDonoCartao{this, "donoCartao", "", -1, "", N};
    TStringField fDataExpiracao{this, "dataExpiracao", "", -1, "", N};
    TStringField fInstituicaoFinanceira{this, "instituicaoFinanceira", "", -1, "", N};
    // Text for the same reason: digits such as 0042 must keep their zeros.
    TStringField fUltimosQuatroDigitos{this, "ultimosQuatroDigitos", "", -1, "", N};
    TIntegerField fIdBancoBoleto{this, "idBancoBoleto", "", 0, N};
    TBooleanField fEnvioEMail{this, "envioEMail", "", false, N};
    TStringField fCodTipoPgLanc{this, "codTipoPgLanc", "", -1, "", N};
    // This column and E2eID start with a capital, unlike the others.
    TStringField fTxID{this, "TxID", "", -1, "", N};
    TStringField fE2eID{this, "E2eID", "", -1, "", N};
    TStringField fMotivoCancelamento{this, "motivoCancelamento", "", -1, "", N};
    TDateTimeField fDtCancelamento{this, "dtCancelamento", "", TDateTime(), N};
    TDateTimeField fDtUltimaAlteracao{this, "dtUltimaAlteracao", "", TDateTime(), N};
    TStringField fObs{this, "obs", "", -1, "", N};
    TDateField fDtPrevisao{this, "dtPrevisao", "", TDateTime(), N};
    TIntegerField fIdMaquineta{this, "idMaquineta", "", 0, N};
    TStringField fRecusado{this, "recusado", "", -1, "", N};
    TInt64Field fNumeroBoleto{this, "numeroBoleto", "", 0, N};
    TDateField fDtGeracaoBoleto{this, "dtGeracaoBoleto", "", TDateTime(), N};
    TIntegerField fIdCaixaBaixa{this, "idCaixaBaixa", "", 0, N};
};
