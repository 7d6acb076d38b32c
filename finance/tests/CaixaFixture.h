#pragma once

#include "finance/ControleCaixa.h"
#include "finance/TelasCaixa.h"
#include "foundation/Sessao.h"
#include "foundation/tests/QtPrinters.h"
#include "platform/dialogs/DialogService.h"
#include "test_support/TestDatabase.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <functional>
#include <vector>

// The cash-register object with its vouchers and reports recorded instead of printed. Each
// record notes whether a unit of work was open and what AoImprimir saw then.
class TCaixaTeste : public TControleCaixa {
public:
    explicit TCaixaTeste(TFDConnection &conexao) : TControleCaixa(conexao) {}

    struct TImpressao {
        QString Qual;
        bool EmTransacao = false;
        Currency Valor;
        TDateTime Data;
        QString Visto;  // what AoImprimir returned
    };
    std::vector<TImpressao> Impressoes;
    std::function<QString()> AoImprimir;

    void ImprimirAbertura(qint32 Caixa) override;
    void ImprimirDespesa(const QString &Descricao, TDateTime Data, Currency Valor, qint32 CaixaOrigem, qint32 Operador,
                         const QString &Login, const QString &DescricaoPG) override;
    void ImprimirFechamento(qint32 Caixa, qint32 IdEntradaOperador) override;
    void ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, TDateTime Data, Currency Valor, qint32 CaixaOrigem,
                                   qint32 CaixaDestino, qint32 Operador, const QString &Login,
                                   const QString &DescricaoPG) override;

private:
    void Registrar(const QString &qual, Currency valor = Currency(), TDateTime data = TDateTime());
};

// A fresh database with registers 1 "Caixa 1", 2 "Caixa 2" and 3 "Cofre" (the one that receives
// withdrawals), operators 7 "maria" and 8 "joao", payment types 01, 03 and 04, the cash-book
// accounts of the fixed roles, the clock at 10/05/2024 18:00, scripted dialogs and screens, and a
// session of operator 7 at register 1.
class CaixaTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDateTime &Agora();
    static QDateTime As(int hora, int minuto = 0, int dia = 10);
    static Currency Money(const char *texto);

    TCaixaTeste &Caixa();
    // A settings row (group InfoGeral unless given); an empty value removes it.
    void Config(const QString &chave, const QString &valor, const QString &grupo = QStringLiteral("InfoGeral"));
    // A shift inserted through the fixture's own session; its key from getId.
    void Turno(qint32 caixa, qint32 operador, const QDateTime &entrada, const QDateTime &saida = QDateTime());
    // A cash-book row inserted through the fixture's own session.
    void Livro(qint32 caixa, const char *tipo, const char *valor, const QString &conta, const QString &tipoPg,
               const QDateTime &quando, const QString &historico = QString(), const QString &docGerador = QString());
    int Contar(const QString &sql);
    QStringList Mensagens() const;

    TSessao fSessao;
    ScopedScriptedDialogs fDialogos;
    // What the scripted count dialog types per payment type (the system value when missing) and
    // answers.
    QMap<QString, std::pair<Currency, QString>> fContagem;
    int fRespostaBatimento = mrOk;
    int fBatimentos = 0;
    // The scripted withdrawal dialog: what it was asked, and whether it withdraws everything
    // (mrYesToAll) or gives up (mrCancel).
    struct TPedidoSangria {
        qint32 CaixaOrigem;
        Currency ValorTotal;
    };
    std::vector<TPedidoSangria> fSangrias;
    int fRespostaSangria = mrYesToAll;
    QStringList fAvisos;
    // The scripted screens above, handed to every register object the test makes.
    TTelasCaixa fTelas;

private:
    std::unique_ptr<TCaixaTeste> fCaixa;
};
