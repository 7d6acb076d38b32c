/*
 * Checks the manager that opens child forms in an MDI main window and keeps one instance for each
 * form class. A parent is set first; CriaForm then makes a child or brings back the existing one,
 * FindForm looks it up by class or name, and Filho gives the current child. Forms go away through
 * deferred deletion, so the tests flush it before looking again. Failures are reported as scripted
 * dialogs with a null result.
 */
#include "foundation/forms/MDI.h"

#include "foundation/MsgBox.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// The forms are empty because the tests need nothing but two distinct classes; the class name also
// becomes the child's object name.
class TlstClientes : public TForm {
    Q_OBJECT
};

class TfchProduto : public TForm {
    Q_OBJECT
};

// Released forms are deleted later, by a posted event. No event loop runs in these tests, so the
// event is delivered by hand; without it the form could still be found.
void Liberar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class MDITest : public testing::Test {
protected:
    // A child counts as visible only while its ancestors are shown, so the main window must be
    // visible for the isVisible check to hold.
    void SetUp() override { main.show(); }
    ScopedScriptedDialogs dialogs;
    TMdiParentForm main;
    TMDI mdi;
};
}

TEST_F(MDITest, TwoRequestsForOneClassGiveTheSameChild)
{
    mdi.SetFormPai(&main);
    TForm *primeiro = mdi.CriaForm(FormClass<TlstClientes>());
    TForm *segundo = mdi.CriaForm(FormClass<TlstClientes>());
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro, segundo);
    EXPECT_EQ(main.MDIChildren().size(), 1);
    EXPECT_EQ(primeiro->objectName(), QStringLiteral("TlstClientes"));
    EXPECT_TRUE(primeiro->isVisible());
    EXPECT_TRUE(mdi.FindForm(QStringLiteral("TlstClientes"), QString()));
    EXPECT_FALSE(mdi.FindForm(FormClass<TfchProduto>()));
}

TEST_F(MDITest, ReturningToAClassMakesItsFormTheCurrentChild)
{
    mdi.SetFormPai(&main);
    auto *a = mdi.CriaForm<TlstClientes>();
    auto *b = mdi.CriaForm<TfchProduto>();
    EXPECT_EQ(mdi.Filho(), b);
    EXPECT_EQ(mdi.CriaForm<TlstClientes>(), a);
    // Asking again for the first class returned the same form and also moved the current child
    // back from b to a.
    EXPECT_EQ(mdi.Filho(), a);
    EXPECT_EQ(mdi.FindForm(QStringLiteral("TfchProduto")), b);
}

TEST_F(MDITest, AReleasedChildIsNoLongerFound)
{
    mdi.SetFormPai(&main);
    TForm *form = mdi.CriaForm(FormClass<TlstClientes>());
    mdi.ApagaForm(form);
    Liberar();
    EXPECT_EQ(mdi.FindForm(QStringLiteral("TlstClientes")), nullptr);
    // The current child is reset with the deletion, so the manager holds no pointer to a deleted
    // form.
    EXPECT_EQ(mdi.Filho(), nullptr);
    // A child closed by the operator goes the same way.
    mdi.CriaForm(FormClass<TlstClientes>())->Close();
    Liberar();
    EXPECT_FALSE(mdi.FindForm(FormClass<TlstClientes>()));
}

TEST_F(MDITest, WithoutAParentNothingIsCreatedAndTheErrorIsShown)
{
    dialogs.QueueAnswer(mrOk);
    EXPECT_EQ(mdi.CriaForm(FormClass<TlstClientes>()), nullptr);
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Erro em CriarLst:\rO formulario PAI não foi informado"));
    EXPECT_EQ(dialogs.shownMessages[0].caption, QStringLiteral("MDI - "));
    EXPECT_EQ(dialogs.shownMessages[0].kind, DialogKind::Error);

    dialogs.QueueAnswer(mrOk);
    mdi.SetFormPai(nullptr);
    // Dialogs add up within a test, so the message about the null parent is the second one, at
    // index 1.
    EXPECT_EQ(dialogs.shownMessages[1].text, QStringLiteral("o formulario pai não está definido."));
    EXPECT_EQ(dialogs.shownMessages[1].kind, DialogKind::Information);
    EXPECT_EQ(mdi.Pai(), nullptr);
}

TEST_F(MDITest, AnErrorWhileCreatingKeepsTheCurrentChild)
{
    mdi.SetFormPai(&main);
    TForm *a = mdi.CriaForm(FormClass<TlstClientes>());
    // A form class is a name and a factory function; this factory throws, which stands for a form
    // that fails while it is being built.
    const TFormClass falha{QStringLiteral("TfmdVendas"), []() -> TForm * { throw Exception(QStringLiteral("sem conexão")); }};
    dialogs.QueueAnswer(mrOk);
    EXPECT_EQ(mdi.CriaForm(falha), nullptr);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Erro em CriarLst:\rsem conexão"));
    EXPECT_EQ(mdi.Filho(), a);
    // Any wait cursor must be taken off on the error path too, or the application would keep
    // showing it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

#include "MDITest.moc"
