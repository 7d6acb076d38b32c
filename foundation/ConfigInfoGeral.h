#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group "InfoGeral": the shop's general switches and the cash-book accounts. Each
// field starts at its key's default; the build's defaults are those of ConfigBuild.h.
struct TConfigInfoGeral {
    TConfigInfoGeral();

    // Support and updates.
    QString CodigoSuporteBase;    // base text of the day's support code
    QString WhatsApp;             // the support's WhatsApp number; empty or "0": the built-in one
    QString Url;                  // "url": the update web service
    QString ProgramaAtualizador;  // the external updater in the update package
    // Sending an order.
    QString UrlEnvioArquivo;  // where the order's PDF is uploaded
    QString UrlWhatsApp;      // the chat address
    // Order form, product search and stock lookup.
    int TipoDesconto = 0;       // 1: discounts per line; otherwise on the whole sale
    int TipoComissao = 0;       // the commission's type by ordinal; 3: a single instalment
    int MostrarPrecoCusto = 1;  // 0: the cost price is shown
    int ModoVenda = 0;          // the price mode by ordinal
    QString IdEstoquePadraoVenda;
    QString IdPrecoPadraoVenda;
    bool PriorizarPromocao = false;
    bool ConsultaOrdemAlfabetica = false;
    bool OtimizarListaProdutos = false;
    bool CalcularPlanoVenda = false;
    bool ImagemPesquisaProduto = false;
    bool BloquearEstoqueNegativo = true;
    bool BloquearClienteDebito = true;
    bool GerarObsAuto = true;
    bool InformarMotivoCancelamento = false;
    // Customer register.
    bool UsarBuscaCpf = false;
    bool NaoExigirCpfCnpj = false;
    bool BloquearCpfCnpjRepetido = false;
    bool ObrigadoSPEDA = true;  // also: the NF-e's recipient needs the state registration
    QString InfCplNFe;          // the NF-e's complementary text; empty: the regime's text
    // Cash register.
    bool ControleDoCaixa = false;
    bool LimiteTempoCaixa = false;
    bool BatimentoDoCaixa = true;
    bool InformarMotivoDiferenca = true;
    int IdCaixaSuprimentoSangria = 0;
    // Cash-book accounts.
    QString CodContasCaixaVenda;
    QString CodContasCaixaTaxaCartao;
    QString CodContaCaixaFrete;  // set on the settings screen; no posting of this station takes it
    QString CodContaCaixaComissaoTerceiros;
    QString CodContasCaixaRT;
    QString CodContasCaixaSangria;
    QString CodContasCaixaSuprimento;
    QString CodContaCaixaEstorno;
    QString CodContasCaixaBatEntrada;
    QString CodContasCaixaBatSaida;

    // Every key in one statement.
    static TConfigInfoGeral Ler(TFDConnection &conexao) { return LerGrupo<TConfigInfoGeral>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
