/*
 * Gives the general settings record its starting values and ties its fields to the group's key
 * names. The constructor fills the four texts that come from the build, and the header's
 * initialisers cover the other defaults. Both have run before Chaves can bind a field, so a key
 * with no stored value leaves a usable default.
 */
#include "foundation/ConfigInfoGeral.h"

#include "foundation/ConfigBuild.h"

// The build's texts are UTF-16 and are read up to their terminating zero. WhatsApp and
// UrlEnvioArquivo get no text here and start empty.
TConfigInfoGeral::TConfigInfoGeral()
    : CodigoSuporteBase(QString::fromUtf16(NERP_CODIGO_SUPORTE_BASE)), Url(QString::fromUtf16(NERP_URL_ATUALIZACAO)),
      ProgramaAtualizador(QString::fromUtf16(NERP_PROGRAMA_ATUALIZADOR)), UrlWhatsApp(QString::fromUtf16(NERP_WHATSAPP_CHAT))
{
}

TGrupoConfig TConfigInfoGeral::Chaves()
{
    TGrupoConfig g(QStringLiteral("InfoGeral"));
    // The key texts are the names the values are stored under and don't always follow the fields:
    // "url", "idEstoquePadraoVenda" and "infCplNFe" begin in lower case, and the accounts mix
    // codConta with codContas. A field can be renamed freely, but a changed key text would no
    // longer find the value already stored.
    g.Chave("CodigoSuporteBase", CodigoSuporteBase)
        .Chave("WhatsApp", WhatsApp)
        .Chave("url", Url)
        .Chave("ProgramaAtualizador", ProgramaAtualizador)
        .Chave("UrlEnvioArquivo", UrlEnvioArquivo)
        .Chave("UrlWhatsApp", UrlWhatsApp)
        .Chave("TipoDesconto", TipoDesconto)
        .Chave("TipoComissao", TipoComissao)
        .Chave("MostrarPrecoCusto", MostrarPrecoCusto)
        .Chave("ModoVenda", ModoVenda)
        .Chave("idEstoquePadraoVenda", IdEstoquePadraoVenda)
        .Chave("idPrecoPadraoVenda", IdPrecoPadraoVenda)
        .Chave("PriorizarPromocao", PriorizarPromocao)
        .Chave("consultaOrdemAlfabetica", ConsultaOrdemAlfabetica)
        .Chave("OtimizarListaProdutos", OtimizarListaProdutos)
        .Chave("CalcularPlanoVenda", CalcularPlanoVenda)
        .Chave("ImagemPesquisaProduto", ImagemPesquisaProduto)
        .Chave("BloquearEstoqueNegativo", BloquearEstoqueNegativo)
        .Chave("BloquearClienteDebito", BloquearClienteDebito)
        .Chave("GerarObsAuto", GerarObsAuto)
        .Chave("InformarMotivoCancelamento", InformarMotivoCancelamento)
        .Chave("UsarBuscaCpf", UsarBuscaCpf)
        .Chave("NaoExigirCpfCnpj", NaoExigirCpfCnpj)
        .Chave("BloquearCpfCnpjRepetido", BloquearCpfCnpjRepetido)
        .Chave("ObrigadoSPEDA", ObrigadoSPEDA)
        .Chave("infCplNFe", InfCplNFe)
        .Chave("ControleDoCaixa", ControleDoCaixa)
        .Chave("LimiteTempoCaixa", LimiteTempoCaixa)
        .Chave("BatimentoDoCaixa", BatimentoDoCaixa)
        .Chave("InformarMotivoDiferenca", InformarMotivoDiferenca)
        .Chave("idCaixaSuprimentoSangria", IdCaixaSuprimentoSangria)
        .Chave("codContasCaixaVenda", CodContasCaixaVenda)
        .Chave("codContasCaixaTaxaCartao", CodContasCaixaTaxaCartao)
        .Chave("codContaCaixaFrete", CodContaCaixaFrete)
        .Chave("codContaCaixaComissaoTerceiros", CodContaCaixaComissaoTerceiros)
        .Chave("codContasCaixaRT", CodContasCaixaRT)
        .Chave("codContasCaixaSangria", CodContasCaixaSangria)
        .Chave("codContasCaixaSuprimento", CodContasCaixaSuprimento)
        .Chave("codContaCaixaEstorno", CodContaCaixaEstorno)
        .Chave("codContasCaixaBatEntrada", CodContasCaixaBatEntrada)
        .Chave("codContasCaixaBatSaida", CodContasCaixaBatSaida);
    return g;
}
