#pragma once

#include "finance/tests/CaixaFixture.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraTeste.h"
#include "test_support/ErroDe.h"

#include <QTemporaryDir>
#include <memory>

// The controller as the program has it (its vouchers and reports print), with the edition a
// test chooses.
class TCaixaEdicao : public TControleCaixa {
public:
    explicit TCaixaEdicao(TFDConnection &conexao) : TControleCaixa(conexao) {}
    void SetEdicao(TSistemaOrigem edicao) { SistemaOrigem = edicao; }
};

// The cash-register fixture with the shift of TurnoCaixa.sql (shift 1 of register 1, closed at
// 18:00, the clock's time), its own folder, the receipt printers' settings the controller is
// handed (no receipt printer until a test sets a model) and a recording printer behind the
// factory.
class RelatorioCaixaTest : public CaixaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TCaixaEdicao &Relatorios();
    // The configured receipt printer model (3 "Nenhuma" until a test sets another).
    void Modelo(int modelo, const QString &porta = QStringLiteral("COM1"));
    // The texts of the one print so far, and the print's lines.
    QStringList Impresso() const;
    const QList<TLinhaGravada> &Linhas() const;
    QString Pasta() const { return fPasta.path(); }

    std::shared_ptr<TGravacaoMiniImpressora> fGravacao;
    // What the preview window was given, once per time it was shown.
    QList<QStringList> fPrevias;

private:
    QTemporaryDir fPasta;
    TConfigMiniImpressora fImpressora;
    std::unique_ptr<TCaixaEdicao> fRelatorios;
};

// The figures of the first line after the line `depois` (trimmed; from the top when empty) whose
// trimmed text starts with `rotulo`, with the blanks between them collapsed; "(sem linha)"
// when there is none.
QString Figuras(const QStringList &linhas, const QString &depois, const QString &rotulo);

// The text equal to the golden file of that name beside the tests; with NERP_ATUALIZAR_GOLDEN
// set the file is written instead.
::testing::AssertionResult IgualAoArquivo(const QStringList &linhas, const QString &arquivo);
