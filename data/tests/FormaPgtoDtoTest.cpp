/*
 * Tests the date rules, copying and clearing of a payment, and the lookup in a list of payments.
 * The date setters measure against Clock, so the fixture freezes the time and the limit becomes an
 * exact day. A refused date throws EParamError and leaves the stored one as it was. Clone copies
 * the dates without this check, since a payment may have passed the limit by the time it is
 * copied.
 */
#include "data/FormaPgtoDto.h"
#include "data/ObjectList.h"
#include "foundation/Exceptions.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

namespace {

TDateTime Dia(int ano, int mes, int dia, QTime hora = QTime(0, 0))
{
    return TDateTime::fromQDateTime(QDateTime(QDate(ano, mes, dia), hora));
}

class FormaPgtoDtoTest : public ::testing::Test {
protected:
    // Ten years back from here is 15/06/2015.
    void SetUp() override { Clock::SetFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0))); }
    // SetFixed is static, so the frozen time outlasts the fixture and would reach later tests if
    // it were not released.
    void TearDown() override { Clock::Reset(); }
};

}  // namespace

TEST_F(FormaPgtoDtoTest, PostingAndPaymentDatesMayNotLieMoreThanTenYearsBack)
{
    struct Caso {
        const char *regra;
        // Pointers to members let one body run both rules, each setter paired with the getter that
        // shows what it stored.
        void (TFormaPgtoDto::*setter)(TDateTime);
        TDateTime (TFormaPgtoDto::*getter)() const;
        const char *mensagem;
    };
    for (const Caso &c : {Caso{"posting", &TFormaPgtoDto::SetLancamento, &TFormaPgtoDto::Lancamento,
                               "A data de lançamento é muito antiga."},
                          Caso{"payment", &TFormaPgtoDto::SetPagamento, &TFormaPgtoDto::Pagamento,
                               "A data de pagamento é muito antiga."}}) {
        SCOPED_TRACE(c.regra);
        TFormaPgtoDto forma;
        // The whole day counts: late on the limit day is still accepted.
        (forma.*c.setter)(Dia(2015, 6, 15, QTime(23, 59)));
        EXPECT_EQ((forma.*c.getter)(), Dia(2015, 6, 15, QTime(23, 59)));
        // A try block instead of EXPECT_THROW, because the message is compared too; ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
            (forma.*c.setter)(Dia(2015, 6, 14, QTime(23, 59)));
            ADD_FAILURE() << "a day before the limit was accepted";
        } catch (const EParamError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ((forma.*c.getter)(), Dia(2015, 6, 15, QTime(23, 59)));
        // An unset date is refused like an old one.
        EXPECT_THROW((forma.*c.setter)(TDateTime()), EParamError);
    }
}

TEST_F(FormaPgtoDtoTest, DueDateIsCheckedOnlyForAnInstalment)
{
    TFormaPgtoDto forma;
    forma.Tipo = TTipoFormaPgto::Entrada;
    // The setter goes by the Tipo held at the time of the call, so Tipo has to be set first: the
    // same date passes for Entrada and is refused for Parcela.
    forma.SetVencimento(Dia(2015, 6, 14));
    EXPECT_EQ(forma.Vencimento(), Dia(2015, 6, 14));

    forma.Tipo = TTipoFormaPgto::Parcela;
    try {
        forma.SetVencimento(Dia(2015, 6, 14));
        ADD_FAILURE() << "an old due date was accepted for an instalment";
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A data de vencimento é muito antiga."));
    }
    forma.SetVencimento(Dia(2015, 6, 15));
    EXPECT_EQ(forma.Vencimento(), Dia(2015, 6, 15));
}

TEST_F(FormaPgtoDtoTest, CloneCopiesOldDatesButTheCopyStillChecksItsOwn)
{
    TFormaPgtoDto forma;
    // The clock goes back to 2005 so that the setter accepts the date, then forward again. The
    // payment now holds a date that its own setter would refuse.
    Clock::SetFixed(QDateTime(QDate(2005, 1, 20), QTime(9, 0)));
    forma.SetLancamento(Dia(2005, 1, 20));
    Clock::SetFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    forma.CodTipoPg = QStringLiteral("CC");
    forma.fTipoNFCe = TTipoNFCe::CartaoCredito;
    forma.RatearComissao = false;

    const std::unique_ptr<TFormaPgtoDto> copia = forma.Clone();
    EXPECT_EQ(copia->Lancamento(), Dia(2005, 1, 20));
    EXPECT_EQ(copia->CodTipoPg, QStringLiteral("CC"));
    EXPECT_EQ(copia->fTipoNFCe, TTipoNFCe::CartaoCredito);
    EXPECT_FALSE(copia->RatearComissao);
    EXPECT_THROW(copia->SetLancamento(Dia(2005, 1, 20)), EParamError);
}

TEST_F(FormaPgtoDtoTest, ClearLeavesANewPayment)
{
    TFormaPgtoDto forma;
    forma.Tipo = TTipoFormaPgto::Parcela;
    forma.SetVencimento(Dia(2025, 7, 15));
    forma.Valor = Currency::fromInt(50);
    forma.RatearComissao = false;
    forma.fTipoNFCe = TTipoNFCe::Dinheiro;
    forma.Clear();
    EXPECT_EQ(forma.Tipo, TTipoFormaPgto::Sem);
    EXPECT_TRUE(forma.Vencimento().IsZero());
    EXPECT_EQ(forma.Valor, Currency());
    // The cleared state is not all zeros and false: RatearComissao comes back as true.
    EXPECT_TRUE(forma.RatearComissao);
    EXPECT_EQ(forma.fTipoNFCe, TTipoNFCe::Sem);
}

TEST(ListaFormaPgto, FindIsCaseSensitiveAndDoesNotOwn)
{
    // Both payments are locals declared outside the block, so a list that freed its entries would
    // delete objects it does not own.
    TFormaPgtoDto dinheiro, cartao;
    dinheiro.CodTipoPg = QStringLiteral("DIN");
    cartao.CodTipoPg = QStringLiteral("CC");
    {
        TListaFormaPgto lista;
        EXPECT_EQ(lista.Add(&dinheiro), 0);
        EXPECT_EQ(lista.Add(&cartao), 1);
        EXPECT_EQ(lista.Find(QStringLiteral("CC")), &cartao);
        EXPECT_EQ(lista.Find(QStringLiteral("cc")), nullptr);
        EXPECT_TRUE(lista.FindIndex(1));
        EXPECT_FALSE(lista.FindIndex(2));
        EXPECT_TRUE(lista.FindIndex(-1));
        EXPECT_THROW(lista[-1], EListIndexError);
    }
    EXPECT_EQ(cartao.CodTipoPg, QStringLiteral("CC"));  // still alive after the list is gone
}
