/*
 * Checks the general settings group, whose keys cover support and update addresses, sale and stock
 * rules, customer documents, the cash register and the account codes of cash movements. One table
 * drives it all through ConferirGrupo: a case names the key, a text to store, how to print the
 * matching field, and the results expected with the row absent and with it stored. Since
 * TextoCampo puts text in quotes, leaves numbers bare and prints switches as sim or não, a field
 * of the wrong type would fail as well.
 */
#include "foundation/ConfigInfoGeral.h"

#include "foundation/ConfigBuild.h"
#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigInfoGeralTest = DbTest;
using C = TConfigInfoGeral;

// An integer key holding no number keeps its default.
TEST_F(ConfigInfoGeralTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    // Decodes the literals as UTF-8; read one byte per character, "não" would not equal the text
    // printed for a switch that is off.
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    // Four defaults are fixed when the program is built, so the expected text comes from the same
    // constants, and a build with other values still passes. The constant goes through TextoCampo
    // like the field does, because the quotes added there would otherwise make equal values
    // differ.
    const auto b = [](const char16_t *padraoDaCompilacao) { return TextoCampo(QString::fromUtf16(padraoDaCompilacao)); };
    // Apart from the text that is no number, each stored value differs from its default, or a key
    // that is not read would go unnoticed: switches that start on are stored as "False" or "N",
    // the others as "True", "S" or "1". " 0 " is trimmed and takes MostrarPrecoCusto from 1 to 0.
    // IdEstoquePadraoVenda and IdPrecoPadraoVenda are text, so without a row they are empty, while
    // IdCaixaSuprimentoSangria is a number and gives 0. Account codes must stay text: as numbers,
    // 1.10 and 1.1 would be the same account.
    ConferirGrupo<C>(Conexao(), {
        {"CodigoSuporteBase", "LOJA", [](const C &c) { return TextoCampo(c.CodigoSuporteBase); }, b(NERP_CODIGO_SUPORTE_BASE), t("'LOJA'")},
        {"WhatsApp", "5511999990000", [](const C &c) { return TextoCampo(c.WhatsApp); }, t("''"), t("'5511999990000'")},
        {"url", "https://atualiza.example.com", [](const C &c) { return TextoCampo(c.Url); }, b(NERP_URL_ATUALIZACAO), t("'https://atualiza.example.com'")},
        {"ProgramaAtualizador", "Atual", [](const C &c) { return TextoCampo(c.ProgramaAtualizador); }, b(NERP_PROGRAMA_ATUALIZADOR), t("'Atual'")},
        {"UrlEnvioArquivo", "https://envio.example.com", [](const C &c) { return TextoCampo(c.UrlEnvioArquivo); }, t("''"), t("'https://envio.example.com'")},
        {"UrlWhatsApp", "https://chat.example.com", [](const C &c) { return TextoCampo(c.UrlWhatsApp); }, b(NERP_WHATSAPP_CHAT), t("'https://chat.example.com'")},
        {"TipoDesconto", "1", [](const C &c) { return TextoCampo(c.TipoDesconto); }, t("0"), t("1")},
        {"TipoComissao", "três", [](const C &c) { return TextoCampo(c.TipoComissao); }, t("0"), t("0")},
        {"MostrarPrecoCusto", " 0 ", [](const C &c) { return TextoCampo(c.MostrarPrecoCusto); }, t("1"), t("0")},
        {"ModoVenda", "2", [](const C &c) { return TextoCampo(c.ModoVenda); }, t("0"), t("2")},
        {"idEstoquePadraoVenda", "4", [](const C &c) { return TextoCampo(c.IdEstoquePadraoVenda); }, t("''"), t("'4'")},
        {"idPrecoPadraoVenda", "5", [](const C &c) { return TextoCampo(c.IdPrecoPadraoVenda); }, t("''"), t("'5'")},
        {"PriorizarPromocao", "S", [](const C &c) { return TextoCampo(c.PriorizarPromocao); }, t("não"), t("sim")},
        {"consultaOrdemAlfabetica", "True", [](const C &c) { return TextoCampo(c.ConsultaOrdemAlfabetica); }, t("não"), t("sim")},
        {"OtimizarListaProdutos", "1", [](const C &c) { return TextoCampo(c.OtimizarListaProdutos); }, t("não"), t("sim")},
        {"CalcularPlanoVenda", "True", [](const C &c) { return TextoCampo(c.CalcularPlanoVenda); }, t("não"), t("sim")},
        {"ImagemPesquisaProduto", "True", [](const C &c) { return TextoCampo(c.ImagemPesquisaProduto); }, t("não"), t("sim")},
        {"BloquearEstoqueNegativo", "False", [](const C &c) { return TextoCampo(c.BloquearEstoqueNegativo); }, t("sim"), t("não")},
        {"BloquearClienteDebito", "N", [](const C &c) { return TextoCampo(c.BloquearClienteDebito); }, t("sim"), t("não")},
        {"GerarObsAuto", "False", [](const C &c) { return TextoCampo(c.GerarObsAuto); }, t("sim"), t("não")},
        {"InformarMotivoCancelamento", "True", [](const C &c) { return TextoCampo(c.InformarMotivoCancelamento); }, t("não"), t("sim")},
        {"UsarBuscaCpf", "True", [](const C &c) { return TextoCampo(c.UsarBuscaCpf); }, t("não"), t("sim")},
        {"NaoExigirCpfCnpj", "True", [](const C &c) { return TextoCampo(c.NaoExigirCpfCnpj); }, t("não"), t("sim")},
        {"BloquearCpfCnpjRepetido", "True", [](const C &c) { return TextoCampo(c.BloquearCpfCnpjRepetido); }, t("não"), t("sim")},
        {"ObrigadoSPEDA", "False", [](const C &c) { return TextoCampo(c.ObrigadoSPEDA); }, t("sim"), t("não")},
        {"infCplNFe", "Texto da nota", [](const C &c) { return TextoCampo(c.InfCplNFe); }, t("''"), t("'Texto da nota'")},
        {"ControleDoCaixa", "True", [](const C &c) { return TextoCampo(c.ControleDoCaixa); }, t("não"), t("sim")},
        {"LimiteTempoCaixa", "True", [](const C &c) { return TextoCampo(c.LimiteTempoCaixa); }, t("não"), t("sim")},
        {"BatimentoDoCaixa", "False", [](const C &c) { return TextoCampo(c.BatimentoDoCaixa); }, t("sim"), t("não")},
        {"InformarMotivoDiferenca", "False", [](const C &c) { return TextoCampo(c.InformarMotivoDiferenca); }, t("sim"), t("não")},
        {"idCaixaSuprimentoSangria", "3", [](const C &c) { return TextoCampo(c.IdCaixaSuprimentoSangria); }, t("0"), t("3")},
        {"codContasCaixaVenda", "1.01", [](const C &c) { return TextoCampo(c.CodContasCaixaVenda); }, t("''"), t("'1.01'")},
        {"codContasCaixaTaxaCartao", "1.02", [](const C &c) { return TextoCampo(c.CodContasCaixaTaxaCartao); }, t("''"), t("'1.02'")},
        {"codContaCaixaFrete", "1.10", [](const C &c) { return TextoCampo(c.CodContaCaixaFrete); }, t("''"), t("'1.10'")},
        {"codContaCaixaComissaoTerceiros", "1.03", [](const C &c) { return TextoCampo(c.CodContaCaixaComissaoTerceiros); }, t("''"), t("'1.03'")},
        {"codContasCaixaRT", "1.04", [](const C &c) { return TextoCampo(c.CodContasCaixaRT); }, t("''"), t("'1.04'")},
        {"codContasCaixaSangria", "1.05", [](const C &c) { return TextoCampo(c.CodContasCaixaSangria); }, t("''"), t("'1.05'")},
        {"codContasCaixaSuprimento", "1.06", [](const C &c) { return TextoCampo(c.CodContasCaixaSuprimento); }, t("''"), t("'1.06'")},
        {"codContaCaixaEstorno", "1.07", [](const C &c) { return TextoCampo(c.CodContaCaixaEstorno); }, t("''"), t("'1.07'")},
        {"codContasCaixaBatEntrada", "1.08", [](const C &c) { return TextoCampo(c.CodContasCaixaBatEntrada); }, t("''"), t("'1.08'")},
        {"codContasCaixaBatSaida", "1.09", [](const C &c) { return TextoCampo(c.CodContasCaixaBatSaida); }, t("''"), t("'1.09'")},
    });
}

}  // namespace
