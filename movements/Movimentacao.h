#pragma once

#include "data/ObjLstDto.h"
#include "data/ObjectList.h"
#include "movements/Colunas.h"
#include "movements/ItensGradeDto.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <memory>
#include <vector>

// Kind of a document a movement refers to (stored as its position).
enum TTipoNFRef : int { nfrSemTipo, nfrNFe, nfrNF, nfrCupom, nfrNFCe, nfrCFe };

// One document the movement refers to (the referenced-document group of the NF-e). The key is
// handed out by the database when the row is inserted.
struct TNotasReferenciadas {
    qint32 IdNotasReferenciadas = 0;
    qint64 IdMovimentacao = 0;  // the whole 64-bit key: its low half alone names another movement
    TTipoNFRef Tipo = nfrSemTipo;
    QString RefNFe;
    qint32 CUF = 0;
    TDateTime DtEmissao;
    QString CNPJ;
    qint32 Modelo = 0;
    qint32 Serie = 0;
    qint32 NNF = 0;
    qint32 NECF = 0;
    qint32 NCOO = 0;

    void Clear() { *this = TNotasReferenciadas(); }
    // A copy with every value.
    std::unique_ptr<TNotasReferenciadas> Clone() const { return std::make_unique<TNotasReferenciadas>(*this); }
};

class TListaNotasReferenciadas : public TObjectList<TNotasReferenciadas> {
public:
    TNotasReferenciadas *GetObject(int Index) const { return Objects(Index); }
    void SetObject(int Index, std::unique_ptr<TNotasReferenciadas> Item) { SetObjects(Index, std::move(Item)); }
};

// One item of a movement with its full tax data; the money values keep four places.
class TItemMovimentacaoDto {
public:
    TItemMovimentacaoDto();
    TItemMovimentacaoDto(const TItemMovimentacaoDto &) = delete;
    TItemMovimentacaoDto &operator=(const TItemMovimentacaoDto &) = delete;

    // Every property to its cleared value; the variant rows are freed.
    void Clear();
    // Every property copied; the copy has no variant rows.
    std::unique_ptr<TItemMovimentacaoDto> Clone() const;
    // Qtde x ValUn brought once to two places (cut when Tipo is "C" in any case, rounded by ABNT
    // otherwise), minus ValDesconto plus ValAcrescimo, rounded to two places. Subtotal is not read.
    Currency GetTotal() const;

    // The item's columns of table itens (Nome and Un are read from produtos).
    static const std::vector<TColuna<TItemMovimentacaoDto>> &Colunas();

    qint64 IdMovimentacaoItem = 0;
    Currency BcCofins;
    Currency BcIcms;
    Currency BcIcmsSt;
    Currency BcIpi;
    Currency BcPis;
    QString Cancelado = QStringLiteral("N");  // "S" cancelled
    QString CodCfop;
    QString CstCofins;
    QString CstIcms;
    QString CstIpi;
    QString CstPis;
    qint32 IdEstoque = 0;
    qint32 IdItem = 0;  // the sale line it comes from
    qint64 IdMovimentacao = 0;
    qint64 IdProduto = 0;
    QString InfAdicionais;
    TDateTime MedDFab;
    TDateTime MedDVal;
    QString MedNLote;
    Currency MedQLote;
    Currency MedVPmc;
    QString Nome;
    qint32 Orig = 0;
    Currency PAgrIcmsSt;
    Currency PCofins;
    Currency PesoBruto;
    Currency PesoLiquido;
    Currency PIcms;
    Currency PIcmsSt;
    Currency PIpi;
    Currency PPis;
    Currency PRedicms;
    Currency PRedicmsSt;
    Currency Qtde;
    Currency QtdedeVolvida;
    Currency Subtotal;
    QString Tipo;  // "C" truncates the subtotal
    QString Un;
    Currency ValAcrescimo;
    Currency ValDesconto;
    Currency ValFrete;
    Currency ValOutrasDespesas;
    Currency ValSeguro;
    Currency ValUn;
    Currency VCofins;
    QString VeicChassi;
    qint32 VeicTpOperacao = 0;
    qint32 VeicAnoFabricacao = 0;
    qint32 VeicAnoModelo = 0;
    qint32 VeicCilindrada = 0;
    Currency VeicCmt;
    qint32 VeicCodMarcaModelo = 0;
    QString VeicCodCor;
    qint32 VeicCorDenatran = 0;
    QString VeicDesccor;
    Currency VeicDistEntreEixos;
    qint32 VeicEspecieVeiculo = 0;
    qint32 VeicLotacao = 0;
    QString VeicNumMotor;
    QString VeicNumSerie;
    qint32 VeicPotencia = 0;
    QString VeicTpPintura;
    qint32 VeicTpVeiculo = 0;
    qint32 VeicTpCombustivel = 0;
    Currency VIcms;
    Currency VIcmsSt;
    Currency VIpi;
    Currency VPis;
    qint32 nAdicao = 0;
    qint32 nSeqAdic = 0;
    QString cFabricante;
    Currency PFCPUFDest;
    Currency PICMSUFDest;
    Currency bcII;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
    QString Comb_cProdANP;
    QString Comb_CODIF;
    TObjLstDto<TItensGradeDto> ItensGrade;  // quantity per product variant
};

class TListaItemMovimentacao : public TObjectList<TItemMovimentacaoDto> {
public:
    // The first item whose IdItem equals idItem as a number (a text of digits matches too);
    // nullptr when none.
    TItemMovimentacaoDto *Find(const Variant &idItem) const;
    TItemMovimentacaoDto *GetObject(int Index) const { return Objects(Index); }
    void SetObject(int Index, std::unique_ptr<TItemMovimentacaoDto> Item) { SetObjects(Index, std::move(Item)); }
};

// A goods movement: the goods and fiscal document behind a sale, with the recipient as he was at
// the time, the carrier, the tax totals, an import declaration, its items and the documents it
// refers to. The kinds are the codes of Constantes.h (TpNota, ModoMov, StMov).
class TMovimentacao {
public:
    TMovimentacao();
    TMovimentacao(const TMovimentacao &) = delete;
    TMovimentacao &operator=(const TMovimentacao &) = delete;

    // Every property to its cleared value (StMov "M", TpNota "-", TpEmissao "1", ModoMov empty);
    // items and referenced documents freed.
    void Clear();
    // Every header value, a Clone of every item (without variant rows) and of every referenced
    // document.
    std::unique_ptr<TMovimentacao> Clone() const;

    // The header's columns of table movimentacao.
    static const std::vector<TColuna<TMovimentacao>> &Colunas();

    QString Aidf;
    QString Bairro;
    Currency BcIcms;
    Currency BcIcmsSt;
    QString Cep;
    QString ChaveNfe;
    QString Cidade;
    QString CidadeTransp;
    QString Codcidade;
    QString CodPais;
    QString Complemento;
    QString CpfCnpj;
    QString DocProprio;
    TDateTime DtEmissao;
    TDateTime DtMovimentacao;
    QString Emial;
    QString EnderecoTransp;
    QString Especie;
    QString EspecieVolumes;
    qint32 FinNfe = 0;
    TDateTime HrEmissao;
    TDateTime HrMovimentacao;
    qint32 IdAidf = 0;
    qint64 IdMovimentacao = 0;
    qint32 IdNatOp = 0;
    qint32 IdOperador = 0;
    qint32 IdPessoa = 0;
    qint32 IdTransportador = 0;
    qint64 IdVenda = 0;
    QString InfAdFisco;
    QString InfCpl;
    QString Logradouro;
    QString MarcaVolumes;
    qint32 ModFrete = 0;
    QString ModoMov;
    QString MotivoCancelamento;
    QString NomePessoa;  // stored cut to 45 characters
    qint32 NumCce = 0;
    QString NumeracaoVolumes;
    QString Numero;
    QString NumFabricacao;
    qint32 NumNf = 0;
    Currency PesoBruto;
    Currency PesoLiquido;
    QString PlacaveicTransp;
    qint32 QtdeVolumes = 0;
    QString RNTC;
    QString Rgie;
    QString Serie;
    QString SomaIcmsSt;  // "S": the items' ICMS-ST adds to the net total
    QString StMov = QStringLiteral("M");
    QString Telefone;
    QString TextoCce;
    Currency TotalBruto;
    Currency TotalLiquido;
    QString TpNota = QStringLiteral("-");
    QString TpEmissao = QStringLiteral("1");
    Currency Troco;
    QString Uf;
    QString UfTransp;
    QString UfVeicTrans;
    QString Uuid;
    Currency ValAcrecimo;
    Currency ValCofins;
    Currency ValDesconto;
    Currency ValFrete;
    Currency ValIcms;
    Currency ValIcmsSt;
    Currency ValIpi;
    Currency ValII;
    Currency ValOutrasDespesas;
    Currency ValPis;
    Currency ValSeguro;
    QString nDI;
    TDateTime dDI;
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb;
    QString tpViaTransp;
    Currency vAFRMM;
    QString tpIntermedio;
    TListaNotasReferenciadas LstNFRef;
    TListaItemMovimentacao Itens;
};
